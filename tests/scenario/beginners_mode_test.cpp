// SPDX-License-Identifier: GPL-3.0-or-later
// Beginner's mode chosen at sign-in.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/menu_drivers.h"
#include "support/pupil.h"
#include "support/scenario.h"

namespace {

using testing_support::beginners_mode_plan;
using testing_support::blank_pupil;
using testing_support::Event;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;

ScenarioOptions at_step(uint16_t step) {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::pupil_records({{"Ann", "Lee"}}, step);
    return o;
}

uint16_t step_left(const Scenario& s) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(s.records_file.value(), nb::image_bytes), records);
    return records[0].beginner_step;
}

// The first lesson banner drawn after the mode was chosen.
std::string first_lesson(const Scenario& s) {
    for (const Event& e : s.of("text"))
        for (const char* title : {"Number Patterns", "Place Value", "Powers of Ten", "Add Numbers", "Rounding Off Numbers",
                                  "Bigger Numbers"})
            if (e.text("s") == title) return title;
    return "";
}

TEST(BeginnersMode, EachStepStartsAtItsFirstActivity) {
    const struct {
        uint16_t step;
        const char* first;
    } rows[] = {{1, "Number Patterns"}, {3, "Place Value"}, {4, "Number Patterns"}};
    for (const auto& r : rows) {
        const Scenario s = run_scenario("x y 1", at_step(r.step));
        EXPECT_EQ(first_lesson(s), r.first) << r.step;
        EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 0u) << r.step;
    }
}

// Esc at a prompt leaves for the main menu; the step is repeated next time.
TEST(BeginnersMode, EscInTheMiddleKeepsTheStep) {
    const Scenario s = run_scenario("x y 1 text:5 Enter Space Esc", at_step(2));
    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 1u);
    EXPECT_EQ(step_left(s), 2);
}

TEST(BeginnersMode, AStepOutsideOneToSevenEntersTheMainMenu) {
    const Scenario s = run_scenario("x y 1", at_step(0));
    EXPECT_EQ(s.texts("Choose (1) Beginner's Mode").size(), 1u);
    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 1u);
    EXPECT_EQ(step_left(s), 0);
}

// A new pupil who never gets an answer right goes through every step and
// every follow-up of a weak round; only the rounds the steps score count.
TEST(BeginnersMode, ANewPupilGoesFromSignInThroughAllSevenSteps) {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::delivered_records();
    o.clock_start_s = 36000;
    const Scenario s = run_driven(blank_pupil(beginners_mode_plan()), o);

    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 1u);
    EXPECT_EQ(step_left(s), 8);
    EXPECT_EQ(s.last().text("reason"), "exit");

    // Right answers and attempts by category (level 1 throughout, but the
    // fractions lesson raises its own level once). Blanks read as 0, the
    // answer to two of the subtractions.
    const struct {
        int category;
        uint16_t level, correct, attempted;
    } tallies[] = {
        {0, 1, 0, 8},    // number patterns, steps 1 and 4
        {1, 1, 0, 12},   // powers of ten, steps 2 and 4; place value, step 3 (not step 1)
        {2, 1, 0, 16},   // addition, steps 1, 2, 3, 5 (not the drills after story rounds)
        {3, 1, 2, 12},   // subtraction, steps 2, 3, 5
        {4, 1, 0, 16},   // rounding off, steps 3, 4, 5; estimating, step 7
        {5, 1, 0, 12},   // enough money, steps 5 and 6; story problems, step 7
        {6, 1, 0, 4},    // multiplication, step 6
        {7, 1, 0, 8},    // bigger additions, steps 6 and 7
        {8, 1, 0, 0},  {9, 2, 0, 4}, {10, 1, 0, 0}, {11, 1, 0, 0},
        {12, 1, 0, 8},   // bigger subtractions, steps 6 and 7
        {13, 1, 0, 0},
    };
    for (const auto& t : tallies)
        EXPECT_EQ(testing_support::menu_drivers::tally(s, t.category),
                  (testing_support::menu_drivers::Tally{t.level, t.correct, t.attempted}))
            << t.category;

    // The extra practice after weak rounds.
    EXPECT_EQ(s.texts("Add Numbers").size(), 7u);  // four scored drills, three after the story rounds
    EXPECT_EQ(s.texts("to count by:").size(), 6u);  // the hundred chart
    EXPECT_EQ(s.texts("just press its number.").size(), 1u);  // times tables after multiplication
    EXPECT_EQ(s.texts("powers of ten demonstrated?").size(), 1u);
}

}  // namespace
