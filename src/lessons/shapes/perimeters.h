// SPDX-License-Identifier: GPL-3.0-or-later
// Perimeter problems, one per shape: square, pentagon, rectangle (sides 2a
// and a) and hexagon.
#pragma once

#include <cstdint>

namespace nb {

enum Shape : int16_t { square, pentagon, rectangle, hexagon };

// The distance around a shape whose (short) side is a units.
int32_t perimeter_of(Shape shape, int16_t a);

// Four problems, one per shape, with sides of a units; adds to round_correct.
void perimeters_round(int16_t a);

}  // namespace nb
