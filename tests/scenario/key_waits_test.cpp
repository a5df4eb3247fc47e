// SPDX-License-Identifier: GPL-3.0-or-later
// Every wait for a key says what it takes, and a pupil with only the
// on-screen keys always has the keys the screen asks for: walked through
// beginner's mode, every topic-menu item at every level its rules tell
// apart (demonstrations and level screens taken), the help screen and
// Settings, each wait's named keys are on the board the page shows, and
// every key the screen's words ask for is among them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "platform/key_wait.h"
#include "support/pupil.h"
#include "support/scenario.h"

namespace {

using namespace testing_support;

// Words on the screen that ask for keys, and the keys they ask for.
const struct {
    const char* words;
    const char* keys;
} asking_words[] = {
    {R"(space-bar|Space-bar)", "Space"},
    {R"(\bEsc\b|\bESC\b)", "Esc"},
    {R"(\bF1 for Info)", "F1"},
    {R"(y = yes|y/n)", "y n"},
    {R"(^s = stay)", "s"},
    {R"(^h = try a harder|press 'h')", "h"},
    {R"(^e = try an easier)", "e"},
    {R"(\* and / keys)", "* /"},
    {R"(--> and <-- arrow)", "Left Right"},
    {R"(up-dn arrow)", "Up Down"},
    {R"(<Enter>|Press Enter)", "Enter"},
    {R"(Choose \(1\))", "1"},
    {R"(\(2\) Go to Menus)", "2"},
    {R"(Press 1, 2, 3, or)", "1 2 3"},
    {R"(press 4 to delete all)", "4"},
    {R"(any key)", "Space"},
};

// Words that tell of keys for another screen (the help screen, the notes
// before the menus), not of what this wait takes.
const std::set<std::string> words_of_elsewhere = {
    "<F1>  to display this screen.",
    "<Esc>  to quit and go to main menu.",
    "Enter a Number...means press number(s), then press <Enter>.",
    "press <ALT><F-9> at the main menu, and",
    "To delete a name, press 'y' at any name,",
};

platform::KeyWait wait_of(const Event& e) {
    const std::string takes = e.text("takes");
    const platform::Takes kinds[] = {platform::Takes::any, platform::Takes::digits, platform::Takes::text,
                                     platform::Takes::choice};
    for (const platform::Takes kind : kinds)
        if (platform::takes_name(kind) == takes) return {kind, e.text("keys")};
    ADD_FAILURE() << "a wait that takes '" << takes << "'";
    return {};
}

std::set<std::string> tokens(std::string_view list) {
    std::set<std::string> out;
    platform::for_each_token(list, [&](std::string_view t) { out.emplace(t); });
    return out;
}

// A pupil who, where the blank-answering pupil would only go on, takes the
// help screen once, the demonstrations and the harder level's screens.
Driver curious_pupil(Driver blank) {
    auto helped = std::make_shared<bool>(false);
    return [blank, helped](const std::vector<Event>& trace) -> std::optional<std::string> {
        std::optional<std::string> keys = blank(trace);
        if (!keys || *keys != "Space") return keys;
        const auto wait = std::find_if(trace.rbegin(), trace.rend(), [](const Event& e) { return e.ev() == "wait_key"; });
        if (wait == trace.rend()) return keys;
        const std::string named = wait->text("keys");
        if (named == "Space Esc F1" && !*helped) return *helped = true, "F1";
        if (named == "y n") return "y";
        if (named == "h Space") return "h";
        if (named.starts_with("s h")) return "s";
        return keys;
    };
}

struct Findings {
    std::vector<std::string> faults;
    std::set<std::string> words_seen;  // of asking_words
    std::set<std::string> waits_seen;  // takes and keys
};

// Checks each wait of a run against the board it shows and the words drawn
// since the key before it.
void check_waits(const std::string& run, const std::vector<Event>& trace, Findings& found) {
    std::vector<std::string> drawn;
    for (const Event& e : trace) {
        if (e.ev() == "key") drawn.clear();
        if (e.ev() == "text" && e.number("colour") != 0) drawn.push_back(e.text("s"));
        if (e.ev() != "wait_key") continue;
        const platform::KeyWait wait = wait_of(e);
        const platform::KeyBoard& board = platform::board_for(wait);
        const std::set<std::string> named = tokens(wait.keys);
        found.waits_seen.insert(e.text("takes") + ": " + wait.keys);
        const std::string where = run + ", t=" + std::to_string(e.t()) + ", wait " + e.text("takes") + " '" +
                                  wait.keys + "' on the " + std::string(board.name) + " board";
        for (const std::string& key : named)
            if (!platform::board_holds(board, key)) found.faults.push_back(where + ": no key " + key);
        for (const std::string& words : drawn) {
            if (words_of_elsewhere.contains(words)) continue;
            for (const auto& asking : asking_words) {
                if (!std::regex_search(words, std::regex(asking.words))) continue;
                found.words_seen.insert(asking.words);
                for (const std::string& key : tokens(asking.keys))
                    if (!named.contains(key))
                        found.faults.push_back(where + ": \"" + words + "\" asks for " + key + ", not named");
            }
        }
    }
}

Scenario walk(PupilPlan plan, std::vector<uint8_t> records) {
    ScenarioOptions options;
    options.records_file = std::move(records);
    options.clock_start_s = 36000;
    return run_driven(curious_pupil(blank_pupil(std::move(plan))), options);
}

TEST(KeyWaits, EveryWaitOffersTheKeysItsScreenAsksFor) {
    Findings found;
    const Scenario beginner = walk(beginners_mode_plan(), ScenarioOptions::delivered_records());
    check_waits("beginner's mode", beginner.events, found);
    for (uint16_t level = 1; level <= curriculum_highest_level; ++level) {
        size_t visits = 0;
        const Scenario s = walk(curriculum_session(level, visits), records_at(level));
        EXPECT_EQ(s.last().text("reason"), "exit") << "level " << level;
        check_waits("level " + std::to_string(level), s.events, found);
    }
    // Settings: a praise word changed, the pupils' list, the sound switch;
    // a line for each wait, so each one is traced.
    const Scenario settings = run_scenario(std::string(to_main_menu) +
                                           "\nAltF9\n1\ntext:1 Enter\ntext:Super Enter\nEnter\nAltF9\n3\nEsc\nAltF9\n4\nSpace\nEsc\n7\ny");
    check_waits("settings", settings.events, found);

    for (const std::string& fault : found.faults) ADD_FAILURE() << fault;
    for (const auto& asking : asking_words)
        EXPECT_TRUE(found.words_seen.contains(asking.words)) << "no screen of the walk said " << asking.words;
    for (const char* wait : {"digits: Enter", "text: Enter", "choice: * / Space", "choice: s h e", "choice: h Space",
                             "choice: Up Down Enter Esc", "choice: Left Right 3 4 5 6 7 8 9 Esc", "choice: Space",
                             "choice: 1 2 3 4 Esc", "choice: Space Esc"})
        EXPECT_TRUE(found.waits_seen.contains(wait)) << "the walk never met the wait " << wait;
}

// The on-screen keys of the pages hold exactly the keys the program
// expects each board to.
TEST(KeyWaits, ThePageBoardsHoldTheKeysOfTheTable) {
    std::ifstream page(NUMBROOK_WEB_DIR "/keypad.html");
    ASSERT_TRUE(page) << "cannot read the pages' keys";
    std::stringstream text;
    text << page.rdbuf();
    const std::string html = text.str();
    // The page's own keys: Shift turns the letters into capitals.
    const std::set<std::string> own_keys = {"Shift"};
    for (const platform::KeyBoard& board : platform::key_boards) {
        const size_t start = html.find("class=\"board\" id=\"" + std::string(board.name) + "\"");
        ASSERT_NE(start, std::string::npos) << board.name;
        const size_t end = html.find("class=\"board\"", start + 1);
        const std::string part = html.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::multiset<std::string> on_page;
        const std::regex data_key(R"re(data-key="([^"]*)")re");
        for (auto m = std::sregex_iterator(part.begin(), part.end(), data_key); m != std::sregex_iterator(); ++m) {
            std::string key = (*m)[1].str();
            if (key == "&quot;") key = "\"";
            if (key == "&#39;" || key == "&apos;") key = "'";
            if (!own_keys.contains(key)) on_page.insert(key);
        }
        std::multiset<std::string> wanted;
        platform::for_each_token(board.keys, [&](std::string_view t) { wanted.insert(platform::page_key(t)); });
        EXPECT_EQ(on_page, wanted) << "the " << board.name << " board";
    }
}

}  // namespace
