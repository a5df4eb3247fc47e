// SPDX-License-Identifier: GPL-3.0-or-later
// The Estimating menu's items, run whole on the headless host.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using namespace testing_support::menu_drivers;

constexpr int64_t U = 639 / 10, u = 479 / 10;

// The number shown, rounded as the prompt asks.
std::string rounded(const std::vector<Event>& trace, int from) {
    // The event at `from` is the prompt the driver matched, and its text picks the unit. Any
    // prompt other than the hundreds one falls to 10.
    const int unit = trace[static_cast<size_t>(from)].text("s") == "Round to the nearest 100 :" ? 100 : 10;
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i) {
        // Only text drawn at x = 3*63 + 63/3 = 210, y = 5*47 = 235 is taken as the number to
        // round. Anything else drawn after the prompt is skipped.
        if (trace[i].number("x") != 3 * U + U / 3 || trace[i].number("y") != 5 * u) continue;
        const int shown = std::stoi(trace[i].text("s"));
        // Tens round half up by adding 5 first, so 47 gives (47+5)/10*10 = 50. Hundreds are
        // truncated, so 251 gives 200. The answer is typed as text and confirmed with Enter.
        return "text:" + std::to_string(unit == 10 ? (shown + 5) / 10 * 10 : shown / 100 * 100) + " Enter";
    }
    // With no number at that spot, the driver presses Enter alone, an empty answer.
    return "Enter";
}

// Each row starts category 4 at a level and answers all four problems right. Levels 0 and 1 get
// the demonstration, levels from 3 get the hundreds prompt, and a full round raises the tally's
// first field by one.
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
        // Menu keys 3 then 1 open the item. The driver answers at either prompt with `rounded`.
        const Scenario s = run_driven(answering("3 1", {"Round to the nearest 10 :", "Round to the nearest 100 :"}, rounded),
                                      with_levels({{4, r.level}}));
        EXPECT_EQ(s.texts("Sometimes, it is useful to know").size(), r.demonstration ? 1u : 0u);
        // Four problems make a round, so the prompt is drawn four times.
        EXPECT_EQ(s.texts(r.prompt).size(), 4u);
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(tally(s, 4), (Tally{r.after, 4, 4}));
    }
}

// Each problem gets an empty Enter, then 1. The test expects both to count as misses: every
// problem says to try again and shows the answer, and the 0-of-4 round at level 2 brings the
// demonstration.
TEST(RoundingOff, TwoMissesShowTheAnswerAndAWeakRoundTheDemonstration) {
    const Scenario s = run_driven(answering("3 1", {"Round to the nearest 10 :"},
                                            [](const std::vector<Event>&, int) { return "Enter text:1 Enter"; }),
                                  with_levels({{4, 2}}));
    EXPECT_EQ(s.texts("Please try again.").size(), 4u);
    EXPECT_EQ(s.texts("is close to").size(), 4u);
    EXPECT_EQ(s.texts("Sometimes, it is useful to know").size(), 1u) << "after the weak round";
    EXPECT_EQ(tally(s, 4), (Tally{2, 0, 4}));
}

// The exact result, read off the screen: numbers right-aligned at 4 units
// of max_x/12, rows of max_y/9; the title names the operation.
std::string exact_total(const std::vector<Event>& trace, int from) {
    // The marker's text is the title, which picks the operation. Any title but subtraction or
    // multiply adds.
    const std::string title = trace[static_cast<size_t>(from)].text("s");
    std::vector<double> numbers;
    // Rows are read bottom-up, 4 then 3 then 2, at x = 4*53 = 212 and y = row*53, skipping text in
    // colour 0.
    for (int64_t row : {4, 3, 2})
        for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i)
            if (trace[i].number("x") == 4 * (639 / 12) && trace[i].number("y") == row * (479 / 9) &&
                trace[i].number("colour") != 0)
                numbers.push_back(std::stod(trace[i].text("s")));
    // The fold needs at least one number read. For subtraction each later number has the total so
    // far taken from it: row 4 = 20 and row 3 = 75 give 75 - 20 = 55.
    double total = numbers[0];
    for (size_t i = 1; i < numbers.size(); ++i) {
        if (title == "Estimate - Subtraction") total = numbers[i] - total;
        else if (title == "Estimate - Multiply") total *= numbers[i];
        else total += numbers[i];
    }
    char text[32];
    // The result always has two decimals, so 55 is typed as 55.00.
    std::snprintf(text, sizeof text, "%.2f", total);
    return std::string("text:") + text + " Enter";
}

// The part of the round number the shown one is close to.
std::string part_of_round(const std::vector<Event>& trace, int from) {
    // Looks from the marker for the first line holding " of " and ending in "=" followed by five
    // spaces.
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i) {
        const std::string s = trace[i].text("s");
        const auto of = s.find(" of ");
        if (of == std::string::npos || !s.ends_with("=     ")) continue;
        // The number after " of " is rounded to a ten as in `rounded`: 64 gives 60 and 65 gives
        // 70.
        const int shown = std::stoi(s.substr(of + 4));
        // The rounding is done in integers, so the double is always a whole number of tens.
        const double round = (shown + 5) / 10 * 10;
        const std::string part = s.substr(0, of);
        double factor = 0;
        // A part ending in '%' like "25%" gives 0.25. Otherwise the part is split at the slash:
        // "3/4 of 64" gives 60 * 0.75, typed as 45.000.
        if (part.ends_with('%')) factor = std::stod(part) / 100;
        else factor = std::stod(part.substr(0, part.find('/'))) / std::stod(part.substr(part.find('/') + 1));
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", round * factor);
        return std::string("text:") + text + " Enter";
    }
    // If no such line appears, the answer is empty.
    return "Enter";
}

// These are the markers of the three estimate problems; `exact_total` reads the operation back
// from whichever matched.
const std::vector<std::string> estimate_titles = {"Estimate - Subtraction", "Estimate - Addition", "Estimate - Multiply"};

// Each row opens an item of menu 3 with its category at a level and answers all four problems
// right. The expected tallies show where a full round leaves the level; for example, category 4
// from 7 or from 12 ends at 7.
TEST(Estimating, ItemsScoreTheirCategoriesAtTheirLevels) {
    const struct {
        const char* item;
        int category;
        uint16_t level;
        Tally after;
        std::vector<std::string> markers;
        bool parts;
    } rows[] = {
        {"2", 4, 4, {5, 4, 4}, estimate_titles, false},
        {"2", 4, 7, {7, 4, 4}, estimate_titles, false},
        {"2", 4, 12, {7, 4, 4}, estimate_titles, false},
        {"3", 13, 1, {2, 4, 4}, estimate_titles, false},
        {"3", 13, 5, {5, 4, 4}, estimate_titles, false},
        {"4", 13, 4, {4, 4, 4}, estimate_titles, false},
        {"5", 13, 4, {5, 4, 4}, {"Estimation - Percent"}, true},
        {"5", 13, 7, {7, 4, 4}, {"Estimation - Fractions"}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "item " << r.item << " level " << r.level);
        // Items 2 to 4 are answered with the exact figure, and item 5 with the part of the round
        // number.
        const Scenario s = run_driven(answering(std::string("3 ") + r.item, r.markers, r.parts ? part_of_round : exact_total),
                                      with_levels({{r.category, r.level}}));
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(tally(s, r.category), r.after);
    }
}

// With categories 4 and 13 both at 3, each item gives only its advice. Space leaves it with both
// tallies untouched.
TEST(Estimating, BelowLevel4TheAdviceComesAndNoRound) {
    for (const char* item : {"2", "4", "5"}) {
        SCOPED_TRACE(item);
        const Scenario s = run_scenario(std::string(testing_support::to_main_menu) + "3 " + item + " Space",
                                        with_levels({{4, 3}, {13, 3}}));
        EXPECT_EQ(s.texts("It would be better to").size(), 1u);
        // The advice's own two low tones, just before its words.
        std::vector<std::pair<int64_t, int64_t>> tones_before;
        // Collects every tone before the advice text. The last two must be the advice's pair: 440
        // Hz then 380 Hz, 40 ms each.
        for (const auto& e : s.events) {
            if (e.text("s") == "It would be better to") break;
            if (e.ev() == "tone") tones_before.emplace_back(e.number("hz"), e.number("ms"));
        }
        ASSERT_GE(tones_before.size(), 2u);
        EXPECT_EQ(std::vector(tones_before.end() - 2, tones_before.end()),
                  (std::vector<std::pair<int64_t, int64_t>>{{440, 40}, {380, 40}}));
        // Neither problem prompt may appear, because no round is run.
        EXPECT_EQ(s.texts("About how much is the total?").size() + s.texts("Estimate the answer...").size(), 0u);
        EXPECT_EQ(tally(s, 4), (Tally{3, 0, 0}));
        EXPECT_EQ(tally(s, 13), (Tally{3, 0, 0}));
    }
}

// Answering 1 twice to each of four problems shows "is close to" for both numbers of each. The
// round scores 0, so the powers-of-ten offer follows once and the place-value screen never comes.
TEST(Estimating, TwoMissesShowTheWorkedEstimate) {
    const Scenario s = run_driven(answering("3 4", estimate_titles,
                                            [](const std::vector<Event>&, int) { return "text:1 Enter text:1 Enter"; }),
                                  with_levels({{13, 4}}));
    EXPECT_EQ(s.texts("Please try again.").size(), 4u);
    EXPECT_EQ(s.texts("is close to").size(), 8u) << "both numbers of each problem";
    EXPECT_EQ(s.texts("What are the place values?").size(), 0u);
    EXPECT_EQ(s.texts("powers of ten demonstrated?").size(), 1u) << "offered after the weak round";
    EXPECT_EQ(tally(s, 13), (Tally{4, 0, 4}));
}

}  // namespace
