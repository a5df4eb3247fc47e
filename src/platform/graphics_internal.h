// SPDX-License-Identifier: GPL-3.0-or-later
// State of the graphics kernel shared by its source files; not for use
// outside src/platform/.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace gfx::detail {

struct Adapter {
    std::string_view name;
    int driver;
    int mode;
    int width;
    int height;
    int colours;  // 2, 16 or 256
    int xasp;     // pixel width : height as xasp : yasp (yasp is 10000)
};

struct TextSettings {
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int size = 1;
    int horiz = LEFT_TEXT;
    int vert = TOP_TEXT;
    int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
};

struct Kernel {
    const Adapter* adapter = nullptr;
    bool graphics_mode = false;
    std::vector<uint8_t> pixels;
    uint64_t generation = 0;
    int result = grOk;
    int colour = 15;
    int line_style = SOLID_LINE;
    unsigned line_pattern = 0xFFFF;
    int thickness = NORM_WIDTH;
    int fill_pattern = SOLID_FILL;
    int fill_colour = 15;
    int cp_x = 0, cp_y = 0;
    ArcCoords arc{};
    TextSettings text;
    std::array<bool, 4> drivers_linked{};
    bool triplex_linked = false;
};

// The one kernel; a plain object, so the drawing loops reach it without a
// call.
extern Kernel kernel_state;
inline Kernel& kernel() { return kernel_state; }

// The byte a colour number leaves in the framebuffer on this adapter.
inline uint8_t stored_colour(int colour) {
    switch (kernel_state.adapter->colours) {
        case 2: return colour != 0 ? 1 : 0;
        case 16: return static_cast<uint8_t>(colour & 15);
        default: return static_cast<uint8_t>(colour & 255);
    }
}

// Writes one framebuffer byte if the pixel lies on the screen.
inline void plot_stored(int x, int y, uint8_t value) {
    Kernel& k = kernel_state;
    if (!k.graphics_mode || x < 0 || y < 0 || x >= k.adapter->width || y >= k.adapter->height) return;
    k.pixels[static_cast<size_t>(y) * k.adapter->width + x] = value;
    ++k.generation;
}

// Writes one pixel in colour if it lies on the screen.
inline void plot(int x, int y, int colour) { plot_stored(x, y, stored_colour(colour)); }
// A solid line one pixel wide, whatever the line settings.
void thin_line(int x1, int y1, int x2, int y2, int colour);
// A straight line in the current line style and thickness.
void draw_line(int x1, int y1, int x2, int y2);

}  // namespace gfx::detail
