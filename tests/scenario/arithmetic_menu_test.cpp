// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic menu's bigger-numbers items and the times tables, run
// whole on the headless host.
#include <gtest/gtest.h>

#include "lessons/arithmetic/bigger_numbers.h"
#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::to_main_menu;
using namespace testing_support::menu_drivers;

// VGA: the bigger-numbers grid.
constexpr int64_t U = 639 / 12, u = 479 / 7;

// The problem as the pupil sees it: the rows of digits over the line.
nb::BigProblem problem_on_screen(const std::vector<Event>& trace, int from, int16_t operation) {
    nb::BigProblem p{operation, 0, 2, {}, {}, {}};
    // Reads the digits drawn after event `from` on three lines: y = 2u, 3u and 4u, where u = 479 /
    // 7 = 68, giving 136, 204 and 272. The result maps each digit's x position to the digit.
    std::array<std::map<int64_t, int>, 3> rows = {digits_after(trace, from, 2 * u), digits_after(trace, from, 3 * u),
                                                  digits_after(trace, from, 4 * u)};
    // A third row exists only when digits appear on the top line. The digit count is taken from
    // the bottom line.
    if (!rows[0].empty()) p.rows = 3;
    p.digits = static_cast<int16_t>(rows[2].size());
    // Slot k takes the digit drawn at x = (k + 2) * U, where U = 53: x = 106, 159, 212, 265 and
    // 318. A column with no digit keeps its zero.
    auto fill = [&](std::array<int16_t, 5>& out, const std::map<int64_t, int>& digits) {
        for (int k = 0; k < 5; ++k)
            if (digits.count((k + 2) * U)) out[static_cast<size_t>(k)] = static_cast<int16_t>(digits.at((k + 2) * U));
    };
    fill(p.a, rows[0]);
    fill(p.b, rows[1]);
    fill(p.c, rows[2]);
    return p;
}

// A pupil who fills in every box right.
Answer fills_in(int16_t operation) {
    return [operation](const std::vector<Event>& trace, int from) {
        std::string keys;
        // work_out solves the problem read off the screen. Each column's expected digit is typed,
        // followed by Enter.
        for (const auto& column : nb::work_out(problem_on_screen(trace, from, operation)))
            keys += "text:" + std::to_string(column.expected) + " Enter ";
        return keys;
    };
}

TEST(BiggerNumbers, RightRoundsAtEveryLevelRaiseTheLevel) {
    const struct {
        int category;
        const char* item;
        int16_t operation;
        uint16_t level;
        Tally after;
        bool pencil;
    } rows[] = {
        {7, "5", nb::big_addition, 1, {2, 4, 4}, false},  {7, "5", nb::big_addition, 2, {3, 4, 4}, false},
        {7, "5", nb::big_addition, 4, {5, 4, 4}, true},   {12, "6", nb::big_subtraction, 1, {2, 4, 4}, true},
        {12, "6", nb::big_subtraction, 3, {3, 4, 4}, true}, {12, "6", nb::big_subtraction, 9, {3, 4, 4}, true},
        {12, "6", nb::big_subtraction, 0, {2, 4, 4}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "item " << r.item << " level " << r.level);
        const std::string title = r.operation == nb::big_addition ? "Add Bigger Numbers" : "Subtract Big Numbers";
        const Scenario s = run_driven(answering(std::string("2 ") + r.item, {title}, fills_in(r.operation)),
                                      with_levels({{r.category, r.level}}));
        EXPECT_EQ(s.texts("* Very Good ! *").size(), 4u);
        EXPECT_EQ(s.texts("* Excellent ! *").size(), 1u);
        EXPECT_EQ(s.texts("Pencil and Paper").empty(), !r.pencil);
        EXPECT_EQ(tally(s, r.category), r.after);
    }
}

TEST(BiggerNumbers, TwoDigitsAreRefusedAndAMissedColumnIsShownAndNotCounted) {
    // Level 1 additions: the first box gets "12" (refused), then two
    // misses; the rest of the problem and the round are answered right.
    auto first = std::make_shared<bool>(true);
    // `first` is shared through a shared_ptr, so the flag stays cleared for every later problem
    // even if the answer callback is copied.
    const Scenario s = run_driven(answering("2 5", {"Add Bigger Numbers"}, [first](const std::vector<Event>& trace, int from) {
        const auto work = nb::work_out(problem_on_screen(trace, from, nb::big_addition));
        std::string keys;
        for (const auto& column : work) {
            if (*first) {
                *first = false;
                // expected + 1 mod 10 always differs from the expected digit, so both tries are
                // wrong. For example, an expected 9 is answered with 0.
                const int wrong = (column.expected + 1) % 10;
                keys += "text:12 text:" + std::to_string(wrong) + " Enter text:" + std::to_string(wrong) + " Enter ";
                continue;
            }
            keys += "text:" + std::to_string(column.expected) + " Enter ";
        }
        return keys;
    }));
    // "12" is refused with a notice. The two misses give one tone and one retry prompt before the
    // lesson moves on. Three right problems still raise the level from 1 to 2.
    EXPECT_EQ(s.texts("Enter one digit only!").size(), 1u);
    EXPECT_EQ(count_tones(s, {187, 80}), 1u);
    EXPECT_EQ(s.texts("Please try again.").size(), 1u);
    EXPECT_EQ(s.texts("Let's continue...").size(), 1u);
    EXPECT_EQ(s.texts("* Very Good ! *").size(), 3u);
    EXPECT_EQ(s.texts("* Excellent ! *").size(), 0u);
    EXPECT_EQ(tally(s, 7), (Tally{2, 3, 4}));
}

TEST(BiggerNumbers, AWeakRoundIsFollowedByThePlaceValueRound) {
    const Scenario s = run_driven(answering("2 6", {"Subtract Big Numbers"}, [](const std::vector<Event>& trace, int from) {
        std::string keys;
        for (const auto& column : nb::work_out(problem_on_screen(trace, from, nb::big_subtraction))) {
            // Every column is answered wrong twice, so no problem is right. That gives 0%, and
            // four place-value problems follow.
            const std::string wrong = "text:" + std::to_string((column.expected + 1) % 10) + " Enter ";
            keys += wrong + wrong;
        }
        return keys;
    }));
    EXPECT_EQ(s.texts("0 out of 4 correct this time = 0%").size(), 1u);
    EXPECT_EQ(s.texts("What are the place values?").size(), 4u);
    EXPECT_EQ(tally(s, 12), (Tally{1, 0, 4}));
}

TEST(TimesTables, TheHighlightStopsAtTheEndsAndDigits3To9Practise) {
    std::string keys = std::string(to_main_menu) + "1 5";
    // More Right presses than there are tables, to check that the highlight stops at table 12.
    for (int i = 0; i < 13; ++i) keys += " Right";
    keys += " snap:x";
    for (int i = 0; i < 13; ++i) keys += " K";
    keys += " 1 2 0 M 3";
    // Two rounds of misses: first four problems that show "Dividing Numbers", then four that show
    // "Number Patterns", as the counts below expect.
    for (int i = 0; i < 4; ++i) keys += " text:99 Enter text:99 Enter Space";
    for (int i = 0; i < 4; ++i) keys += " text:1 Enter text:1 Enter Space";
    keys += " Esc";
    const Scenario s = run_scenario(keys);
    EXPECT_EQ(s.texts("11 X 12 = ").size(), 1u) << "the last table is 12";
    EXPECT_EQ(s.texts("11 X 13 = ").size(), 0u);
    EXPECT_EQ(s.texts("11 X 2 = ").size(), 1u) << "only on the way down: the first table is 1";
    EXPECT_EQ(s.texts("11 X 3 = ").size(), 3u) << "on the way up and down, and by M";
    EXPECT_EQ(s.texts("Dividing Numbers").size(), 4u);
    EXPECT_EQ(s.texts("Number Patterns").size(), 4u);
    EXPECT_EQ(s.texts("Times Tables").size(), 2u) << "the screen again after practice";
    EXPECT_EQ(s.texts("(Press a number.)").size(), 2u) << "Esc leaves for the menu";
    // Category 6 stays at its starting {1, 0, 0}, because practice from the times tables is not
    // scored.
    EXPECT_EQ(tally(s, 6), (Tally{1, 0, 0})) << "nothing is scored";
}

}  // namespace
