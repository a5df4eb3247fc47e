// SPDX-License-Identifier: GPL-3.0-or-later
// Percents and fractions of numbers: a percent of a number, answered on
// the answer line, and a unit fraction of a number, explained with dots
// dealt into groups.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

struct PercentProblem {
    std::string_view percent;
    double value;   // the percent as a fraction of one
    double number;
    double answer;  // exact: value × number
};
// Drawn from the random generator; the level is held to 8 to 11.
PercentProblem make_percent_problem(int16_t level);

struct PartOfNumber {
    int16_t groups, number, answer;
};
// Drawn from the random generator; the level is held to 10 to 14.
PartOfNumber make_part_of_number(int16_t level);

void using_percents(int16_t level);
void fractions_of_numbers(int16_t level);

}  // namespace nb
