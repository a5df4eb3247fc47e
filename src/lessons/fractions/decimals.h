// SPDX-License-Identifier: GPL-3.0-or-later
// Decimals: the demonstration of the decimal point with money, tenths and
// hundredths, and adding and subtracting decimal numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nb {

// A number in general notation with `digits` significant digits, trailing
// zeros dropped (3.39, 11.13, 11.3, 12, 0.3 for 0.1 + 0.2).
std::string general_text(double value, int digits);

// The banner of the decimals and percents screens, with its sample, and
// the justification their texts use.
void decimals_banner(std::string_view title, std::string_view sample);
// Thick text at the user scaling.
void thick_text(int x, int y, std::string_view text);

void beginning_decimals();
// round_total problems at level 6 or 7 (operands of 1.13 to 7.91, plus 10
// at level 7), answered through the answer line.
void decimal_add_subtract(int16_t level);

}  // namespace nb
