// SPDX-License-Identifier: GPL-3.0-or-later
// The Shapes, Sizes, Graph menu's items run whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "lessons/shapes/equal_areas.h"
#include "lessons/shapes/perimeters.h"
#include "progress/scoring.h"
#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::program_screen;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::to_main_menu;
using testing_support::trace_of;
using namespace testing_support::menu_drivers;

// Index of the Shapes category among a record's tallies; with_levels sets its stored level and
// tally reads it back.
constexpr int shapes = 11;
// Drawn once at the start of each perimeter problem, so counting it in the trace tells which
// problem is on screen.
constexpr const char* perimeter_marker = "Perimeter means the distance around the edges.";
// Drawn for each equal-areas pair; the driver below waits for it before sending keys.
constexpr const char* equal_areas_marker = "These shapes look different.";

// Counts events whose "s" text equals the given text exactly, so a longer line that only contains
// it is not counted.
size_t count_text(const std::vector<Event>& trace, const std::string& text) {
    return static_cast<size_t>(
        std::count_if(trace.begin(), trace.end(), [&](const Event& e) { return e.text("s") == text; }));
}

// Each row is a shape, its side a and the expected perimeter; for the rectangle a is the short
// side and the long side is 2a, so a = 2 gives 2 + 4 + 2 + 4 = 12.
TEST(Shapes, PerimetersGoAroundEverySide) {
    const struct {
        nb::Shape shape;
        int16_t a;
        int32_t perimeter;
    } rows[] = {{nb::square, 1, 4}, {nb::pentagon, 3, 15}, {nb::rectangle, 2, 12}, {nb::hexagon, 78, 468}};
    // The shape is streamed into a failure message so a failing row can be told apart.
    for (const auto& r : rows) EXPECT_EQ(nb::perimeter_of(r.shape, r.a), r.perimeter) << r.shape;
}

// Right answers for a round at side a, in the shapes' order.
auto perimeter_answers(int16_t a) {
    // The int argument is not used; the answer depends only on how far the trace has got and on
    // the round's side a.
    return [a](const std::vector<Event>& trace, int) {
        static constexpr nb::Shape order[] = {nb::square, nb::pentagon, nb::rectangle, nb::hexagon};
        // On the third marker, problem is 2 and the answer is the rectangle's; at a = 2 that is
        // "text:12 Enter".
        const size_t problem = count_text(trace, perimeter_marker) - 1;
        return "text:" + std::to_string(nb::perimeter_of(order[problem], a)) + " Enter";
    };
}

// Each row gives the stored level, the side the round then uses and the {level, correct,
// attempted} tally left after four right answers; for the first three rows the side equals the
// level in force once the round starts.
TEST(Shapes, PerimetersScoreTheShapesCategory) {
    const struct {
        uint16_t stored;
        int16_t side;
        Tally after;
    } rows[] = {
        {1, 2, {3, 4, 4}},       // raised to 2 on entry
        {5, 5, {6, 4, 4}},
        {8, 8, {7, 4, 4}},       // past 8 goes back to 7
        {60000, 78, {7, 4, 4}},  // only a damaged file holds it
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        // Keys 6 then 2 open the Shapes menu and its perimeters item, and the driver answers each
        // problem with perimeter_answers at the row's side.
        const Scenario s = run_driven(answering("6 2", {perimeter_marker}, perimeter_answers(r.side)),
                                      with_levels({{shapes, r.stored}}));
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(s.texts(std::to_string(r.side) + " Units").size(), 4u) << "three sides and the rectangle's short one";
        EXPECT_EQ(tally(s, shapes), r.after);
        // Four right answers, but only three plain correct tones.
        EXPECT_EQ(count_tones(s, {880, 120}), 3u) << "the third right answer sounds the fanfare instead";
    }
}

// Side 1 speaks of one unit; the rectangle's long side is 2 units. Enter
// alone reads as 0: the hint, then the worked answer.
TEST(Shapes, PerimetersOfOneUnitAndTheWorkedAnswer) {
    // round_correct is zeroed first because the round adds to it, and the test then reads how many
    // of the four problems were right.
    const auto trace = trace_of(
        [] {
            program_screen();
            nb::round_correct = 0;
            nb::perimeters_round(1);
            EXPECT_EQ(nb::round_correct, 3);
        },
        "Enter Enter Space text:5 Enter text:6 Enter text:6 Enter");
    EXPECT_EQ(count_text(trace, "1 Unit"), 4u);
    EXPECT_EQ(count_text(trace, "2 Units"), 1u);
    EXPECT_EQ(count_text(trace, "Remember -- a"), 1u);
    EXPECT_EQ(count_text(trace, "FOUR equal sides."), 1u);
    EXPECT_EQ(count_text(trace, "4 sides times 1 = 4"), 1u);
    EXPECT_EQ(count_text(trace, "* Correct ! *"), 3u);
}

// At side 3 the rectangle is 3 by 6; the answers 1 and 17 are both wrong, which brings up the
// worked answer, and after Space 18 is right.
TEST(Shapes, TheRectanglesWorkedAnswerAddsBothPairsOfSides) {
    const auto trace = trace_of(
        [] {
            program_screen();
            nb::perimeters_round(3);
        },
        "text:12 Enter text:15 Enter text:1 Enter text:17 Enter Space text:18 Enter");
    EXPECT_EQ(count_text(trace, "TWO equal long sides."), 1u);
    for (const char* line : {"2 times 6 = 12", "2 times 3 = 6", "12 + 6 = 18"}) EXPECT_EQ(count_text(trace, line), 1u);
}

// Item 3 pages through five shapes with Space; the tally {4, 0, 0} shows the level is kept and
// nothing is attempted or scored.
TEST(Shapes, AreasShowFiveSizesUnscored) {
    const Scenario s = run_scenario(std::string(to_main_menu) + "6 3 Space Space Space Space Space",
                                    with_levels({{shapes, 4}}));
    std::vector<std::string> areas;
    for (const Event& e : s.of("text"))
        if (e.text("s").starts_with("Area = ")) areas.push_back(e.text("s"));
    EXPECT_EQ(areas, (std::vector<std::string>{"Area = 4", "Area = 16", "Area = 25", "Area = 15", "Area = 10"}));
    EXPECT_EQ(tally(s, shapes), (Tally{4, 0, 0}));
    EXPECT_EQ(s.texts("Shapes, Sizes, Graph").size(), 2u) << "back at the menu";
}

TEST(Shapes, EqualAreaPairsSayWhetherTheAreasMatch) {
    // Indices of the pairs whose two shapes have equal areas; the loop checks every pair, so
    // adding a pair means updating this set.
    const std::set<size_t> same = {0, 1, 2, 6, 7, 11, 15};
    for (size_t i = 0; i < nb::equal_area_pairs.size(); ++i) {
        const auto& p = nb::equal_area_pairs[i];
        // A pair counts as equal when a times b matches d times e.
        EXPECT_EQ(p.a * p.b == p.d * p.e, same.contains(i)) << i;
    }
}

// Each pair answered with two keys: "y" then "n" is right at the first
// try or the second, and a second-try answer counts fully (a good round
// lowers the level it raised); an uppercase "Y" is wrong, so only the
// second try's "y" can be right, and only for equal areas.
TEST(Shapes, EqualAreasCountSecondTriesAndTakeUppercaseAsWrong) {
    const struct {
        const char* keys;
        bool all_right;
    } rows[] = {{"y n", true}, {"Y y", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.keys);
        // Every pair gets the row's same two keys, starting from a stored level of 5.
        const Scenario s = run_driven(answering("6 4", {equal_areas_marker}, [&](auto&, int) { return r.keys; }),
                                      with_levels({{shapes, 5}}));
        const size_t retries = s.texts("Look closely and try again.").size();
        const size_t yes = s.texts(" YES,    * Correct ! *").size(), no = s.texts("* Correct ! * they do not.").size();
        // The second tally field counts right answers and the third counts attempts, four pairs
        // per round.
        EXPECT_EQ(tally(s, shapes)[1], yes + no);
        EXPECT_EQ(tally(s, shapes)[2], 4);
        if (r.all_right) {
            EXPECT_EQ(yes + no, 4u);
            EXPECT_EQ(retries, no) << "the pairs of different areas took the second try";
            EXPECT_EQ(tally(s, shapes)[0], 5);
        } else {
            // With "Y y" every first try is wrong, so each of the four pairs asks again.
            EXPECT_EQ(retries, 4u);
            EXPECT_EQ(no, 0u);
        }
    }
}

}  // namespace
