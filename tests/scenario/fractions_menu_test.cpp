// SPDX-License-Identifier: GPL-3.0-or-later
// The Fractions & Decimals menu's items, and the word problems' follow-ups
// into it, run whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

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
    // Returns the first text drawn in a non-zero colour at exactly (x, y) from `from` on, as an
    // integer. The result is -1 when nothing is drawn there, and `conversion` relies on that to
    // tell tenths from hundredths.
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i)
        if (trace[i].number("x") == x && trace[i].number("y") == y && trace[i].number("colour") != 0)
            return std::stoi(trace[i].text("s"));
    return -1;
}

// Reads the numbers at x = 2*53 = 106 and 6*53 = 318, on y = 10*19 + 19/2 = 199. Any title but
// "Add Fractions" subtracts them: 5 and 2 give 3.
std::string sum_answer(const std::vector<Event>& trace, int from) {
    const bool adding = trace[static_cast<size_t>(from)].text("s") == "Add Fractions";
    const int a = number_at(trace, from, 2 * U, 10 * u + u / 2), b = number_at(trace, from, 6 * U, 10 * u + u / 2);
    return "text:" + std::to_string(adding ? a + b : a - b) + " Enter";
}

// Cross-multiplies the fractions at x = 265 and 371, with tops at y = 8*19 + 9 = 161 and bottoms
// at 209. For example, 2/4 and 3/6 give 2*6 == 4*3, so the answer is "y".
std::string equal_answer(const std::vector<Event>& trace, int from) {
    const int top = 8 * u + u / 2, bottom = 11 * u;
    const int lt = number_at(trace, from, 5 * U, top), lb = number_at(trace, from, 5 * U, bottom);
    const int rt = number_at(trace, from, 7 * U, top), rb = number_at(trace, from, 7 * U, bottom);
    return lt * rb == lb * rt ? "y" : "n";
}

// Each row opens an item of menu 5 with category 9 at a level and answers all four problems right.
// Only the level-7 run of item 3 draws "Equal Fractions" text, ten times.
TEST(Fractions, ItemsScoreTheFractionsCategory) {
    const struct {
        const char* item;
        uint16_t level;
        std::vector<std::string> markers;
        Answer answer;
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
    // At level 3, item 2 and item 3 each give their advice. The Space after each leaves it
    // unscored.
    const Scenario advice = run_scenario(std::string(to_main_menu) + "5 2 Space 3 Space", with_levels({{9, 3}}));
    EXPECT_EQ(advice.texts("It would be better to").size(), 2u);
    EXPECT_EQ(tally(advice, 9), (Tally{3, 0, 0}));

    std::string keys = std::string(to_main_menu) + "5 2 Space";
    // Each of four rounds answers "x" twice and then goes on, so at level 8 nothing right is
    // entered.
    for (int i = 0; i < 4; ++i) keys += " x Enter x Enter Space";
    const Scenario practice = run_scenario(keys, with_levels({{9, 8}}));
    EXPECT_EQ(practice.texts("the highest level").size(), 1u);
    EXPECT_GE(practice.texts("Please try again.").size(), 1u);
    EXPECT_EQ(tally(practice, 9), (Tally{8, 0, 0})) << "not scored";
}

TEST(Fractions, ComparingShowsThePicturesAfterAWrongKey) {
    std::string keys = std::string(to_main_menu) + "5 3";
    // Each "x" is a wrong comparison; the test expects the pictures and their hint after it, four
    // times in all.
    for (int i = 0; i < 4; ++i) keys += " x Space";
    const Scenario s = run_scenario(keys, with_levels({{9, 9}}));
    EXPECT_EQ(s.texts("Comparing Fractions").size(), 4u);
    EXPECT_EQ(s.texts("(Is the point toward the smaller fraction?)").size(), 4u);
    EXPECT_EQ(tally(s, 9), (Tally{9, 0, 4}));
}

// A pupil who answers each activity's question once: cuts circles into 4
// and shades 1, asks for 1/6, and names every fraction 0 over 0.
std::optional<std::string> beginner(const std::vector<Event>& trace, std::shared_ptr<size_t> seen) {
    // Matches line texts exactly; the first prompt in this list that equals a line wins. `seen` is
    // shared between calls and holds where the next scan starts.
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
    // Ends the run with nullopt once the latest "one eighth" and "(Press a number.)" both come
    // after the latest "Naming Fractions". The title's position must itself be above 0.
    if (last_text(trace, "(Press a number.)") > last_text(trace, "Naming Fractions") &&
        last_text(trace, "Naming Fractions") > 0 && last_text(trace, "one eighth") > last_text(trace, "Naming Fractions"))
        return std::nullopt;
    // Otherwise Space goes on past whatever screen waits.
    return "Space";
}

TEST(Fractions, ALevelOnePupilSeesTheWholeSequenceAndNamesTheFractions) {
    // The first call types the way to menu 5 item 1. Every later call goes to `beginner`, which
    // keeps its scan position through the captured pointer.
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
    // Counts the lines showing how many parts are shaded; each naming problem answered 0 over 0
    // shows one.
    for (const auto& e : s.of("text")) shown += e.text("s").ends_with(" parts are shaded,");
    EXPECT_EQ(shown, 4u) << "each missed top number is shown";
    EXPECT_EQ(tally(s, 9), (Tally{2, 0, 4})) << "one level up before the naming round";
}

// Fractions and decimals practice: the fraction or the decimal read off
// the screen (grid max_x/18 by max_y/24) and written the other way.
std::string conversion(const std::vector<Event>& trace, int from) {
    // X = 35, a column of the 18-wide grid. The fraction is read at x = 105, with its top at y =
    // 12*19 + 9 = 237 and its bottom at 285.
    const int64_t X = 639 / 18;
    if (trace[static_cast<size_t>(from)].text("s") == "Can you write this fraction as a decimal?") {
        const int top = number_at(trace, from, 3 * X, 12 * u + u / 2);
        const int bottom = number_at(trace, from, 3 * X, 15 * u);
        // A denominator of 10 is typed as 0 and then the tenths: 7/10 as 0, then 7.
        if (bottom == 10) return "text:0 Enter text:" + std::to_string(top) + " Enter";
        // Any other denominator splits the top's two digits: 37/100 is typed as 0, 3, 7.
        return "text:0 Enter text:" + std::to_string(top / 10) + " Enter text:" + std::to_string(top % 10) + " Enter";
    }
    // The decimal's digits are read at x = 385 and 455 on y = 285. With no hundredths digit (-1),
    // 0.4 is typed as 4 over 10; otherwise 0.45 is typed as 45 over 100.
    const int tenths = number_at(trace, from, 11 * X, 15 * u), hundredths = number_at(trace, from, 13 * X, 15 * u);
    if (hundredths < 0) return "text:" + std::to_string(tenths) + " Enter text:10 Enter";
    return "text:" + std::to_string(10 * tenths + hundredths) + " Enter text:100 Enter";
}

// A column sum of two decimals, worked out.
std::string decimal_sum(const std::vector<Event>& trace, int from) {
    // The numbers are read at x = 159 + 18 = 177, on y = 13*19 = 247 and 15*19 + 9 = 294. Any text
    // at x = 9*15 = 135 is the sign.
    const int64_t X = 319;
    double numbers[2] = {0, 0};
    std::string sign;
    // Later draws at a spot overwrite earlier ones, so the last text written there counts.
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i) {
        const auto& e = trace[i];
        if (e.number("x") == X / 2 + X / 17 && e.number("y") == 13 * u) numbers[0] = std::stod(e.text("s"));
        if (e.number("x") == X / 2 + X / 17 && e.number("y") == 15 * u + u / 2) numbers[1] = std::stod(e.text("s"));
        if (e.number("x") == 9 * (X / 20)) sign = e.text("s");
    }
    char text[32];
    // Only "-" subtracts; any other sign, or none, adds. For example, 1.25 and 0.5 with "+" give
    // 1.75.
    std::snprintf(text, sizeof text, "%.2f", sign == "-" ? numbers[0] - numbers[1] : numbers[0] + numbers[1]);
    return std::string("text:") + text + " Enter";
}

std::string percent_answer(const std::vector<Event>& trace, int) {
    // Ignores `from` and searches back from the end for the latest "How much is" line with a '%'.
    // For example, "How much is 25% of 80" gives lround(25*80/100) = 20.
    for (auto it = trace.rbegin(); it != trace.rend(); ++it) {
        const std::string s = it->text("s");
        if (!s.starts_with("How much is ") || s.find('%') == std::string::npos) continue;
        const double percent = std::stod(s.substr(12));
        const double number = std::stod(s.substr(s.find(" of ") + 4));
        return "text:" + std::to_string(static_cast<int>(std::lround(percent * number / 100))) + " Enter";
    }
    return "Enter";
}

std::string part_of_number(const std::vector<Event>& trace, int from) {
    // Divides the number at (318, 199) by the count at (159, 228) in integers: 12 and 3 give 4.
    const int groups = number_at(trace, from, 3 * U, 12 * u);
    const int number = number_at(trace, from, 6 * U, 10 * u + u / 2);
    return "text:" + std::to_string(number / groups) + " Enter";
}

// Rows cover category 10 through items 4 to 6 and category 9 through item 3. The "Beginning
// Decimals" demonstration is expected only at level 1.
TEST(Decimals, ItemsScoreTheirCategories) {
    const struct {
        const char* keys;
        int category;
        uint16_t level;
        std::vector<std::string> markers;
        Answer answer;
        Tally after;
    } rows[] = {
        {"5 4", 10, 1, {"Can you write this fraction as a decimal?", "Can you write this decimal as a fraction?"},
         conversion, {2, 4, 4}},
        {"5 4 n", 10, 2, {"Can you write this fraction as a decimal?", "Can you write this decimal as a fraction?"},
         conversion, {4, 4, 4}},
        {"5 5", 10, 6, {"Add Using Decimals", "Subtract Using Decimals"}, decimal_sum, {7, 4, 4}},
        {"5 5", 10, 9, {"Add Using Decimals", "Subtract Using Decimals"}, decimal_sum, {9, 4, 4}},
        {"5 6", 10, 8, {"Using  Percents"}, percent_answer, {9, 4, 4}},
        {"5 6 Space", 10, 11, {"Using  Percents"}, percent_answer, {11, 4, 4}},
        {"5 3", 9, 10, {"Fractions of Numbers"}, part_of_number, {12, 4, 4}},
        {"5 3", 9, 14, {"Fractions of Numbers"}, part_of_number, {14, 4, 4}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.keys << " at level " << r.level);
        const Scenario s = run_driven(answering(r.keys, r.markers, r.answer), with_levels({{r.category, r.level}}));
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(tally(s, r.category), r.after);
        EXPECT_EQ(s.texts("Beginning Decimals").empty(), r.level != 1) << "the demonstration at level 1";
    }
}

TEST(Decimals, WeakWordProblemRoundsFollowIntoDecimalsAndFractions) {
    // Four wrong money answers at level 5 of category 5, then Space through what follows, must
    // lead into the decimals demonstration.
    std::string money = std::string(to_main_menu) + "4 4 x x x x";
    for (int i = 0; i < 10; ++i) money += " Space";
    const Scenario decimals = run_scenario(money, with_levels({{5, 5}}));
    EXPECT_GE(decimals.texts("Beginning Decimals").size(), 2u);

    std::string parts = std::string(to_main_menu) + "4 5";
    // Four problems answered 0 and 0 in item 5 at level 4 of category 8 must lead into "Fractions
    // of Numbers".
    for (int i = 0; i < 4; ++i) parts += " text:0 Enter text:0 Enter Space";
    const Scenario fractions = run_scenario(parts, with_levels({{8, 4}}));
    EXPECT_GE(fractions.texts("Fractions of Numbers").size(), 1u);
}

}  // namespace
