// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes drawn true to the screen's pixel proportions.
#include "lessons/shapes/shape_drawing.h"

#include <algorithm>

#include "platform/graphics.h"
#include "toolkit/screen.h"

namespace nb {
namespace {

// Height of a triangle, pentagon or hexagon of side s.
double rise_of(double side) { return aspect_percent * side / 100; }

// Relative moves are drawn truncated to whole pixels.
void line_by(double dx, double dy) { gfx::linerel(static_cast<int>(dx), static_cast<int>(dy)); }

// Traces a closed outline: width along the row, height down the column, then back. The current
// position ends at (x, y) again.
void outline(int16_t x, int16_t y, int16_t width, int16_t height) {
    gfx::moveto(x, y);
    gfx::linerel(width, 0);
    gfx::linerel(0, height);
    gfx::linerel(-width, 0);
    gfx::linerel(0, -height);
}

}  // namespace

// Kept in 32 bits: on square pixels a 16-bit product would wrap for
// heights past 327 and draw the rectangle upwards.
int16_t aspect_height(int16_t h) {
    int xasp = 0, yasp = 0;
    gfx::getaspectratio(xasp, yasp);
    // xasp is divided by 100 first in integer arithmetic, then the product by 100. With xasp 10000
    // the height is unchanged; with xasp 7750 the factor is 77, so h = 100 gives 77. yasp is read
    // but not used.
    const int32_t height = static_cast<int32_t>(h) * (xasp / 100) / 100;
    return static_cast<int16_t>(std::clamp<int32_t>(height, INT16_MIN, INT16_MAX));
}

// Only the height is aspect-corrected, so a square of side 100 on xasp 7750 is drawn 100 wide and
// 77 tall.
void draw_square(int16_t x, int16_t y, int16_t side) { outline(x, y, side, aspect_height(side)); }

void draw_rectangle(int16_t x, int16_t y, int16_t width, int16_t height) {
    outline(x, y, width, aspect_height(height));
}

// Base to the right, then up to the apex at half the side and down again. Each move is truncated
// separately, so an odd side does not close exactly: side 5 moves +5, -2, -2 and ends one pixel
// right of the start.
void draw_triangle(int16_t x, int16_t y, double side) {
    const double f = rise_of(side);
    gfx::moveto(x, y);
    line_by(side, 0);
    line_by(-side / 2, -f);
    line_by(-side / 2, f);
}

// The five moves cancel in real numbers, so the outline closes apart from truncation. The apex
// stands 5f/3 above the base and the widest point is s/3 beyond each base corner.
void draw_pentagon(int16_t x, int16_t y, double side) {
    const double f = rise_of(side), s = side;
    gfx::moveto(x, y);
    line_by(s, 0);
    line_by(s / 3, -(f + f / 20));
    line_by(-(s / 3 + s / 2), -(f - f / 3 - f / 20));
    line_by(-(s / 3 + s / 2), f - f / 3 - f / 20);
    line_by(s / 3, f + f / 20);
}

// A flat-bottomed hexagon: base, two edges up to the widest row (s/2 out on each side), top edge,
// and two edges back down. Its height is 2f.
void draw_hexagon(int16_t x, int16_t y, double side) {
    const double f = rise_of(side), s = side;
    gfx::moveto(x, y);
    line_by(s, 0);
    line_by(s / 2, -f);
    line_by(-s / 2, -f);
    line_by(-s, 0);
    line_by(-s / 2, f);
    line_by(s / 2, f);
}

namespace {

// The ticks along one axis; `along` turns a (length, across) pair into a
// relative move.
template <typename Along>
void mark_side(int16_t a, int16_t n, Along along) {
    // Draws the ticks in hue 60 with thin lines. It goes 20 pixels out and 10 back, so the
    // divisions run 10 pixels off the starting row (above it horizontally, left of it vertically),
    // each crossed by a 10-pixel tick.
    set_hue(60);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    along(0, -20);
    along(0, 10);
    // Each step is a/n in integer division, so the row can fall short: a = 135 with n = 4 gives
    // four steps of 33, ending 3 pixels early. With n of 0 or less the loop never runs and a/n is
    // never computed.
    for (int16_t i = 0; i < n; ++i) {
        along(a / n, 0);
        along(0, -5);
        along(0, 10);
        along(0, -5);
    }
    // The closing end mark runs 10 pixels further out and 20 back, so the pen ends on the starting
    // row at the far end of the side.
    along(0, -10);
    along(0, 20);
    // Puts back the thick line and pen colour that the shape outlines are drawn with.
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    use_pen_colour();
}

}  // namespace

void mark_side_horizontal(int16_t a, int16_t n) {
    mark_side(a, n, [](int along, int across) { gfx::linerel(along, across); });
}

void mark_side_vertical(int16_t a, int16_t n) {
    // Swaps the pair, so the length runs down the y axis and the ticks stick out along x.
    mark_side(a, n, [](int along, int across) { gfx::linerel(across, along); });
}

void draw_unit_grid(int16_t x, int16_t y, int16_t w, int16_t h, int16_t c, int16_t r) {
    // Only the height is aspect-corrected; the column spacing uses w as given.
    const int H = aspect_height(h);
    gfx::setlinestyle(gfx::DASHED_LINE, 0, gfx::NORM_WIDTH);
    // Lines start at x itself and stop more than 5 pixels short of the right edge, so the border
    // is not drawn twice. With w = 100 and c = 4 there are lines at x, x+25, x+50 and x+75.
    for (int X = x; X < x + w - 5; X += w / c) gfx::line(X, y, X, y + H);
    for (int Y = y; Y < y + H - 5; Y += H / r) gfx::line(x, Y, x + w, Y);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
}

void measured_rectangle(int16_t x, int16_t y, int16_t w, int16_t h, int16_t u, int16_t v) {
    // H is the drawn height of the rectangle and sets how far down the base ticks go. It is also
    // the length over which the side ticks are spread.
    const int16_t H = aspect_height(static_cast<int16_t>(h * u));
    draw_rectangle(x, y, static_cast<int16_t>(w * u), static_cast<int16_t>(h * u));
    // The base ticks start v + v/2 below the bottom edge. With w = 3 and u = 40 they span 120
    // pixels in three 40-pixel divisions.
    gfx::moveto(x, y + v + H + v / 2);
    mark_side_horizontal(static_cast<int16_t>(w * u), w);
    gfx::moveto(x - u / 8, y);
    mark_side_vertical(H, h);
}

void shapes_emblem() {
    // The emblem uses its own grid of sevenths by 28ths and writes it into the shared unit_x and
    // unit_y, which the drawing calls below rely on.
    const auto u = static_cast<int16_t>(max_x / 7), v = static_cast<int16_t>(max_y / 28);
    unit_x = u;
    unit_y = v;
    draw_triangle(static_cast<int16_t>(6 * u - u / 3), static_cast<int16_t>(2 * v), v / 2);
    draw_rectangle(static_cast<int16_t>(6 * u), static_cast<int16_t>(2 * v), static_cast<int16_t>(v / 2),
                   static_cast<int16_t>(v / 2));
    draw_rectangle(static_cast<int16_t>(6 * u + u / 4), static_cast<int16_t>(2 * v), v, static_cast<int16_t>(v / 2));
    draw_hexagon(static_cast<int16_t>(6 * u + 2 * (u / 3)), static_cast<int16_t>(2 * v), v / 4);
    unit_x = static_cast<int16_t>(max_x / 5);
    unit_y = static_cast<int16_t>(max_y / 20);
    // Switches to fifths by twentieths to invert the banner cell at column four. It then leaves
    // unit_x = max_x/2, unit_y = max_y/10 and text size 4 for the caller.
    invert_cell(static_cast<int16_t>(4 * unit_x - unit_x / 10), static_cast<int16_t>(unit_y - unit_y / 6));
    unit_x = static_cast<int16_t>(max_x / 2);
    unit_y = static_cast<int16_t>(max_y / 10);
    set_text_size(4);
}

}  // namespace nb
