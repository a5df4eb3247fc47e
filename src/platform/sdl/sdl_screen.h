// SPDX-License-Identifier: GPL-3.0-or-later
// The picture in the SDL host's window: the frame scaled with whole pixels
// into the largest 4:3 rectangle in the middle of the window, on black,
// turned from colour numbers into the window's colours in the same pass.
// Only the rows that changed since the last frame are drawn and sent.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host.h"

namespace platform::sdl {

class SdlScreen {
public:
    explicit SdlScreen(SDL_Window* window) : window_(window) {}

    // Shows the frame; does nothing when it has not changed.
    void show(const Frame& frame);
    // Draws the whole window again, after it was uncovered or resized.
    void redraw();

private:
    // Sets up the layout for this frame and surface; true when it changed.
    bool lay_out(const Frame& frame, const SDL_Surface& surface);
    void draw_rows(const SDL_Surface& surface, const std::vector<bool>& changed, std::vector<SDL_Rect>& rects) const;

    SDL_Window* window_;
    bool whole_ = true;  // the next frame redraws the whole window
    // The frame as last shown.
    std::vector<uint8_t> shown_;
    int width_ = 0, height_ = 0;
    const std::array<Rgb, 256>* palette_ = nullptr;
    const uint8_t* shown_pixels_ = nullptr;
    uint64_t shown_generation_ = 0;
    // The layout on the window's surface.
    SDL_Rect area_{};
    Uint32 format_ = 0;
    int surface_w_ = 0, surface_h_ = 0;
    std::array<Uint32, 256> colours_{};
    std::vector<int> column_of_;  // the frame column each window column of the area shows
};

}  // namespace platform::sdl
