// SPDX-License-Identifier: GPL-3.0-or-later
// Decimals and percents: number texts, judging, and the problem makers.
#include <gtest/gtest.h>

#include <cmath>

#include "lessons/fractions/decimals.h"
#include "lessons/fractions/percents.h"
#include "lessons/word_problems/answer_entry.h"
#include "platform/devices.h"

namespace {

// general_text writes at most the given digits and drops trailing zeros and rounding noise: 0.1 +
// 0.2 prints "0.3", and 99.99 + 0.01 prints "100".
TEST(Decimals, NumbersAreWrittenWithTheirDigitsAndJudgedWithinACent) {
    const struct {
        double value;
        int digits;
        const char* text;
    } texts[] = {{0.1 + 0.2, 4, "0.3"}, {1.005, 4, "1.005"}, {99.99 + 0.01, 4, "100"}, {0, 4, "0"},
                 {3.39, 4, "3.39"},     {11.13, 4, "11.13"}, {11.3, 4, "11.3"},         {7.5, 2, "7.5"},
                 {0.05 * 10, 2, "0.5"}, {2000 / 10.0, 5, "200"}};
    for (const auto& t : texts) EXPECT_EQ(nb::general_text(t.value, t.digits), t.text) << t.value;
    // With no_dollar_sign as the whole, only the exact value judges. "5.655" is within a cent of
    // 5.65 and passes, while "5.6" is off by 0.05 and "1.02" by 0.02, so both fail.
    const struct {
        const char* typed;
        double exact;
        bool right;
    } judged[] = {{"0.3", 0.1 + 0.2, true}, {"5.65", 5.65, true}, {"5.6", 5.65, false}, {"5.655", 5.65, true},
                  {"0", 3.39 - 3.39, true}, {"100", 99.99 + 0.01, true}, {"1.005", 1, true}, {"1.02", 1, false},
                  {"1.0", 1, true}};
    for (const auto& j : judged) EXPECT_EQ(nb::answer_right(j.typed, nb::no_dollar_sign, j.exact), j.right) << j.typed;
}

// Each level's 2000 draws must give whole answers and must reach exactly the listed smallest and
// largest numbers. Level 3 uses level 8's range, and 11 and 12 use level 10's.
TEST(Percents, EveryLevelAsksForWholeAnswers) {
    const struct {
        int16_t level;
        double smallest_number, largest_number;
    } levels[] = {{8, 10, 40}, {9, 40, 200}, {10, 400, 2000}, {11, 400, 2000}, {12, 400, 2000}, {3, 10, 40}};
    for (const auto& l : levels) {
        double smallest = 1e9, largest = 0;
        for (uint32_t seed = 0; seed < 2000; ++seed) {
            platform::random_seed(seed);
            const nb::PercentProblem p = nb::make_percent_problem(l.level);
            // The answer is a double, so whole means within 1e-9 of its rounding.
            ASSERT_LT(std::fabs(p.answer - std::round(p.answer)), 1e-9) << p.percent << " of " << p.number;
            smallest = std::min(smallest, p.number);
            largest = std::max(largest, p.number);
        }
        EXPECT_EQ(smallest, l.smallest_number) << l.level;
        EXPECT_EQ(largest, l.largest_number) << l.level;
    }
}

// Groups and answers fall in two bands: levels 10 and 3 give 2 to 5 groups of 1 to 5, and levels
// 14 and 200 give 6 to 9 groups of 5 to 9. The number must always divide evenly.
TEST(FractionsOfNumbers, GroupsAndNumbersByLevel) {
    const struct {
        int16_t level;
        int groups_low, groups_high, times_low, times_high;
    } levels[] = {{10, 2, 5, 1, 5}, {14, 6, 9, 5, 9}, {3, 2, 5, 1, 5}, {200, 6, 9, 5, 9}};
    for (const auto& l : levels) {
        for (uint32_t seed = 0; seed < 1000; ++seed) {
            platform::random_seed(seed);
            const nb::PartOfNumber p = nb::make_part_of_number(l.level);
            ASSERT_TRUE(p.groups >= l.groups_low && p.groups <= l.groups_high) << l.level;
            ASSERT_EQ(p.number % p.groups, 0);
            ASSERT_EQ(p.answer, p.number / p.groups);
            ASSERT_TRUE(p.answer >= l.times_low && p.answer <= l.times_high) << l.level;
        }
    }
}

}  // namespace
