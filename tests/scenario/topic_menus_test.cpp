// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/menu_drivers.h"
#include "support/pupil.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;
using testing_support::to_main_menu;

// The events from the topic menu's first clear of the screen on.
std::vector<Event> from_menu(const Scenario& s, const std::string& title) {
    const auto frame = std::find_if(s.events.begin(), s.events.end(), [&](const Event& e) { return e.text("s") == title; });
    auto start = std::find_if(std::make_reverse_iterator(frame), s.events.rend(), [](const Event& e) {
        return e.ev() == "clear";
    });
    return std::vector<Event>(start.base() - 1, s.events.end());
}

std::vector<int64_t> tone_hz(const std::vector<Event>& events, size_t most) {
    std::vector<int64_t> out;
    for (const auto& e : events)
        if (e.ev() == "tone" && out.size() < most) out.push_back(e.number("hz"));
    return out;
}

TEST(TopicMenus, DecorationsFrameAndTones) {
    const struct {
        const char* key;
        const char* title;
        std::vector<int64_t> decoration_tones;
        const char* return_key;
    } rows[] = {
        {"1", "Counting Patterns", {400, 500, 600}, "7"},
        {"2", "Add, Subtract, Multiply, Divide", {630, 633, 636, 639, 642, 645, 648, 651}, "7"},
        {"3", "Estimating", {400, 500, 600}, "6"},
        {"4", "Word Problems", {400, 500, 600}, "7"},
        {"5", "Fractions & Decimals", {560, 563, 566}, "7"},
        {"6", "Shapes, Sizes, Graph", {660, 664, 668, 672}, "6"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const Scenario s = run_scenario(std::string(to_main_menu) + r.key + " " + r.return_key);
        const auto menu = from_menu(s, r.title);
        const auto tones = tone_hz(menu, r.decoration_tones.size() + 7);
        ASSERT_EQ(tones.size(), r.decoration_tones.size() + 7);
        EXPECT_EQ(std::vector<int64_t>(tones.begin(), tones.begin() + static_cast<long>(r.decoration_tones.size())),
                  r.decoration_tones);
        // The way back: seven rising tones from 880 Hz.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(tones[r.decoration_tones.size() + i], 880 + 60 * i);
        const auto footer = std::count_if(menu.begin(), menu.end(), [](const Event& e) {
            return e.text("s") == "(Press a number.)";
        });
        EXPECT_EQ(footer, 1);
        // Back in the main menu: its frame and tune once more.
        EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 2u);
        EXPECT_EQ(s.last().text("reason"), "host closed");
    }
}

TEST(TopicMenus, AnUnusedKeyReturnsClearingOrNot) {
    const struct {
        const char* keys;
        size_t clears;  // title, main menu, the main menu's and the topic menu's own, then perhaps one more
    } rows[] = {{"1 9", 5}, {"2 x", 5}, {"3 7", 4}, {"4 Esc", 5}, {"5 0", 4}, {"6 7", 5}};
    for (const auto& r : rows) {
        const Scenario s = run_scenario(std::string(to_main_menu) + r.keys);
        EXPECT_EQ(s.of("clear").size(), r.clears) << r.keys;
        EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 2u) << r.keys;
    }
}

// Esc at the bottom-line prompt of the highest-level notice, deep inside the
// arithmetic menu's item, enters a fresh main menu and never starts the drill.
TEST(TopicMenus, EscAtAPromptEntersAFreshMainMenu) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(ScenarioOptions::pupil_records(), 1524), records);
    records[0].tallies[2].level = 4;
    ScenarioOptions o;
    o.records_file = platform::to_file_form(nb::encode_records(records));
    std::string keys = to_main_menu;
    for (int i = 0; i < 20; ++i) keys += "2 1 Esc ";
    const Scenario s = run_scenario(keys, o);
    EXPECT_EQ(s.texts("for practice only.").size(), 20u);
    EXPECT_EQ(s.texts("Add Numbers").size(), 0u);
    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 21u);
    // Each entry starts from the top: the rising run sounds again.
    const auto tones = s.tones();
    EXPECT_EQ(std::count(tones.begin(), tones.end(), std::pair<int64_t, int64_t>{1760, 80}), 21);
}

// Every scored item, played once by a pupil who answers blanks: the round
// goes into the item's own category and no other, and the level is what
// the item's rules leave after a weak round (the caps included).
TEST(TopicMenus, EveryScoredItemScoresItsCategoryAndKeepsItsLevelRules) {
    const struct {
        const char* menu;
        const char* item;
        int category;
        uint16_t level, level_after;
    } rows[] = {
        {"1", "1", 0, 1, 1},    {"1", "3", 1, 1, 1},    {"1", "4", 1, 5, 3},  // powers of ten stop at 3
        {"2", "1", 2, 5, 4},    {"2", "2", 3, 5, 4},    // addition and subtraction stop at 4
        {"2", "3", 6, 1, 1},    {"2", "4", 6, 3, 3},    {"2", "5", 7, 0, 1},  // big numbers start at 1
        {"2", "6", 12, 5, 3},   // harder subtraction held to 1..3
        {"3", "1", 4, 2, 2},    {"3", "2", 4, 8, 7},    {"3", "3", 13, 1, 1}, {"3", "4", 13, 4, 4},
        {"3", "5", 13, 8, 7},   {"4", "1", 5, 1, 1},    {"4", "2", 5, 1, 1},  {"4", "3", 8, 1, 1},
        {"4", "4", 5, 10, 9},   {"4", "5", 8, 4, 4},    {"4", "6", 8, 9, 8},  {"5", "1", 9, 1, 2},  // the first sequence moves a new pupil on
        {"5", "2", 9, 4, 4},    {"5", "3", 9, 15, 14},  {"5", "4", 10, 3, 3}, {"5", "5", 10, 8, 8},
        {"5", "6", 10, 11, 11}, {"6", "2", 11, 9, 7},   // perimeters past 8 go back to 7
        {"6", "4", 11, 2, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string("menu ") + r.menu + ", item " + r.item);
        auto options = testing_support::menu_drivers::with_levels({{r.category, r.level}});
        const auto pupil = testing_support::blank_pupil(
            {{{{"x", "y", r.menu, r.item}, testing_support::when_drawn("(Press a number.)")}}});
        const Scenario s = testing_support::run_driven(pupil, options);
        ASSERT_TRUE(s.records_file.has_value());
        const nb::Records records = testing_support::records_of(*s.records_file);
        for (int k = 0; k < nb::category_count; ++k)
            EXPECT_EQ(records[0].tallies[static_cast<size_t>(k)].attempted, k == r.category ? 4 : 0) << "category " << k;
        EXPECT_EQ(records[0].tallies[static_cast<size_t>(r.category)].level, r.level_after);
    }
}

TEST(TopicMenus, TheShapesMenuStartsAtLevelTwo) {
    const Scenario s = run_scenario(std::string(to_main_menu) + "6 6");
    ASSERT_TRUE(s.records_file.has_value());
    const auto image = platform::from_file_form(*s.records_file, 1524);
    EXPECT_EQ(image[420 + 6 * 11], 2) << "record 0's shapes level rose from 1 to 2";
    EXPECT_EQ(image[508 + 420 + 6 * 11], 1) << "other pupils keep theirs";
}

TEST(TopicMenus, FractionLabelsOfTheDecoration) {
    const Scenario s = run_scenario(std::string(to_main_menu) + "5 7");
    const auto texts = s.of("text");
    const int64_t u = 639 / 12, v = 479 / 24;
    int fractions = 0;
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        const Event &top = texts[i], &bottom = texts[i + 1];
        const std::string t = top.text("s"), b = bottom.text("s");
        if (t.size() == 1 && b.size() == 1 && t[0] >= '1' && t[0] <= '4' && b[0] >= '5' && b[0] <= '9' &&
            top.number("x") == bottom.number("x") && top.number("x") % u == 0 &&
            bottom.number("y") - top.number("y") == 3 * v - v / 2)
            ++fractions;
    }
    EXPECT_EQ(fractions, 3) << "a top digit half a unit above the bar, a bottom digit two units below it";
}

TEST(TitleScreen, RisingTonesShapesAndTheTitleTune) {
    const Scenario s = run_scenario(to_main_menu);
    const auto tones = s.tones();
    ASSERT_GE(tones.size(), 35u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tones[i], (std::pair<int64_t, int64_t>{330 + 40 * i, 40}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tones[5 + i], (std::pair<int64_t, int64_t>{330 + 20 * i, 40}));
    EXPECT_EQ(tones[9].first, 329) << "title_tune";
    EXPECT_EQ(tones[33].first, 784);
    const auto title = s.texts("Numbrook 3+4");
    ASSERT_EQ(title.size(), 7u) << "drawn bold";
    EXPECT_EQ(title[0].number("x"), 7 * (639 / 14));
    EXPECT_EQ(s.texts("Version 1.2").size(), 1u);
    EXPECT_EQ(s.texts("Version 1.2")[0].text("font"), "8x8");
    const auto num_lock_beep = s.of("tone").at(34);
    EXPECT_EQ(num_lock_beep.number("hz"), 680) << "sign-in follows";
    EXPECT_GE(num_lock_beep.t(), 4000) << "the title screen takes about five seconds";
    EXPECT_LE(num_lock_beep.t(), 7000);
}

}  // namespace
