// SPDX-License-Identifier: GPL-3.0-or-later
// Fraction pictures.
#include "lessons/fractions/fraction_pictures.h"

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Draws the first count slices from angles, so count must not exceed angles.size(). With
// one_by_one, each slice gets a tone 40 Hz above the last, starting at 880, and a pause.
void pieces_of(int16_t x, int16_t y, int16_t radius, const std::vector<PieceAngles>& angles, size_t count,
               bool one_by_one) {
    for (size_t i = 0; i < count; ++i) {
        gfx::pieslice(x, y, angles[i].start, angles[i].end, radius);
        if (!one_by_one) continue;
        beep(static_cast<int16_t>(880 + 40 * i), 40);
        pause(5 * pace);
    }
}

void mark(int16_t x, int16_t y, int direction) {
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    gfx::moveto(x, y);
    // From the point, one arm goes up and one down, each a third of a column across and half a row
    // high. Direction -1 sends the arms left, giving ">"; direction 1 sends them right, giving
    // "<".
    gfx::linerel(direction * (unit_x / 3), -(unit_y / 2));
    gfx::linerel(-direction * (unit_x / 3), unit_y / 2);
    gfx::linerel(direction * (unit_x / 3), unit_y / 2);
}

}  // namespace

std::vector<PieceAngles> piece_angles(int16_t pieces) {
    std::vector<PieceAngles> angles;
    int16_t start = 0;
    for (int16_t i = 0; i < pieces; ++i) {
        // Each piece takes the remaining degrees divided by the pieces still to cut, so the
        // remainder lands on later pieces and the last one ends at exactly 360. With 100 pieces
        // that is 40 pieces of 3 degrees, then 60 of 4.
        const auto angle = static_cast<int16_t>((360 - start) / (pieces - i));
        angles.push_back({start, static_cast<int16_t>(start + angle)});
        start = static_cast<int16_t>(start + angle);
    }
    return angles;
}

void fraction_circle(int16_t x, int16_t y, int16_t radius, int16_t shaded, int16_t pieces) {
    // Callers keep pieces at 1 or more; a circle of none is nothing to draw.
    if (pieces < 1) return;
    const std::vector<PieceAngles> angles = piece_angles(pieces);
    // Outlines are drawn first with an empty fill. The shading then overdraws the first pieces
    // with an interleaved fill in the pen colour.
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    pieces_of(x, y, radius, angles, angles.size(), shaded == 0);
    if (shaded == 0) return;
    gfx::setfillstyle(gfx::INTERLEAVE_FILL, pen_colour);
    // Capped at pieces, so a shaded count above pieces shades the whole circle.
    pieces_of(x, y, radius, angles, static_cast<size_t>(std::min(shaded, pieces)), false);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
}

void fraction_strip(int16_t x, int16_t y, int16_t width, int16_t height, int16_t shaded, int16_t pieces) {
    if (pieces < 1) return;
    const int colour = gfx::getcolor();
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    // The cell width is an integer, so up to pieces - 1 pixels of the given width may go unused at
    // the right.
    const int w = width / pieces;
    for (int i = 0; i < pieces; ++i) {
        const int cell_left = x + i * w;
        gfx::rectangle(cell_left, y, cell_left + w, y + height);
        pause(3 * pace);
        gfx::outtextxy(cell_left + w / 2, y + 3 * height / 4, std::to_string(i + 1));
    }
    pause(2 * pace);
    // Each filled cell's number is redrawn in colour 0 so it stays readable on the fill, then the
    // drawing colour is put back.
    for (int j = 0; j < shaded && j < pieces; ++j) {
        const int cell_left = x + j * w;
        gfx::bar3d(cell_left, y, cell_left + w, y + height, 0, 0);
        beep(880, 40);
        pause(4 * pace);
        gfx::setcolor(0);
        draw_thick_text(static_cast<int16_t>(cell_left + w / 2), static_cast<int16_t>(y + 3 * height / 4), 0,
                        std::to_string(j + 1));
        gfx::setcolor(colour);
    }
}

void fraction_label(int16_t col, int16_t row, std::string_view top, std::string_view bottom) {
    const int u = unit_x, v = unit_y;
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    // The bar runs from two thirds of a column left of (col + 1) to about two thirds right. The
    // top text sits half a row above and the bottom two rows below, both placed for
    // bottom-justified text.
    gfx::line(col * u + u / 3, row * v, (col + 1) * u + 2 * (u / 3), row * v);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    gfx::outtextxy((col + 1) * u, (row - 1) * v + v / 2, top);
    gfx::outtextxy((col + 1) * u, (row + 2) * v, bottom);
}

void fraction_sum_circles(int16_t a, int16_t b, int16_t pieces, int16_t op) {
    // Circles at columns 2, 6 and 10 of row 18, each a column in radius, share the same pieces;
    // the third shades a + b or a - b.
    const int16_t u = unit_x, y = static_cast<int16_t>(18 * unit_y);
    set_hue(58);
    fraction_circle(static_cast<int16_t>(2 * u), y, u, a, pieces);
    pause(20 * pace);
    fraction_circle(static_cast<int16_t>(6 * u), y, u, b, pieces);
    use_pen_colour();
    gfx::outtextxy(4 * u, y + unit_y / 2, op == 1 ? "+" : "-");
    pause(20 * pace);
    gfx::outtextxy(8 * u, y + unit_y / 2, "=");
    set_hue(58);
    fraction_circle(static_cast<int16_t>(10 * u), y, u, static_cast<int16_t>(op == 1 ? a + b : a - b), pieces);
    use_pen_colour();
}

void more_than_mark(int16_t x, int16_t y) { mark(x, y, -1); }
void less_than_mark(int16_t x, int16_t y) { mark(x, y, 1); }

void fractions_emblem() {
    // The emblem sets its own units: sevenths and 28ths for four circles showing 1/2 to 1/5, then
    // fifths and 20ths for the inverted cell. It ends on the standard grid, so callers needing
    // another grid must set it afterwards.
    unit_x = static_cast<int16_t>(max_x / 7);
    unit_y = static_cast<int16_t>(max_y / 28);
    const auto r = static_cast<int16_t>(2 * (unit_y / 3)), y = static_cast<int16_t>(2 * unit_y);
    const int16_t x = static_cast<int16_t>(6 * unit_x);
    fraction_circle(static_cast<int16_t>(x - unit_x / 3), y, r, 1, 2);
    fraction_circle(x, y, r, 1, 3);
    fraction_circle(static_cast<int16_t>(x + unit_x / 3), y, r, 1, 4);
    fraction_circle(static_cast<int16_t>(x + 2 * (unit_x / 3)), y, r, 1, 5);
    unit_x = static_cast<int16_t>(max_x / 5);
    unit_y = static_cast<int16_t>(max_y / 20);
    invert_cell(static_cast<int16_t>(4 * unit_x - unit_x / 10), static_cast<int16_t>(unit_y - unit_y / 6));
    standard_grid();
    set_text_size(4);
}

void fractions_banner(std::string_view title) {
    lesson_banner(6, "Fractions & .", title);
    fractions_emblem();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
}

void fraction_grid() {
    unit_x = static_cast<int16_t>(max_x / 12);
    unit_y = static_cast<int16_t>(max_y / 24);
}

}  // namespace nb
