// SPDX-License-Identifier: GPL-3.0-or-later
// The picture in the SDL host's window.
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

// One window row of the area from one frame row, in the surface's colours.
template <int bytes>
void convert_row(const uint8_t* frame_row, const std::vector<int>& column_of, const std::array<Uint32, 256>& colours,
                 uint8_t* out) {
    // Each window column takes the frame pixel from the column column_of gives it. Four-byte
    // formats store the mapped value whole; narrower ones copy its first `bytes` bytes.
    for (size_t x = 0; x < column_of.size(); ++x) {
        const Uint32 c = colours[frame_row[column_of[x]]];
        if constexpr (bytes == 4)
            reinterpret_cast<Uint32*>(out)[x] = c;
        else
            std::memcpy(out + x * bytes, &c, bytes);
    }
}

}  // namespace

bool SdlScreen::lay_out(const Frame& frame, const SDL_Surface& surface) {
    // The layout is worked out again only when the frame size, the palette, or the surface's size
    // or format has changed.
    const bool same = frame.width == width_ && frame.height == height_ && frame.palette == palette_ &&
                      surface.w == surface_w_ && surface.h == surface_h_ && surface.format->format == format_;
    if (same) return false;
    width_ = frame.width, height_ = frame.height, palette_ = frame.palette;
    surface_w_ = surface.w, surface_h_ = surface.h, format_ = surface.format->format;
    area_ = {0, 0, surface.w, surface.h};
    // Surfaces wider than 4:3 get bars on the sides, others get bars above and below. For example,
    // 1000x600 gives w 800 at x 100, and 800x800 gives h 600 at y 100.
    if (area_.w * 3 > area_.h * 4)
        area_.w = area_.h * 4 / 3, area_.x = (surface.w - area_.w) / 2;
    else
        area_.h = area_.w * 3 / 4, area_.y = (surface.h - area_.h) / 2;
    column_of_.resize(static_cast<size_t>(std::max(area_.w, 0)));
    // The product is taken in 64 bits so it cannot overflow. For example, a frame 320 wide on an
    // area 800 wide maps window column 799 to 799*320/800 = 319.
    for (int x = 0; x < area_.w; ++x) column_of_[x] = static_cast<int>(static_cast<int64_t>(x) * width_ / area_.w);
    // All 256 colours are mapped to the surface format once per layout, not once per pixel.
    for (int i = 0; i < 256; ++i) colours_[i] = SDL_MapRGB(surface.format, (*palette_)[i].r, (*palette_)[i].g, (*palette_)[i].b);
    // A redraw shows what is kept here, so it is kept whenever it fits.
    shown_.resize(static_cast<size_t>(width_) * height_);
    return true;
}

// Each window row shows the frame row it falls on; a row that shows the
// same frame row as the one above is a copy of it.
void SdlScreen::draw_rows(const SDL_Surface& surface, const std::vector<bool>& changed,
                          std::vector<SDL_Rect>& rects) const {
    const int bytes = surface.format->BytesPerPixel;
    auto* base = static_cast<uint8_t*>(surface.pixels);
    int previous = -1;
    for (int y = 0; y < area_.h; ++y) {
        // Window rows map to frame rows the same way columns do, so the window rows that show one
        // frame row lie next to each other.
        const int row = static_cast<int>(static_cast<int64_t>(y) * height_ / area_.h);
        // Rows that were skipped do not update previous, so a copy always comes from a row drawn
        // in this pass.
        if (!changed[row]) continue;
        uint8_t* out = base + static_cast<size_t>(area_.y + y) * surface.pitch + static_cast<size_t>(area_.x) * bytes;
        if (row == previous) {
            std::memcpy(out, out - surface.pitch, static_cast<size_t>(area_.w) * bytes);
        } else {
            const uint8_t* in = shown_.data() + static_cast<size_t>(row) * width_;
            switch (bytes) {
                case 4: convert_row<4>(in, column_of_, colours_, out); break;
                case 3: convert_row<3>(in, column_of_, colours_, out); break;
                case 2: convert_row<2>(in, column_of_, colours_, out); break;
                default: convert_row<1>(in, column_of_, colours_, out); break;
            }
        }
        previous = row;
        // A drawn row that follows the last rectangle makes it one row taller, and a gap starts a
        // new rectangle.
        if (!rects.empty() && rects.back().y + rects.back().h == area_.y + y)
            ++rects.back().h;
        else
            rects.push_back({area_.x, area_.y + y, area_.w, 1});
    }
}

void SdlScreen::show(const Frame& frame) {
    // Returns early only for the same buffer at the same generation, and only when no full redraw
    // is pending.
    if (!whole_ && frame.pixels == shown_pixels_ && frame.generation == shown_generation_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // whole_ stays set here, so the next frame that can be shown is drawn in full.
    if (surface == nullptr || frame.pixels == nullptr) return;
    const bool whole = lay_out(frame, *surface) || whole_;
    shown_pixels_ = frame.pixels, shown_generation_ = frame.generation;
    // Starts every row at `whole`, so a full redraw draws every row even when its pixels match.
    std::vector<bool> changed(static_cast<size_t>(height_), whole);
    for (int row = 0; row < height_; ++row) {
        uint8_t* mine = shown_.data() + static_cast<size_t>(row) * width_;
        const uint8_t* theirs = frame.pixels + static_cast<size_t>(row) * width_;
        // theirs equals mine when redraw passes shown_ itself, so no copy is needed. Otherwise
        // memcmp skips the rows that are unchanged, except during a full redraw.
        if (theirs == mine || (!whole && std::memcmp(mine, theirs, static_cast<size_t>(width_)) == 0)) continue;
        std::memcpy(mine, theirs, static_cast<size_t>(width_));
        changed[row] = true;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // The black fill clears the bars around the area, which draw_rows never touches.
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    std::vector<SDL_Rect> rects;
    draw_rows(*surface, changed, rects);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    whole_ = false;
    // A full redraw sends the whole surface; otherwise only the merged rectangles of rows that
    // changed are sent.
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlScreen::redraw() {
    whole_ = true;
    // No frame has been laid out yet, so only the black window is shown.
    if (palette_ == nullptr) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
        return;
    }
    // This shows the kept pixels again. Because whole_ is set, show does not return early, even
    // though pixels and generation match.
    const Frame last{width_, height_, shown_.data(), palette_, shown_generation_};
    show(last);
}

}  // namespace platform::sdl
