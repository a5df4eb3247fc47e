// SPDX-License-Identifier: GPL-3.0-or-later
// The Counting Patterns menu's items, and the counting follow-ups of the
// arithmetic menu, run whole on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;
using testing_support::to_main_menu;
using namespace testing_support::menu_drivers;

// VGA: the lessons' units.
constexpr int64_t U = 639 / 10, u = 479 / 10;

TEST(CountingNumbers, ARightRoundRaisesTheLevelAndAWeakOneCountsOnTheChart) {
    // The answers 10, 14, 18 and 22 are all right. The level rises from 1 to 2, each right answer
    // plays one {1020, 40} tone, and no counting practice follows.
    const Scenario right = run_scenario(std::string(to_main_menu) + "1 1 text:10 Enter text:14 Enter text:18 Enter text:22 Enter");
    EXPECT_EQ(tally(right, 0), (Tally{2, 4, 4}));
    EXPECT_EQ(count_tones(right, {1020, 40}), 4u);
    EXPECT_EQ(right.texts("Let's count by 5's.").size(), 0u);
    // The leap: nine hops rising from 500 Hz and nine falling back to it.
    EXPECT_EQ(count_tones(right, {500, 30}), 8u);
    EXPECT_EQ(count_tones(right, {660, 30}), 8u);

    std::string misses;
    // Each problem is missed twice and then dismissed with Space. The trailing "Space x" leaves
    // the practice.
    for (int i = 0; i < 4; ++i) misses += " text:1 Enter text:1 Enter Space";
    // with_levels starts category 0 at level 3. A round of 0 of 4 leaves it at 3 and only adds the
    // attempts.
    const Scenario weak = run_scenario(std::string(to_main_menu) + "1 1" + misses + " Space x", with_levels({{0, 3}}));
    EXPECT_EQ(tally(weak, 0), (Tally{3, 0, 4}));
    EXPECT_EQ(weak.texts("Please try again.").size(), 4u);
    EXPECT_EQ(weak.texts("Look at the pattern.").size(), 4u);
    // Level 3's patterns count by 10; the practice by the next step, 11.
    EXPECT_EQ(weak.texts("Let's count by 11's.").size(), 1u);
    // Index of the last "Counting Practice" line. Every event before it is searched for the
    // pattern's answer.
    const int practice = last_text(weak.events, "Counting Practice");
    ASSERT_GE(practice, 0);
    // 110, the last pattern's answer, is in no other pattern.
    for (int i = 0; i < practice; ++i)
        EXPECT_NE(weak.events[static_cast<size_t>(i)].text("s"), "110") << "the answer itself is never shown";
    EXPECT_EQ(count_tones(weak, {880, 40}), 11u) << "the row of eleven multiples";
    // Worked example: the multiples of 11 from 11 to 99 are 11, 22, …, 99, which is nine tones.
    EXPECT_EQ(count_tones(weak, {880, 80}), 9u) << "11 to 99 on the chart";
}

TEST(HundredChart, OnlyStepsFrom1To20AreCountedAndEscEnds) {
    // Refused entries: 0, 21, "ab" and an empty entry. Then a step of 7 and, after Space, a step
    // of 20.
    const Scenario s = run_scenario(std::string(to_main_menu) +
                                    "1 2 text:0 Enter text:21 Enter text:ab Enter Enter text:7 Enter Space text:20 Enter "
                                    "Esc");
    EXPECT_EQ(count_tones(s, {380, 60}), 4u) << "0, 21, letters and nothing are refused";
    // 7 × 14 = 98 gives fourteen tones, then 20, 40, 60, 80 and 100 give five more.
    EXPECT_EQ(count_tones(s, {880, 80}), 14u + 5u) << "by 7 up to 98, then by 20";
    EXPECT_EQ(s.texts("( 1 - 20 )").size(), 2u) << "any key but Esc counts again";
    EXPECT_EQ(tally(s, 0), (Tally{1, 0, 0})) << "not scored";
    EXPECT_EQ(s.texts("(Press a number.)").size(), 2u) << "back in the menu";
}

// Place value: a pupil who reads the digits off the screen.
std::string place_values(const std::vector<Event>& trace, int from) {
    // Digits are read on line y = 8u (u = 47, so y = 376) and answered right to left: x = 4U, 3U,
    // then 2U, with U = 63. A column with no digit is answered 0.
    const auto d = digits_after(trace, from, 8 * u);
    const auto at = [&](int64_t x) { return d.count(x) ? std::to_string(d.at(x)) : std::string("0"); };
    return "text:" + at(4 * U) + " Enter text:" + at(3 * U) + " Enter text:" + at(2 * U) + " Enter";
}

TEST(PlaceValue, TheDemonstrationComesFirstAndAGoodRoundKeepsTheLevel) {
    const Scenario s = run_driven(answering("1 3", {"What are the place values?"}, place_values));
    EXPECT_EQ(s.texts("Nine is all that will").size(), 1u) << "level 1 sees the demonstration";
    EXPECT_EQ(s.texts("1 0 = 1 ten + 0 ones").size(), 1u);
    EXPECT_EQ(count_tones(s, {1440, 60}), 1u);
    EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
    // A 100% round here leaves place value at level 1, unlike counting, where the same score
    // raises it.
    EXPECT_EQ(tally(s, 1), (Tally{1, 4, 4})) << "the level stays where it was";
}

TEST(PlaceValue, AWrongTensDigitEndsTheProblemAndAWeakRoundShowsTheDemonstration) {
    // Level 2 is offered the demonstration; n declines it.
    const Scenario s = run_driven(answering("1 3 n", {"What are the place values?"}, [](const std::vector<Event>& trace, int from) {
        const auto d = digits_after(trace, from, 8 * u);
        // The first answer is right and the second is one off, mod 10. The expectations show that
        // this ends each problem before a third entry is asked.
        return "text:" + std::to_string(d.at(4 * U)) + " Enter text:" + std::to_string((d.at(3 * U) + 1) % 10) + " Enter";
    }), with_levels({{1, 2}}));
    EXPECT_EQ(s.texts("Would you like to see the").size(), 1u);
    EXPECT_EQ(s.texts("Hundreds =").size(), 0u) << "the hundreds row is never asked";
    size_t explained = 0;
    for (const auto& e : s.of("text")) explained += e.text("s").starts_with("Tens column = ");
    EXPECT_EQ(explained, 4u);
    EXPECT_EQ(s.texts("Nine is all that will").size(), 1u) << "the demonstration after the weak round";
    EXPECT_EQ(tally(s, 1), (Tally{2, 0, 4}));
}

// Powers of ten: a pupil who reads the number and answers.
std::string times_ten(const std::vector<Event>& trace, int from) {
    // The number is read after the last "Powers of Ten" title, at y = 8u - u/4 = 365. Places 2, 1
    // and 0 sit at x = 3U, 4U and 5U. A blank place counts as 0, so a 4 at 4U and a 7 at 5U read
    // as 47.
    const auto d = digits_after(trace, last_text(trace, "Powers of Ten"), 8 * u - u / 4);
    int number = 0;
    for (int place = 2; place >= 0; --place) number = number * 10 + (d.count((5 - place) * U) ? d.at((5 - place) * U) : 0);
    // The prompt at `from` decides whether to answer the number divided by 10 or multiplied by 10.
    const bool divide = trace[static_cast<size_t>(from)].text("s") == "Divide by 10";
    return "text:" + std::to_string(divide ? number / 10 : number * 10) + " Enter";
}

TEST(PowersOfTen, LevelsRiseToThreeAndNoFurther) {
    const struct {
        uint16_t level;
        const char* keys;  // the demonstration at level 1, the offer above
        Tally after;
        size_t divisions;
    } rows[] = {
        {1, "1 4 5 Enter Space", {2, 4, 4}, 0},
        {2, "1 4 n", {3, 4, 4}, 1},
        {3, "1 4 n", {3, 4, 4}, 1},
        {9, "1 4 n", {3, 4, 4}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        const Scenario s = run_driven(answering(r.keys, {"Multiply by 10", "Divide by 10"}, times_ten),
                                      with_levels({{1, r.level}}));
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(s.texts("Divide by 10").size(), r.divisions);
        EXPECT_EQ(tally(s, 1), r.after);
    }
}

TEST(PowersOfTen, TheDigitMovesBetweenTheColumnsAndNoFurther) {
    // Whole form: 0 and 10 are refused; / at the ones column does nothing.
    const Scenario whole = run_scenario(std::string(to_main_menu) + "1 4 text:0 Enter text:10 Enter text:3 Enter / * * * * / Space",
                                        with_levels({{1, 1}}));
    EXPECT_EQ(count_tones(whole, {380, 60}), 2u);
    EXPECT_EQ(whole.texts("= 3 X 10").size(), 1u);
    EXPECT_EQ(whole.texts("= 300 X 10").size(), 1u);
    EXPECT_EQ(whole.texts("= 3000 X 10").size(), 0u) << "the thousands column is the last";
    EXPECT_EQ(whole.texts("Just take off a zero to divide 3000 by 10").size(), 1u);

    // Decimal form: 5 goes to .5, .05 and .005 with zeros between.
    const Scenario decimal = run_scenario(std::string(to_main_menu) + "1 6 text:5 Enter / / / / snap:x Space 7");
    std::vector<std::pair<int64_t, std::string>> drawn;
    // Only digits drawn at y = 8u in a non-zero colour in the triplex font are kept. The last
    // three draws are one move: 5 lands at 8U, with zeros at 7U and 6U.
    for (const auto& e : decimal.of("text"))
        if (e.number("y") == 8 * u && e.number("colour") != 0 && e.text("font") == "triplex")
            drawn.emplace_back(e.number("x"), e.text("s"));
    ASSERT_GE(drawn.size(), 3u);
    const std::vector<std::pair<int64_t, std::string>> last_move(drawn.end() - 3, drawn.end());
    EXPECT_EQ(last_move, (std::vector<std::pair<int64_t, std::string>>{{8 * U, "5"}, {7 * U, "0"}, {6 * U, "0"}}));
    // Four moves were made here. The exit hint needs six.
    EXPECT_EQ(decimal.texts("(Press space-bar to exit)").size(), 0u) << "only after the sixth move";
}

// Weak arithmetic rounds are followed by counting and the times tables;
// division below level 3 starts with division by blocks.
TEST(ArithmeticFollowUps, WeakRoundsCountOnTheChart) {
    const struct {
        const char* item;
        bool blocks, patterns, times_tables;
    } rows[] = {{"1", false, true, false}, {"3", false, false, true}, {"4", true, true, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        // After the arithmetic round of blank answers, the rows decide which follow-ups get keys:
        // division by blocks first (item 4), then patterns, then the hundred chart. The chart
        // appears in every row.
        std::string keys = std::string(to_main_menu) + "2 " + r.item;
        if (r.blocks)
            for (int i = 0; i < 4; ++i) keys += " text:99 Enter text:99 Enter Space";
        for (int i = 0; i < 4; ++i) keys += " 0 Enter 0 Enter Space";
        if (r.patterns)
            for (int i = 0; i < 4; ++i) keys += " text:1 Enter text:1 Enter Space";
        keys += " text:5 Enter Esc";
        // The second Esc is added only when the times tables follow, so that they are left as
        // well.
        if (r.times_tables) keys += " Esc";
        const Scenario s = run_scenario(keys + " 7");
        EXPECT_EQ(s.texts("Dividing Numbers").size(), r.blocks ? 4u : 0u);
        EXPECT_EQ(s.texts("Look at the pattern.").size(), r.patterns ? 4u : 0u);
        EXPECT_EQ(s.texts("( 1 - 20 )").size(), 1u);
        EXPECT_EQ(s.texts("Times Tables").size(), r.times_tables ? 1u : 0u);
        EXPECT_EQ(s.texts("(Press a number.)").size(), 2u) << "back in the menu";
    }
}

}  // namespace
