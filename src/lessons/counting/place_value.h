// SPDX-License-Identifier: GPL-3.0-or-later
// Place value: the column diagram (also used by powers of ten and by
// decimals), the counting demonstration, and the practice round that asks
// for the ones, tens and hundreds digits of a number.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

// The diagram: w (3 or 4) whole columns and n (0 or 3) decimal columns,
// their digits at x = (w + 1 - i)·U for whole column i and (w + 1 + k)·U
// for decimal column k, with U = max_x/10; uses the caller's unit_y. Sets
// unit_x to max_x/10; leaves text size 4, centred, y at the bottom.
void draw_place_value_columns(int16_t whole_columns, int16_t decimal_columns);
// Arrows with the tip at (x, y), in hue 60; thickness 1 or 3.
void draw_up_arrow(int16_t x, int16_t y, int16_t length, int16_t thickness);
void draw_down_arrow(int16_t x, int16_t y, int16_t length, int16_t thickness);
// Counts by ones from 0 up to limit - 1 in the columns, the ones at x.
void count_in_columns(int16_t limit, int16_t x, int16_t y);

void place_value_demonstration();
// Runs the demonstration only when the pupil presses a lower-case y.
void offer_place_value_demonstration();
// One round; sets round_correct and adds 1 for each number whose three
// places were all answered right.
void place_value_round();

// Whether a typed place-value answer is right for the digit: at most one
// character, read as a whole number (empty is 0).
bool place_answer_right(std::string_view typed, int16_t digit);

}  // namespace nb
