// SPDX-License-Identifier: GPL-3.0-or-later
// The Word Problems menu's items, with a pupil who reads each story off
// the trace and works it out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::to_main_menu;
using namespace testing_support::menu_drivers;

// The story's lines: the texts after the screen was last cleared (the
// pencil notice clears it before the money stories).
std::vector<std::string> story(const std::vector<Event>& trace, int) {
    size_t start = 0;
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace[i].ev() == "clear") start = i;
    std::vector<std::string> lines;
    for (size_t i = start; i < trace.size(); ++i)
        if (trace[i].ev() == "text" && trace[i].number("colour") != 0) lines.push_back(trace[i].text("s"));
    return lines;
}

double number_after(const std::string& text, const std::string& before) {
    const auto at = text.find(before);
    if (at == std::string::npos) return -1;
    const std::string rest = text.substr(at + before.size());
    return std::stod(rest.substr(rest.find_first_of("0123456789")));
}

std::string typed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string("text:") + text + " Enter";
}

// Times as many, or a part of a number.
std::string things_answer(const std::vector<Event>& trace, int from) {
    const auto lines = story(trace, from);
    const double count = number_after(lines[0], " has ");
    if (lines[1].find(" times as many ") != std::string::npos) {
        const double times = number_after(lines[1], " has ");
        return "text:" + std::to_string(static_cast<int>(count * times + count)) + " Enter";
    }
    const std::string part = lines[1].substr(lines[1].find(" has ") + 5);
    const std::map<std::string, int> divisors = {{"1/2", 2}, {"1/3", 3}, {"1/4", 4}, {"1/5", 5}, {"1/10", 10},
                                                 {"50%", 2}, {"33.3%", 3}, {"25%", 4}, {"20%", 5}, {"10%", 10}};
    return "text:" + std::to_string(static_cast<int>(count) / divisors.at(part.substr(0, part.find(' ')))) + " Enter";
}

// Buying together in cents: how many, then how much is left over.
std::string buy_answer(const std::vector<Event>& trace, int from) {
    const auto lines = story(trace, from);
    const int price = static_cast<int>(number_after(lines[1], " cost "));
    const int total = static_cast<int>(number_after(lines[2], " has ") + number_after(lines[3], " has "));
    return "text:" + std::to_string(total / price) + " Enter text:" + std::to_string(total % price) + " Enter";
}

// Enough money: y or n, then the difference (cents or dollars).
std::string enough_answer(const std::vector<Event>& trace, int from) {
    const auto lines = story(trace, from);
    const double have = number_after(lines[0], " has ") + number_after(lines[1], " has ");
    const double need = number_after(lines[2], " for ") + number_after(lines[3], " for ");
    const bool dollars = lines[0].find('$') != std::string::npos;
    const bool enough = dollars ? have > need : have >= need;
    return std::string(enough ? "y " : "n ") + (dollars ? typed(std::fabs(have - need)) : "text:" + std::to_string(static_cast<int>(std::lround(std::fabs(have - need)))) + " Enter");
}

TEST(WordProblems, EachItemScoresItsCategory) {
    const struct {
        const char* item;
        int category;
        uint16_t level;
        std::vector<std::string> markers;
        Answer answer;
        Tally after;
    } rows[] = {
        {"1", 5, 1, {"Pencil and Paper"}, enough_answer, {2, 4, 4}},
        {"2", 5, 1, {"Answer ="}, things_answer, {1, 4, 4}},
        {"3", 8, 1, {"Pencil and Paper"}, buy_answer, {2, 4, 4}},
        {"4", 5, 5, {"Pencil and Paper"}, enough_answer, {6, 4, 4}},
        {"5", 8, 4, {"Answer ="}, things_answer, {5, 4, 4}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "item " << r.item << " level " << r.level);
        const Scenario s = run_driven(answering(std::string("4 ") + r.item, r.markers, r.answer),
                                      with_levels({{r.category, r.level}}));
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        EXPECT_EQ(tally(s, r.category), r.after);
    }
}

// An empty answer is never judged; two misses show how the story works
// out, with the answer in the box.
TEST(WordProblems, EmptyAnswersAreAskedAgainAndTwoMissesShowTheWork) {
    std::string keys = std::string(to_main_menu) + "4 2";
    for (int i = 0; i < 4; ++i) keys += " Enter text:1 Enter text:2 Enter Space";  // every answer is 12 or more
    for (int i = 0; i < 4; ++i) keys += " 0 Enter 0 Enter Space";
    const Scenario s = run_scenario(keys);
    EXPECT_EQ(s.texts("(Enter a number.)").size(), 4u);
    EXPECT_EQ(s.texts("Please try again.").size(), 4u + 4u) << "the stories', then the drill's";
    size_t worked = 0;
    for (const auto& e : s.of("text")) worked += e.text("s").find(" plus ") != std::string::npos;
    EXPECT_EQ(worked, 4u * 4u) << "each worked line drawn thick";
    EXPECT_EQ(tally(s, 5), (Tally{1, 0, 4}));
    EXPECT_EQ(s.texts("Multiply Numbers").size(), 1u) << "the drill as extra practice";
}

}  // namespace
