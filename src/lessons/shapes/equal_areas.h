// SPDX-License-Identifier: GPL-3.0-or-later
// Equal areas: a round of four questions whether two rectangles drawn side
// by side have the same area.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

struct RectanglePair {
    int16_t a, b;  // the first rectangle, width by height in units
    int16_t d, e;  // the second
};
extern const std::array<RectanglePair, 16> equal_area_pairs;

// Four questions on pairs picked at random; adds to round_correct.
void equal_areas_round();
void equal_areas_problem(int16_t a, int16_t b, int16_t d, int16_t e);
// The "correct" ending of a question: kind 1 after a right yes, 0 after a
// right no.
void equal_areas_praise(int16_t kind);

}  // namespace nb
