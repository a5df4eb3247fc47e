// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures through libpng.
#include "platform/headless/png_snapshot.h"

#include <png.h>

#include <algorithm>
#include <array>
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

// The frame as the rows of a palette picture of the colours it uses, in as
// few bits a pixel as they need (a graph has three or four colours): a
// twelfth of the data of true colour, or less, so it is quicker to compress
// and smaller.
struct PaletteRows {
    std::vector<png_color> palette;
    int depth = 8;
    std::vector<std::vector<png_byte>> rows;
};

PaletteRows palette_rows(const Frame& frame) {
    const size_t width = static_cast<size_t>(frame.width), count = width * static_cast<size_t>(frame.height);
    std::array<int, 256> slot;
    slot.fill(-1);
    PaletteRows out;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t colour = frame.pixels[i];
        if (slot[colour] >= 0) continue;
        slot[colour] = static_cast<int>(out.palette.size());
        const Rgb c = (*frame.palette)[colour];
        out.palette.push_back({c.r, c.g, c.b});
    }
    // The fewest bits a pixel that tell the colours apart.
    out.depth = 1;
    while ((size_t{1} << out.depth) < out.palette.size()) out.depth *= 2;
    const size_t depth = static_cast<size_t>(out.depth), per_byte = 8 / depth;
    out.rows.assign(static_cast<size_t>(frame.height), std::vector<png_byte>((width + per_byte - 1) / per_byte));
    for (size_t y = 0; y < out.rows.size(); ++y) {
        const uint8_t* pixels = frame.pixels + y * width;
        for (size_t x = 0; x < width; ++x) {
            const auto index = static_cast<unsigned>(slot[pixels[x]]);
            const size_t shift = 8 - depth * (x % per_byte + 1);  // the leftmost pixel in the high bits
            out.rows[y][x / per_byte] |= static_cast<png_byte>(index << shift);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> encode_png(const Frame& frame) {
    const PaletteRows picture = palette_rows(frame);
    std::vector<png_bytep> rows;
    for (const auto& row : picture.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    std::string bytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, append_to_string, flush_nothing);
    png_set_IHDR(png, info, frame.width, frame.height, picture.depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    // Rows of a few colours compress best as they are.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows.data());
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
