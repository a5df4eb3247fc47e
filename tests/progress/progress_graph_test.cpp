// SPDX-License-Identifier: GPL-3.0-or-later
// The progress graph and the hint at sign-in.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "progress/progress_graph.h"
#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;
using testing_support::to_main_menu;
using namespace testing_support::menu_drivers;

// Each array is {category, level, correct, attempted}; any category left out stays zero.
nb::student_record record_with(std::initializer_list<std::array<uint16_t, 4>> tallies) {
    nb::student_record r{};
    for (const auto& [k, level, correct, attempted] : tallies) r.tallies[k] = {level, correct, attempted};
    return r;
}

// The per-problem width is unit_x = 639/4 = 159 divided by 34 (giving 4) up to 80 answered, and by
// 68 (giving 2) from 120 answered, where the fill also changes. Beyond 150 answered, both counts
// are scaled to 150, so 300/240 keeps 80 % as 150/120 and 131070/65535 gives 150/75.
TEST(ProgressGraph, BarsKeepTheirScaleAndCutAt150) {
    const int16_t unit_x = 639 / 4;
    const struct {
        uint32_t attempted, correct;
        struct {
            uint32_t attempted, correct;
            int problem_width, fill;
        } bar;
    } rows[] = {
        {0, 0, {0, 0, unit_x / 34, gfx::XHATCH_FILL}},
        {80, 40, {80, 40, unit_x / 34, gfx::XHATCH_FILL}},
        {120, 90, {120, 90, unit_x / 68, gfx::SLASH_FILL}},
        {150, 75, {150, 75, unit_x / 68, gfx::SLASH_FILL}},    // the longest bar, not cut
        {151, 151, {150, 150, unit_x / 68, gfx::SLASH_FILL}},  // one more is cut
        {300, 240, {150, 120, unit_x / 68, gfx::SLASH_FILL}},
        {131070, 65535, {150, 75, unit_x / 68, gfx::SLASH_FILL}},  // both combined rows full
    };
    for (const auto& r : rows) {
        const nb::GraphBar bar = nb::graph_bar({r.attempted, r.correct}, unit_x);
        EXPECT_EQ(bar.attempted, r.bar.attempted) << r.attempted;
        EXPECT_EQ(bar.correct, r.bar.correct) << r.attempted;
        EXPECT_EQ(bar.problem_width, r.bar.problem_width) << r.attempted;
        EXPECT_EQ(bar.fill, r.bar.fill) << r.attempted;
    }
}

TEST(ProgressGraph, EstimatingAndBigNumbersTakeInTheirSecondTallies) {
    // Row 4 takes in category 13's tally, so 20 + 65535 = 65555 answered, past 16 bits. Row 7
    // takes in category 12 (4 + 6 = 10), and row 5 shows only its own tally.
    const auto r = record_with({{4, 1, 10, 20}, {13, 1, 65535, 65535}, {7, 1, 3, 4}, {12, 1, 5, 6}, {5, 1, 7, 8}});
    EXPECT_EQ(nb::graph_counts(r, 4).attempted, 65555u);
    EXPECT_EQ(nb::graph_counts(r, 4).correct, 65545u);
    EXPECT_EQ(nb::graph_counts(r, 7).attempted, 10u);
    EXPECT_EQ(nb::graph_counts(r, 5).attempted, 8u);
}

// Only a damaged file holds more right answers than answered: each tally
// shows as many right as it answered at most, and no bar passes its outline.
TEST(ProgressGraph, DamagedCountsShowNoMoreRightThanAnswered) {
    // The cap is applied to each tally before the sum. Row 4 shows 9 right of 2 as 2 of 2, adds
    // category 13's 0 of 10, and gives 2 of 12; row 6 has 5 right of 0 answered and shows 0.
    const auto r = record_with({{2, 1, 9, 2}, {3, 1, 65535, 1}, {4, 1, 9, 2}, {13, 1, 0, 10}, {5, 1, 0, 0}, {6, 1, 5, 0}});
    const struct {
        int16_t row;
        uint32_t correct, attempted;
    } rows[] = {{2, 2, 2}, {3, 1, 1}, {4, 2, 12}, {5, 0, 0}, {6, 0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(nb::graph_counts(r, row.row).correct, row.correct) << row.row;
        EXPECT_EQ(nb::graph_counts(r, row.row).attempted, row.attempted) << row.row;
    }
    // The same damaged rows reach the graph screen, which must show the capped percentages and
    // never 9 right of 2 as 450 %.
    const Scenario s = run_scenario(std::string(to_main_menu) + "6 5", with_record([](nb::student_record& record) {
                                        record.tallies[2] = {1, 9, 2};
                                        record.tallies[3] = {1, 65535, 1};
                                    }));
    EXPECT_EQ(s.texts("100% of 2").size(), 1u);
    EXPECT_EQ(s.texts("100% of 1").size(), 1u);
    EXPECT_TRUE(s.texts("450% of 2").empty());
}

TEST(ProgressGraph, TheHintFindsTheFirstCategoryRacedAhead) {
    const struct {
        nb::student_record record;
        // Each row pairs a record with the category the hint must name, or none.
        std::optional<int16_t> category;
    } rows[] = {
        // 9 Addition is only 4 more than 5 Place Value; 20 Subtraction, 14 right.
        {record_with({{1, 1, 5, 5}, {2, 1, 0, 9}, {3, 1, 14, 20}}), 3},
        {record_with({{1, 1, 5, 5}, {2, 1, 0, 9}, {3, 1, 15, 20}}), std::nullopt},  // 75 % right
        {record_with({{0, 1, 0, 0}, {1, 1, 0, 40}}), std::nullopt},                 // never Place Value
        {record_with({{10, 1, 0, 13}, {9, 1, 0, 5}}), 10},  // 13 more than Word Problems x,/
        {record_with({{10, 1, 0, 12}, {9, 1, 0, 4}}), std::nullopt},
        {record_with({{11, 1, 65535, 65535}, {5, 1, 0, 65535}, {6, 1, 0, 65535}}), 5},
    };
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(nb::hint_category(rows[i].record), rows[i].category) << i;
}

// Opening the graph also repairs the levels it shows: level 0 becomes 1, and 60000 becomes 4,
// Subtraction's top. Category 4's 250 answers plus category 13's 50 make a 300-answer bar, which
// is cut to 150.
TEST(ProgressGraph, ShowsTheRecordAndMakesItsLevelsValid) {
    const Scenario s = run_scenario(std::string(to_main_menu) + "6 5 Esc", with_record([](nb::student_record& r) {
                                        r.tallies[0] = {0, 0, 0};
                                        r.tallies[3] = {60000, 90, 120};
                                        r.tallies[4] = {2, 200, 250};
                                        r.tallies[13] = {1, 40, 50};
                                    }));
    EXPECT_EQ(s.texts("Counting 1").size(), 1u);
    EXPECT_EQ(s.texts("Subtraction 4").size(), 1u);
    EXPECT_EQ(s.texts("75% of 120").size(), 1u);
    EXPECT_EQ(s.texts("80% of 150").size(), 1u) << "300 problems, 240 right";
    EXPECT_EQ(s.texts("none yet").size(), 10u);
    EXPECT_EQ(tally(s, 0)[0], 1);
    EXPECT_EQ(tally(s, 3), (Tally{4, 90, 120}));
    EXPECT_EQ(s.texts("Shapes, Sizes, Graph").size(), 2u) << "back at its menu";
}

// Shapes: level 7, choosable 4. Down past the last row stays on Shapes.
TEST(ProgressGraph, EnterSetsALevelUpToTheLargerBound) {
    // Fourteen presses of Down end on Shapes. Entering 0, entering 8 (above 7) and entering x are
    // each refused; 7 is taken. Up then moves to Decimals, where 3 is taken.
    std::string keys = std::string(to_main_menu) + "6 5";
    for (int i = 0; i < 14; ++i) keys += " Down";
    keys += " Enter text:0 Enter text:8 Enter x Enter text:7 Enter Up Enter text:3 Enter Esc";
    const Scenario s = run_scenario(keys, with_levels({{11, 7}, {10, 2}}));
    EXPECT_EQ(s.texts("( 1 - 7 )").size(), 1u);
    EXPECT_EQ(s.texts("( 1 - 5 )").size(), 1u) << "Decimals: level 2, choosable 5";
    // Each of the three refused entries sounds the same tone, so the count is exactly 3.
    EXPECT_EQ(count_tones(s, {380, 60}), 3u);
    EXPECT_EQ(tally(s, 11)[0], 7);
    EXPECT_EQ(tally(s, 10)[0], 3);
}

TEST(ProgressGraph, TheHintAtSignInLeadsToTheGraphAndTheMainMenu) {
    // This record raced ahead like the hint test's first row, with Subtraction 10 right of 20.
    const ScenarioOptions raced = with_record([](nb::student_record& r) {
        r.tallies[1] = {1, 5, 5};
        r.tallies[2] = {1, 0, 9};
        r.tallies[3] = {1, 10, 20};
    });
    // After sign-in, Space on the hint opens the graph and Esc then lands on the main menu, not on
    // the choice of Beginner's Mode.
    const Scenario s = run_scenario("x y Space Esc", raced);
    EXPECT_EQ(s.texts("You have done more Subtraction").size(), 1u);
    EXPECT_EQ(s.texts("Subtraction 1").size(), 1u) << "the graph";
    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 1u);
    EXPECT_EQ(s.texts("Choose (1) Beginner's Mode").size(), 0u);

    // An empty record never shows the hint.
    const Scenario calm = run_scenario("x y Esc", with_record([](nb::student_record&) {}));
    EXPECT_EQ(calm.texts("You have done more Subtraction").size(), 0u);
}

}  // namespace
