// The Fractions & Decimals menu's fraction items, run whole.
#include <gtest/gtest.h>

#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::to_main_menu;
using namespace testing_support::menu_drivers;

// The fractions lessons' grid on VGA.
constexpr int64_t U = 639 / 12, u = 479 / 24;

// The number written at (x, y) after event `from`.
int number_at(const std::vector<Event>& trace, int from, int64_t x, int64_t y) {
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i)
        if (trace[i].number("x") == x && trace[i].number("y") == y && trace[i].number("colour") != 0)
            return std::stoi(trace[i].text("s"));
    return -1;
}

std::string sum_answer(const std::vector<Event>& trace, int from) {
    const bool adding = trace[static_cast<size_t>(from)].text("s") == "Add Fractions";
    const int a = number_at(trace, from, 2 * U, 10 * u + u / 2), b = number_at(trace, from, 6 * U, 10 * u + u / 2);
    return "text:" + std::to_string(adding ? a + b : a - b) + " Enter";
}

std::string equal_answer(const std::vector<Event>& trace, int from) {
    const int top = 8 * u + u / 2, bottom = 11 * u;
    const int lt = number_at(trace, from, 5 * U, top), lb = number_at(trace, from, 5 * U, bottom);
    const int rt = number_at(trace, from, 7 * U, top), rb = number_at(trace, from, 7 * U, bottom);
    return lt * rb == lb * rt ? "y" : "n";
}

TEST(Fractions, ItemsScoreTheFractionsCategory) {
    const struct {
        const char* item;
        uint16_t level;
        std::vector<std::string> markers;
        std::function<std::string(const std::vector<Event>&, int)> answer;
        Tally after;
    } rows[] = {
        {"2", 4, {"Add Fractions", "Subtract Fractions"}, sum_answer, {5, 4, 4}},
        {"2", 6, {"Add Fractions", "Subtract Fractions"}, sum_answer, {7, 4, 4}},
        {"3", 7, {"Equal Fractions?"}, equal_answer, {8, 4, 4}},
        {"3", 8, {"Equal Fractions?"}, equal_answer, {9, 4, 4}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "item " << r.item << " level " << r.level);
        const Scenario s = run_driven(answering(std::string("5 ") + r.item, r.markers, r.answer),
                                      with_levels({{9, r.level}}));
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(tally(s, 9), r.after);
        EXPECT_EQ(s.texts("Equal Fractions").size(), r.level == 7 ? 10u : 0u) << "the demonstration at 7 only";
    }
}

TEST(Fractions, AdviceBelowTheItemsLevelsAndPracticeAboveSix) {
    const Scenario advice = run_scenario(std::string(to_main_menu) + "5 2 Space 3 Space", with_levels({{9, 3}}));
    EXPECT_EQ(advice.texts("It would be better to").size(), 2u);
    EXPECT_EQ(tally(advice, 9), (Tally{3, 0, 0}));

    std::string keys = std::string(to_main_menu) + "5 2 Space";
    for (int i = 0; i < 4; ++i) keys += " x Enter x Enter Space";
    const Scenario practice = run_scenario(keys, with_levels({{9, 8}}));
    EXPECT_EQ(practice.texts("the highest level").size(), 1u);
    EXPECT_GE(practice.texts("Please try again.").size(), 1u);
    EXPECT_EQ(tally(practice, 9), (Tally{8, 0, 0})) << "not scored";
}

TEST(Fractions, ComparingShowsThePicturesAfterAWrongKey) {
    std::string keys = std::string(to_main_menu) + "5 3";
    for (int i = 0; i < 4; ++i) keys += " x Space";
    const Scenario s = run_scenario(keys, with_levels({{9, 9}}));
    EXPECT_EQ(s.texts("Comparing Fractions").size(), 4u);
    EXPECT_EQ(s.texts("(Is the point toward the smaller fraction?)").size(), 4u);
    EXPECT_EQ(tally(s, 9), (Tally{9, 0, 4}));
}

// A pupil who answers each activity's question once: cuts circles into 4
// and shades 1, asks for 1/6, and names every fraction 0 over 0.
std::optional<std::string> beginner(const std::vector<Event>& trace, std::shared_ptr<size_t> seen) {
    static const std::vector<std::pair<std::string, std::string>> answers = {
        {"to cut it into ?", "text:4 Enter"},
        {"shall we shade ?", "text:1 Enter"},
        {"you want to see.", "text:6 Enter text:1 Enter"},
        {"for this fraction.", "text:0 Enter text:0 Enter"},
        {"What is the bottom number?", "text:0 Enter text:0 Enter"},
    };
    for (size_t i = *seen; i < trace.size(); ++i) {
        for (const auto& [prompt, keys] : answers) {
            if (trace[i].text("s") != prompt) continue;
            *seen = i + 1;
            return keys;
        }
    }
    *seen = trace.size();
    if (last_text(trace, "(Press a number.)") > last_text(trace, "Naming Fractions") &&
        last_text(trace, "Naming Fractions") > 0 && last_text(trace, "one eighth") > last_text(trace, "Naming Fractions"))
        return std::nullopt;
    return "Space";
}

TEST(Fractions, ALevelOnePupilSeesTheWholeSequenceAndNamesTheFractions) {
    auto started = std::make_shared<bool>(false);
    auto seen = std::make_shared<size_t>(0);
    const Scenario s = run_driven(
        [=](const std::vector<Event>& trace) -> std::optional<std::string> {
            if (!*started) {
                *started = true;
                return std::string(to_main_menu) + "5 1";
            }
            return beginner(trace, seen);
        },
        with_levels({{9, 1}}));
    EXPECT_EQ(s.texts("Do you want to see").size(), 0u) << "level 1 is not asked";
    EXPECT_EQ(s.texts("one eighth").size(), 2u) << "the sequence, and again after the weak round";
    EXPECT_EQ(s.texts("4 out of 4 pieces").size(), 0u);
    EXPECT_EQ(s.texts("1 out of 4 pieces").size(), 8u);
    EXPECT_EQ(s.texts("Fraction Families").size(), 8u);
    EXPECT_EQ(s.texts("Naming Fractions").size(), 4u);
    size_t shown = 0;
    for (const auto& e : s.of("text")) shown += e.text("s").ends_with(" parts are shaded,");
    EXPECT_EQ(shown, 4u) << "each missed top number is shown";
    EXPECT_EQ(tally(s, 9), (Tally{2, 0, 4})) << "one level up before the naming round";
}

}  // namespace
