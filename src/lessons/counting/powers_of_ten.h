// SPDX-License-Identifier: GPL-3.0-or-later
// Powers of ten: a digit moved a place-value column left or right by the
// * and / keys, whole or decimal, and a round of "times 10" and "divided
// by 10" problems.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

enum class PowersForm : int16_t { whole = 0, decimal = 3 };

// A practice problem: the digits ones, tens, hundreds (as many as the kind
// has), the number, and what the pupil must answer.
struct PowersProblem {
    std::array<int16_t, 3> digits;
    int16_t places;
    int16_t number;
    bool divide;
    int16_t answer;
};
// The problem of index 0 to 3 at a kind (the Place Value level, held to 1
// to 3), drawing its digits from the random generator.
PowersProblem make_powers_problem(int16_t kind, int16_t index);

// Asks first; a lower-case y runs the whole-number demonstration.
void offer_powers_of_ten();
void powers_of_ten_demonstration(PowersForm form);
void powers_of_ten_round(int32_t level);

}  // namespace nb
