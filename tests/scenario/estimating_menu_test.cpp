// The Estimating menu's rounding item, run whole on the headless host.
#include <gtest/gtest.h>

#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_driven;
using testing_support::Scenario;
using namespace testing_support::menu_drivers;

constexpr int64_t U = 639 / 10, u = 479 / 10;

// The number shown, rounded as the prompt asks.
std::string rounded(const std::vector<Event>& trace, int from) {
    const int unit = trace[static_cast<size_t>(from)].text("s") == "Round to the nearest 100 :" ? 100 : 10;
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i) {
        if (trace[i].number("x") != 3 * U + U / 3 || trace[i].number("y") != 5 * u) continue;
        const int shown = std::stoi(trace[i].text("s"));
        return "text:" + std::to_string(unit == 10 ? (shown + 5) / 10 * 10 : shown / 100 * 100) + " Enter";
    }
    return "Enter";
}

TEST(RoundingOff, LevelsChooseTheDemonstrationAndTheUnit) {
    const struct {
        uint16_t level;
        bool demonstration;
        const char* prompt;
        uint16_t after;
    } rows[] = {{1, true, "Round to the nearest 10 :", 2},
                {0, true, "Round to the nearest 10 :", 1},
                {2, false, "Round to the nearest 10 :", 3},
                {3, false, "Round to the nearest 100 :", 4},
                {9, false, "Round to the nearest 100 :", 10}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        const Scenario s = run_driven(answering("3 1", {"Round to the nearest 10 :", "Round to the nearest 100 :"}, rounded),
                                      with_levels({{4, r.level}}));
        EXPECT_EQ(s.texts("Sometimes, it is useful to know").size(), r.demonstration ? 1u : 0u);
        EXPECT_EQ(s.texts(r.prompt).size(), 4u);
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(tally(s, 4), (Tally{r.after, 4, 4}));
    }
}

TEST(RoundingOff, TwoMissesShowTheAnswerAndAWeakRoundTheDemonstration) {
    const Scenario s = run_driven(answering("3 1", {"Round to the nearest 10 :"},
                                            [](const std::vector<Event>&, int) { return "Enter text:1 Enter"; }),
                                  with_levels({{4, 2}}));
    EXPECT_EQ(s.texts("Please try again.").size(), 4u);
    EXPECT_EQ(s.texts("is close to").size(), 4u);
    EXPECT_EQ(s.texts("Sometimes, it is useful to know").size(), 1u) << "after the weak round";
    EXPECT_EQ(tally(s, 4), (Tally{2, 0, 4}));
}

}  // namespace
