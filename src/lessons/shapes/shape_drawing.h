// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes drawn true to the screen's pixel proportions: squares and
// rectangles through the kernel's aspect ratio, triangles, pentagons and
// hexagons through aspect_percent; measuring ticks along a side, grids of
// unit squares, and the emblem beside every shapes banner. Every shape
// starts at its corner (x, y) and draws in the current colour and line.
#pragma once

#include <cstdint>

namespace nb {

// A vertical length h as drawn: h scaled by the kernel's xasp / 10000.
int16_t aspect_height(int16_t h);

void draw_square(int16_t x, int16_t y, int16_t side);
void draw_rectangle(int16_t x, int16_t y, int16_t width, int16_t height);
// The base lies on row y and the shape rises above it.
void draw_triangle(int16_t x, int16_t y, double side);
void draw_pentagon(int16_t x, int16_t y, double side);
void draw_hexagon(int16_t x, int16_t y, double side);

// Measuring ticks from the current position: an end mark, n divisions of
// a/n pixels each crossed by a tick, and an end mark.
void mark_side_horizontal(int16_t a, int16_t n);
void mark_side_vertical(int16_t a, int16_t n);

// Dashed lines dividing a w by h rectangle (h aspect-corrected here) into
// c columns and r rows; the caller draws the border.
void draw_unit_grid(int16_t x, int16_t y, int16_t w, int16_t h, int16_t c, int16_t r);

// A w by h rectangle at (x, y), in units of u pixels, with measuring ticks
// under its base (from row y + v + H + v/2) and beside its left side.
void measured_rectangle(int16_t x, int16_t y, int16_t w, int16_t h, int16_t u, int16_t v);

// Four small shapes at the top right, shown inverted in the banner's cell.
void shapes_emblem();

}  // namespace nb
