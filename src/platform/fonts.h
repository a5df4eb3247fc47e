// SPDX-License-Identifier: GPL-3.0-or-later
// The two fonts of the graphics kernel, compiled into the program from
// Debian's font packages at build time (see tools/fontgen.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace gfx::fonts {

// A stroked glyph in Hershey units: y grows downwards, the baseline is at
// y = 9 and capitals reach up to y = -12.
struct StrokeGlyph {
    int8_t left;
    int8_t right;
    uint16_t offset;  // into StrokeFont::points, counted in int8_t values
    uint16_t count;   // points; each is an (x, y) pair
};

inline constexpr int8_t pen_up = -128;
inline constexpr int stroke_baseline = 9;
inline constexpr int stroke_cap_top = -12;

struct StrokeFont {
    std::array<StrokeGlyph, 96> glyphs;  // ASCII 32 to 127
    const int8_t* points;
};

extern const StrokeFont triplex;

// 8x8 bitmap glyphs indexed by Latin-1 code; bit 7 of a row is the left pixel.
extern const std::array<std::array<uint8_t, 8>, 256> bitmap8x8;

}  // namespace gfx::fonts
