// SPDX-License-Identifier: GPL-3.0-or-later
// Estimating sums, differences and products, and estimating percents and
// fractions of numbers close to round ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nb {

enum EstimateOperation : int16_t { estimate_subtraction = 0, estimate_addition = 1, estimate_multiplication = 2 };
inline constexpr int16_t money_kind = 3;
inline constexpr int16_t three_numbers_kind = 1;

// A problem as shown: the numbers (whole, or whole cents for money), their
// round values, the result of the round values and the exact result (in
// cents for money). Money is kept in whole cents, so what is shown and
// what is judged are the same amounts.
struct EstimateProblem {
    int16_t operation;
    bool money;
    int16_t count;   // 2 or 3 numbers
    int16_t width;   // places the sign: 2 for tens, 3 for hundreds, 4 for money
    std::array<int32_t, 3> shown;
    std::array<int32_t, 3> round_values;
    int32_t rounded;
    int32_t exact;
};
EstimateProblem make_estimate_problem(int16_t operation, int16_t kind, int16_t range, int16_t unit);
// Whole numbers: between the rounded and the exact result, both included.
// Money: less than six dollars from the exact result.
bool judge_estimate(const EstimateProblem& problem, std::string_view typed);
// A shown number or result as the screen writes it (money with two decimals).
std::string estimate_text(const EstimateProblem& problem, int32_t value);

// One problem with two tries and, after two misses, the worked estimate.
void estimate_problem(int16_t operation, int16_t kind, int16_t range, int16_t unit);

// A percent or fraction problem: the round number and the target in
// thousandths, computed from the round number.
struct PartOfProblem {
    int16_t round_number;
    int16_t shown;
    std::string_view part;  // "25" (percent) or "1/4"
    int32_t target_thousandths;
};
PartOfProblem make_part_of_problem(bool fractions, int16_t width, int16_t d);
// Right when less than 1 from the target.
bool part_of_right(const PartOfProblem& problem, std::string_view typed);

// round_total problems: percents (fractions 0) with k below 3·width, or
// fractions (1) with k below 2·width.
void estimate_part_of(int16_t fractions, int16_t width);

}  // namespace nb
