// SPDX-License-Identifier: GPL-3.0-or-later
// Fraction pictures shared by the fractions and decimals lessons and the
// fractions menu: pie circles, numbered strips, labels, sums of circles,
// the comparison marks and the corner emblem.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nb {

// The degrees each piece of a circle cut into `pieces` starts and ends at:
// each takes what is left over the pieces left, so they fill the circle
// exactly (7 pieces: 51, 51, 51, 51, 52, 52, 52).
struct PieceAngles {
    int16_t start, end;
};
std::vector<PieceAngles> piece_angles(int16_t pieces);

// A circle cut into pieces, the first `shaded` shaded; with none shaded
// the pieces appear one by one with rising tones.
void fraction_circle(int16_t x, int16_t y, int16_t radius, int16_t shaded, int16_t pieces);
// A row of numbered cells, the first `shaded` filled one by one.
void fraction_strip(int16_t x, int16_t y, int16_t width, int16_t height, int16_t shaded, int16_t pieces);
// A fraction written as top over a bar line over bottom, in the current
// units: the bar centred on (col + 1) units across, on row `row`.
void fraction_label(int16_t col, int16_t row, std::string_view top, std::string_view bottom);
// Three circles in a row: a and b shaded pieces, "+" (op 1) or "-", "=",
// and their sum or difference.
void fraction_sum_circles(int16_t a, int16_t b, int16_t pieces, int16_t op);
// ">" and "<" with the point at (x, y).
void more_than_mark(int16_t x, int16_t y);
void less_than_mark(int16_t x, int16_t y);
// Four small shaded circles in the top-right corner of a lesson screen.
void fractions_emblem();
// A fractions lesson's banner with the emblem; text centred at its bottom.
void fractions_banner(std::string_view title);
// The grid fraction labels are placed on: twelfths across, 24ths down.
void fraction_grid();

}  // namespace nb
