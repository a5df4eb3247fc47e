// SPDX-License-Identifier: GPL-3.0-or-later
// The counting lessons' problem makers and judges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "lessons/counting/hundred_chart.h"
#include "lessons/counting/number_patterns.h"
#include "lessons/counting/place_value.h"
#include "lessons/counting/powers_of_ten.h"
#include "platform/devices.h"

namespace {

using Pattern = std::array<int16_t, 5>;

// The four patterns of a round at a level.
std::array<Pattern, 4> round_at(int32_t level) {
    // The level's step and the two values s1 and s2 are passed to make_pattern for each of the
    // four patterns.
    const nb::PatternSteps s = nb::steps_for_level(level);
    std::array<Pattern, 4> out{};
    // Pattern i starts at an odd multiple of the step, step * (2i + 1): a step of 2 gives starts
    // 2, 6, 10 and 14.
    for (int i = 0; i < 4; ++i) out[i] = nb::make_pattern(static_cast<int16_t>(s.step * (2 * i + 1)), s.s1, s.s2);
    return out;
}

TEST(NumberPatterns, LevelsGiveTheirPatterns) {
    // Level 1 counts by 2 from each start.
    EXPECT_EQ(round_at(1), (std::array<Pattern, 4>{{{2, 4, 6, 8, 10}, {6, 8, 10, 12, 14}, {10, 12, 14, 16, 18},
                                                   {14, 16, 18, 20, 22}}}));
    // At level 8 the gaps alternate 2 and 3 (2, 4, 7, 9, 12), and the fourth pattern shifts the
    // same shape up by 12.
    EXPECT_EQ(round_at(8)[0], (Pattern{2, 4, 7, 9, 12}));
    EXPECT_EQ(round_at(8)[3], (Pattern{14, 16, 19, 21, 24}));
    // Level 4 counts by 11; its fourth pattern starts at 7 * 11 = 77.
    EXPECT_EQ(round_at(4)[3], (Pattern{77, 88, 99, 110, 121}));
    // Levels only a damaged file holds count as the nearest of 1 to 17.
    EXPECT_EQ(round_at(0), round_at(1));
    EXPECT_EQ(round_at(18), round_at(17));
    EXPECT_EQ(round_at(65535), round_at(17));
    EXPECT_EQ(round_at(17)[0], (Pattern{8, 16, 25, 33, 42}));
    // Every number of every level's last pattern stays at most 123, so each fits in three digits.
    for (int level = 1; level <= 17; ++level)
        for (const Pattern& p : round_at(level)) EXPECT_LE(p[4], 123) << "level " << level << ": three digits fit";
}

// Every level, however damaged, counts by a step the chart can count by.
TEST(NumberPatterns, PracticeStepsAreFromTheTableForEveryLevel) {
    // Levels 1 to 9 take their step straight from pattern_steps indexed by level; 10 and 17 take
    // 10 and 8.
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(nb::practice_step_for_level(level), nb::pattern_steps[static_cast<size_t>(level)]);
    EXPECT_EQ(nb::practice_step_for_level(10), 10) << "the first step of level 10's pattern";
    EXPECT_EQ(nb::practice_step_for_level(17), 8);
    // Every level a 16-bit word can hold, damaged or not, must give a step found in pattern_steps.
    for (int32_t level = 0; level <= 65535; ++level) {
        const int16_t step = nb::practice_step_for_level(level);
        ASSERT_TRUE(std::find(nb::pattern_steps.begin(), nb::pattern_steps.end(), step) != nb::pattern_steps.end())
            << level;
    }
}

// The chart has ten numbers a row, so a number k lies at row (k - 1) / 10 + 1, column (k - 1) % 10
// + 1: 55 lies at row 6, column 5.
TEST(HundredChart, NumbersStandInTheirRowsAndColumns) {
    const struct {
        int16_t k, row, column;
    } rows[] = {{1, 1, 1}, {10, 1, 10}, {11, 2, 1}, {55, 6, 5}, {99, 10, 9}, {100, 10, 10}};
    for (const auto& r : rows) {
        const nb::ChartCell c = nb::chart_cell(r.k);
        EXPECT_EQ(c.row, r.row) << r.k;
        EXPECT_EQ(c.column, r.column) << r.k;
    }
}

// Only a single character is read as the digit. Empty text, "x" and "-" all count as 0, and two
// characters fail even when their value matches, as "05" and " 5" do.
TEST(PlaceValue, AnAnswerIsOneCharacterReadAsTheDigit) {
    const struct {
        const char* typed;
        int16_t digit;
        bool right;
    } rows[] = {{"5", 5, true}, {"", 0, true}, {"0", 0, true}, {"", 3, false}, {"05", 5, false},
                {"6", 5, false}, {"x", 0, true}, {"-", 0, true}, {" 5", 5, false}};
    for (const auto& r : rows) EXPECT_EQ(nb::place_answer_right(r.typed, r.digit), r.right) << '"' << r.typed << '"';
}

// Over many draws: the digits' ranges, the fourth problem of kinds 2 and 3
// a division of a number ending in 0, and the answers.
TEST(PowersOfTen, ProblemsByKindAndIndex) {
    // Each of 300 seeds draws all twelve kind-and-index problems, so a rare bad draw is likely to
    // show.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        platform::random_seed(seed);
        for (int16_t kind = 1; kind <= 3; ++kind) {
            for (int16_t index = 0; index < 4; ++index) {
                const nb::PowersProblem p = nb::make_powers_problem(kind, index);
                SCOPED_TRACE(testing::Message() << "kind " << kind << " index " << index << " number " << p.number);
                ASSERT_EQ(p.places, kind);
                // Only the fourth problem (index 3) of kinds 2 and 3 divides; every other problem
                // multiplies by ten.
                ASSERT_EQ(p.divide, kind >= 2 && index == 3);
                ASSERT_EQ(p.answer, p.divide ? p.number / 10 : p.number * 10);
                const int lowest_first = kind == 1 ? 1 : 0;
                // A division's digits[0] must be exactly 0; otherwise it runs 1 to 9 for kind 1
                // and 0 to 5 for kinds 2 and 3.
                ASSERT_TRUE(p.digits[0] >= lowest_first && p.digits[0] <= (kind == 1 ? 9 : p.divide ? 0 : 5));
                ASSERT_TRUE(kind < 2 || (p.digits[1] >= (kind == 2 ? 1 : 0) && p.digits[1] <= 9));
                ASSERT_TRUE(kind < 3 || (p.digits[2] >= 1 && p.digits[2] <= 9));
            }
        }
    }
}

}  // namespace
