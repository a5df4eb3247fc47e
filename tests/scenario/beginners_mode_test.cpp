// Beginner's mode chosen at sign-in.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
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

}  // namespace
