// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding off: five screens on rounding to the nearest 10 and 100, and a
// round of numbers to round.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

inline constexpr std::array<int16_t, 10> rounding_pairs_10 = {11, 9, 18, 22, 33, 27, 36, 44, 54, 45};
inline constexpr std::array<int16_t, 10> rounding_pairs_100 = {102, 98, 187, 214, 325, 278, 367, 434, 542, 466};

// A problem of a kind (1: nearest 10 up to 50, 2: nearest 10 up to 80,
// 3: nearest 100 up to 800): the number shown and its rounded answer,
// drawn from the random generator.
struct RoundingProblem {
    int16_t shown;
    int16_t answer;
};
RoundingProblem make_rounding_problem(int16_t kind);

void rounding_demo();
// round_total problems; a kind other than 1 to 3 shows only the banners.
void rounding_round(int16_t kind);

}  // namespace nb
