// SPDX-License-Identifier: GPL-3.0-or-later
// Pairs of fractions: equal fractions (a demonstration and a yes/no
// practice), comparing with "<" and ">", and adding and subtracting
// fractions with the same bottom number.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

struct Fraction {
    int16_t top, bottom;
};
struct FractionPair {
    Fraction left, right;
};

// Twenty-four pairs of equal fractions; every fraction shown comes from here.
inline constexpr std::array<FractionPair, 24> equal_fraction_pairs = {{
    {{2, 4}, {1, 2}},   {{2, 8}, {1, 4}},   {{4, 8}, {1, 2}},   {{6, 8}, {3, 4}},   {{3, 6}, {1, 2}},
    {{2, 6}, {1, 3}},   {{5, 10}, {1, 2}},  {{3, 12}, {1, 4}},  {{6, 12}, {1, 2}},  {{9, 12}, {3, 4}},
    {{4, 6}, {2, 3}},   {{8, 12}, {2, 3}},  {{6, 9}, {2, 3}},   {{3, 9}, {1, 3}},   {{4, 10}, {2, 5}},
    {{4, 16}, {1, 4}},  {{8, 16}, {1, 2}},  {{12, 16}, {3, 4}}, {{2, 16}, {1, 8}},  {{8, 16}, {4, 8}},
    {{5, 20}, {1, 4}},  {{10, 20}, {1, 2}}, {{5, 15}, {1, 3}},  {{10, 15}, {2, 3}},
}};

bool fractions_equal(Fraction a, Fraction b);
// The reciprocal in hundredths: a larger measure is a smaller fraction.
int16_t size_measure(Fraction f);

// The judges of the two practices: whether the key answers "are these
// equal?" rightly (lowercase y or n, as the screen asks), and whether it
// answers "is this comparison correct?" rightly, the mark claiming that the
// left fraction is more (">") or less ("<") than the right (y, Y, n or N).
bool judge_equal_fractions(int key, Fraction left, Fraction right);
bool judge_comparison(int key, Fraction left, Fraction right, bool claims_more);

// Levels 7 and 8: equal fractions (the demonstration always at 7, offered
// at 8); level 9: comparing.
void comparing_fractions(int16_t level);

struct AddSubProblem {
    int16_t operation;  // 1 add, 0 subtract
    int16_t bottom, first, second, answer;
};
// Drawn from the random generator; the level (4 to 6) sets the bottom numbers.
AddSubProblem make_add_sub_problem(int16_t level);
void adding_subtracting_fractions(int16_t level);

}  // namespace nb
