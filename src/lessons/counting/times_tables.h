// SPDX-License-Identifier: GPL-3.0-or-later
// Times tables: one table at a time beside a strip of the numbers 2 to 12
// that the arrow keys move along; the digits 3 to 9 start practice on their
// table. Nothing is scored.
#pragma once

#include <cstdint>

namespace nb {

// Runs until Esc.
void times_tables();
// The eleven rows of table n, the products right-aligned at x.
void draw_times_table(int16_t x, int16_t y, int16_t n);

}  // namespace nb
