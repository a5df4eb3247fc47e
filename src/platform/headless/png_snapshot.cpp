// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures through libpng.
#include "platform/headless/png_snapshot.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform::headless {
namespace {

void append_to_string(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush_nothing(png_structp) {}

}  // namespace

std::optional<std::string> encode_png(const Frame& frame) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    std::string bytes;
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, append_to_string, flush_nothing);
    png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgb c = (*frame.palette)[frame.pixels[static_cast<size_t>(y) * frame.width + x]];
            row[3 * x] = c.r, row[3 * x + 1] = c.g, row[3 * x + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool write_png(const std::string& file, const Frame& frame, std::string& error) {
    const std::optional<std::string> bytes = encode_png(frame);
    if (!bytes) {
        error = "libpng failed";
        return false;
    }
    errno = 0;
    std::ofstream out(file, std::ios::binary);
    if (out) out.write(bytes->data(), static_cast<std::streamsize>(bytes->size())).flush();
    if (!out) {
        error = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace platform::headless
