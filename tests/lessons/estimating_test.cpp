// SPDX-License-Identifier: GPL-3.0-or-later
// Estimating's problems and judges.
#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/estimating/estimating.h"
#include "platform/devices.h"

namespace {

// Builds a whole-number, non-money problem from the shown numbers and their round values, with
// rounded and exact worked out by the switch.
nb::EstimateProblem whole(int16_t operation, std::array<int32_t, 3> shown, std::array<int32_t, 3> round_values,
                          int16_t count = 2) {
    nb::EstimateProblem p{operation, false, count, 2, shown, round_values, 0, 0};
    switch (operation) {
        case nb::estimate_subtraction:
            // Subtraction takes the first number from the second, as in 48 - 31 = 17, rounded 50 -
            // 30 = 20.
            p.rounded = round_values[1] - round_values[0];
            p.exact = shown[1] - shown[0];
            break;
        case nb::estimate_addition:
            p.rounded = round_values[0] + round_values[1];
            p.exact = shown[0] + shown[1];
            break;
        default:
            p.rounded = round_values[0] * round_values[1];
            p.exact = shown[0] * shown[1];
    }
    return p;
}

// An estimate passes when it lies between the rounded and the exact result, ends included: the
// sum's exact 69 and rounded 70 pass, while 68 and 71 fail. Empty text counts as 0, which passes
// same_tens (0 to 2) but not the sum.
TEST(Estimating, EstimatesBetweenTheRoundedAndTheExactResultAreRight) {
    const auto sum = whole(nb::estimate_addition, {28, 41, 0}, {30, 40, 0});
    const auto difference = whole(nb::estimate_subtraction, {31, 48, 0}, {30, 50, 0});
    const auto same_tens = whole(nb::estimate_subtraction, {29, 31, 0}, {30, 30, 0});
    const auto product = whole(nb::estimate_multiplication, {11, 38, 0}, {10, 40, 0});
    // The money problem's shown values are in cents (5000 + 2897 = 7897), while the round values
    // are in dollars.
    nb::EstimateProblem money{nb::estimate_addition, true, 2, 4, {5000, 2897, 0}, {50, 30, 0}, 80, 7897};
    // For money the rows accept from 72.98 up to 84.96, wider than 78.97 to 80. 72.97 and 85 fail,
    // and a typed "$" fails even at 80.
    const struct {
        const nb::EstimateProblem* problem;
        const char* typed;
        bool right;
    } rows[] = {
        {&sum, "69", true},        {&sum, "70", true},         {&sum, "71", false},       {&sum, "68", false},
        {&difference, "17", true}, {&difference, "20", true},  {&difference, "21", false}, {&difference, "16", false},
        {&same_tens, "0", true},   {&same_tens, "2", true},    {&same_tens, "3", false},  {&same_tens, "", true},
        {&product, "400", true},   {&product, "418", true},    {&product, "419", false},  {&product, "399", false},
        {&money, "72.98", true},   {&money, "84.96", true},    {&money, "85", false},     {&money, "72.97", false},
        {&money, "$80", false},    {&money, "78.97", true},    {&money, "80", true},      {&sum, "", false},
    };
    for (const auto& r : rows) EXPECT_EQ(nb::judge_estimate(*r.problem, r.typed), r.right) << '"' << r.typed << '"';
    // Money results are cents written as dollars: 7897 prints "78.97" and 805 prints "8.05".
    EXPECT_EQ(nb::estimate_text(money, money.exact), "78.97");
    EXPECT_EQ(nb::estimate_text(money, 805), "8.05");
}

// Over many draws: numbers within 2 of their round values (money within
// about 3 dollars), the larger number of a subtraction on top, and the
// exact result always right.
TEST(Estimating, ProblemsByKind) {
    // Each row is an operation, a kind, a range and a unit, given straight to
    // make_estimate_problem.
    const struct {
        int16_t operation, kind, range, unit;
    } kinds[] = {{0, 0, 5, 10}, {1, 0, 7, 10}, {1, 1, 6, 100}, {0, 1, 8, 100}, {0, 3, 7, 10}, {1, 3, 4, 10}, {2, 0, 2, 10}};
    for (const auto& k : kinds) {
        for (uint32_t seed = 0; seed < 500; ++seed) {
            platform::random_seed(seed);
            const nb::EstimateProblem p = nb::make_estimate_problem(k.operation, k.kind, k.range, k.unit);
            SCOPED_TRACE(testing::Message() << k.operation << "/" << k.kind << " seed " << seed);
            // Only operation 1 with kind 1 shows three numbers; every other kind shows two.
            ASSERT_EQ(p.count, k.operation == 1 && k.kind == 1 ? 3 : 2);
            for (int i = 0; i < p.count; ++i) {
                const int32_t shown = p.shown[static_cast<size_t>(i)], round = p.round_values[static_cast<size_t>(i)];
                // Shown numbers stay within 2 of their round value. For money the shown value is
                // in cents, within 309 of 100 times the round dollars.
                ASSERT_LE(std::abs(shown - (p.money ? 100 * round : round)), p.money ? 309 : 2);
                const int unit = p.money ? 10 : k.unit;
                // Except for operation 2, round values lie from one unit to range units; money
                // always uses a unit of 10.
                ASSERT_TRUE(k.operation == 2 || (round >= unit && round <= unit * k.range));
            }
            // For operation 0 the second shown number is at least the first.
            ASSERT_TRUE(k.operation != 0 || p.shown[0] <= p.shown[1]) << "the larger number on top";
            ASSERT_GE(p.rounded, 0);
            // The exact result, written as the screen writes it, must always pass the judge.
            ASSERT_TRUE(nb::judge_estimate(p, nb::estimate_text(p, p.exact)));
        }
    }
}

// Each fixed problem is a round number, the shown number, the part's text and a fourth value.
TEST(EstimatingParts, EstimatesLessThanOneFromTheTargetAreRight) {
    platform::random_seed(3);
    const nb::PartOfProblem quarter_of_31{30, 31, "25", 7500}, three_quarters_of_88{90, 88, "75", 67500},
        eighth_of_12{10, 12, "1/8", 1250};
    const struct {
        const nb::PartOfProblem* problem;
        const char* typed;
        bool right;
    } rows[] = {
        {&quarter_of_31, "6.51", true}, {&quarter_of_31, "8.49", true}, {&quarter_of_31, "6.5", false},
        {&quarter_of_31, "8.5", false}, {&three_quarters_of_88, "66", false}, {&three_quarters_of_88, "67", true},
        {&three_quarters_of_88, "68", true}, {&eighth_of_12, "1", true}, {&eighth_of_12, "2", true},
        {&eighth_of_12, "3", false}, {&eighth_of_12, "", false},
    };
    for (const auto& r : rows) EXPECT_EQ(nb::part_of_right(*r.problem, r.typed), r.right) << '"' << r.typed << '"';
    // At width 1: 10% of about 10, 20% of about 20, 25% of about 30.
    for (int i = 0; i < 300; ++i) {
        // i % 5 - 2 cycles the third argument through -2 to 2 at width 1.
        const nb::PartOfProblem p = nb::make_part_of_problem(false, 1, static_cast<int16_t>(i % 5 - 2));
        ASSERT_LE(p.round_number, 30);
        ASSERT_LE(std::abs(p.shown - p.round_number), 2);
        // A width of 9 is asked for as well, and its round number must still stay at most 40.
        const nb::PartOfProblem f = nb::make_part_of_problem(true, 9, 0);
        ASSERT_LE(f.round_number, 40) << "a width past the table stays in it";
    }
}

}  // namespace
