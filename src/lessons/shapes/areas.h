// SPDX-License-Identifier: GPL-3.0-or-later
// The area demonstration: a rectangle of a by b units holds a × b unit
// squares.
#pragma once

#include <cstdint>

namespace nb {

void area_lesson(int16_t a, int16_t b);

}  // namespace nb
