// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics.h"
#include "support/scenario.h"
#include "toolkit/entry.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"
#include "shell/help_screen.h"
#include "platform/devices.h"
#include "platform/host.h"

namespace {

using testing_support::Event;
using testing_support::program_screen;
using testing_support::trace_of;

// The text a reader returned, with the events traced while it read.
struct Entry {
    std::string text;
    std::vector<Event> events;
};

// Runs either reader at the same place with the keys fed in, keeping its result and trace.
Entry read_with(const std::string& keys, int16_t max_len, bool digits_only) {
    Entry entry;
    entry.events = trace_of([&] {
        program_screen();
        // digits_only picks the digit reader.
        entry.text = digits_only ? nb::read_digit_line(320, 240, 4, max_len) : nb::read_line(320, 240, 4, max_len);
    }, keys);
    return entry;
}

std::vector<int64_t> tone_hz(const std::vector<Event>& events) {
    std::vector<int64_t> out;
    for (const auto& e : events)
        if (e.ev() == "tone") out.push_back(e.number("hz"));
    return out;
}

// The last drawing of the line: its text and whether it was in colour 0.
std::pair<std::string, bool> last_line(const std::vector<Event>& events) {
    // Searches from the end for the last text drawn; if none was drawn it reports an empty, erased
    // line.
    for (auto e = events.rbegin(); e != events.rend(); ++e)
        if (e->ev() == "text") return {e->text("s"), e->number("colour") == 0};
    return {"", true};
}

TEST(LineEntry, KeySequencesAndTheTextTheyLeave) {
    const struct {
        const char* keys;
        int16_t max_len;
        bool digits_only;
        std::string text;
        // The line ends without Enter once it holds one more than max_len characters: "1 2 3 4"
        // with max_len 3 gives 1234; Backspace on an empty line does nothing, and the digit reader
        // keeps - and . but drops letters.
        bool erased;  // Enter erases the line; a full line stays drawn
    } rows[] = {
        {"1 2 Backspace Enter", 5, false, "1 ", true},
        {"Backspace Backspace 1 2 3 4", 3, false, "1234", false},
        {"1 2 3 4", 3, false, "1234", false},
        {"a b Backspace c Enter", 5, false, "ac", true},
        {"1 2 Backspace 3 Enter", 5, false, "13", true},
        {"Enter", 5, false, "", true},
        {"7 F1 Enter", 5, false, "7", true},
        {"text:Ab Enter", 5, false, "Ab", true},
        {"4 a Z 2 Enter", 5, true, "42", true},
        {"- text:.5 Enter", 5, true, "-.5", true},
        // An extended key changes nothing, wherever it comes and however
        // long the line: before, between and after digits and letters.
        {"Up 1 2 Enter", 5, false, "12", true},
        {"1 Left 2 Enter", 5, false, "12", true},
        {"1 2 Home Enter", 5, false, "12", true},
        {"1 2 Down 3 4", 3, false, "1234", false},
        {"F1 a Right b End c Enter", 5, false, "abc", true},
        {"F1 4 Del 2 PgDn Enter", 5, true, "42", true},
        {"Esc Up 1 Enter", 5, true, "\x1b" "1", true},
    };
    for (const auto& r : rows) {
        const Entry e = read_with(r.keys, r.max_len, r.digits_only);
        EXPECT_EQ(e.text, r.text) << r.keys;
        const auto [drawn, erased] = last_line(e.events);
        EXPECT_EQ(erased, r.erased) << r.keys;
        EXPECT_EQ(drawn, r.text) << r.keys << ": the line is drawn (or erased) with the whole text";
    }
}

TEST(LineEntry, DigitEntryRefusesLettersWithTwoLowTones) {
    const Entry e = read_with("x Y 3 Enter", 4, true);
    EXPECT_EQ(e.text, "3");
    // Each refused letter sounds 187 Hz then 107 Hz, so two letters give four tones.
    EXPECT_EQ(tone_hz(e.events), (std::vector<int64_t>{187, 107, 187, 107}));
    // An arrow's scan code is no letter: passed over without a sound.
    EXPECT_EQ(tone_hz(read_with("Up 3 Enter", 4, true).events), std::vector<int64_t>{});
    EXPECT_EQ(read_with("x 3 Enter", 4, false).text, "x3") << "plain entry takes letters";
}

TEST(TypedNumbers, WholeAndDecimalValues) {
    const struct {
        const char* text;
        int32_t whole;
        double decimal;
    } rows[] = {
        {"", 0, 0},         {"  -12abc", -12, -12}, {"+7", 7, 7},       {"3.5.1", 3, 3.5},
        {"1.005", 1, 1.005}, {"abc", 0, 0},         {"12 ", 12, 12},    {"- 5", 0, 0},
        {".5", 0, 0.5},     {"99999999999", 2147483647, 99999999999.0},
        {"0000000000000000000001.5", 1, 1.5},  // leading zeros are not among the digits kept
    };
    // The whole value stops at the first non-digit and holds at 2147483647 on overflow; the
    // decimal value reads one point only, so 3.5.1 gives 3.5, and a space after the sign gives 0.
    for (const auto& r : rows) {
        EXPECT_EQ(nb::whole_number_value(r.text), r.whole) << '"' << r.text << '"';
        EXPECT_DOUBLE_EQ(nb::decimal_value(r.text), r.decimal) << '"' << r.text << '"';
    }
    // The answers pupils type are read to the very bit the C library reads.
    for (const char* typed : {"10.5", "0.07", "3.39", "47.91", "107.9", "0.001", "5.55", "12.26", "-0.3", "99.99",
                              "0.1", "1234567.891", "000.5", "7."})
        EXPECT_EQ(nb::decimal_value(typed), std::strtod(typed, nullptr)) << typed;
}

TEST(BlinkUntilKey, BlinksUntilAKeyWaitsAndLeavesItUnread) {
    int key = -1;
    const auto events = trace_of([&] {
        program_screen();
        // A 2000 ms wait before k lets the mark blink several times; getch then still finds k
        // unread.
        nb::blink_until_key(100, 100);
        key = platform::getch(platform::any_key());
    }, "wait:2000 k");
    EXPECT_EQ(key, 'k');
    int shown = 0, hidden = 0;
    for (const auto& e : events)
        if (e.text("s") == "?") (e.number("colour") == 0 ? hidden : shown)++;
    EXPECT_EQ(shown, hidden);
    EXPECT_GE(shown, 2) << "a second a blink";
}

TEST(BottomPrompt, SpaceGoesOnAndF1ShowsTheHelpScreenWithOneLowBeep) {
    const auto events = trace_of([] {
        program_screen();
        nb::set_help_screen(nb::help_screen);
        // Two prompts: Space passes the first; F1 at the second shows the help screen, and the
        // final Space lets the lesson go on once.
        nb::press_space_prompt(3);
        nb::press_space_prompt(3);
        platform::host().trace("lesson_goes_on", {});
    }, "Space F1 Space");
    int help_titles = 0, goes_on = 0;
    for (const auto& e : events) {
        help_titles += e.text("s") == "Using Numbrook 3+4  (See NB34.DOC file on disk.)";
        goes_on += e.ev() == "lesson_goes_on";
    }
    EXPECT_EQ(help_titles, 1);
    EXPECT_EQ(goes_on, 1);
    EXPECT_EQ(tone_hz(events), std::vector<int64_t>{230}) << "the second code of F1 beeps once";
    const auto prompt = std::find_if(events.begin(), events.end(), [](const Event& e) {
        return e.text("s") == "Press space-bar to continue, Esc to exit, F1 for Info";
    });
    ASSERT_NE(prompt, events.end());
    EXPECT_EQ(prompt->number("x"), 319);
    // 479 - 479 / 14 = 479 - 34 = 445.
    EXPECT_EQ(prompt->number("y"), 479 - 479 / 14);
}

TEST(HelpScreen, LinesStandAtTheirRowsInTheSmallFont) {
    const auto events = trace_of([] {
        program_screen();
        nb::help_screen();
    }, "Space");
    std::vector<Event> lines;
    for (const auto& e : events)
        if (e.ev() == "text") lines.push_back(e);
    // Sixteen text lines, each in the 8x8 font; rows are 479 / 24 = 19 pixels apart.
    ASSERT_EQ(lines.size(), 16u);
    for (const auto& e : lines) EXPECT_EQ(e.text("font"), "8x8");
    EXPECT_EQ(lines[6].text("s"), "<Alt>-<F9>  to change settings: encouragement, students, etc.");
    EXPECT_EQ(lines[6].number("y"), 10 * (479 / 24));
    EXPECT_EQ(lines[5].number("y"), 11 * (479 / 24)) << "the Esc line stands below the Alt-F9 line";
    // 639 / 100 = 6, so x is 27 × 6 = 162.
    EXPECT_EQ(lines[15].number("x"), 27 * (639 / 100));
    EXPECT_EQ(lines[15].number("y"), 24 * (479 / 24));
}

// Esc at a prompt deep inside a screen starts the screen again from the
// top, at the same stack depth however often it happens.
uintptr_t entry_depth = 0;
// Counts entries to the restarted screen, with entry_depth and depth_changed recording where the
// first entry's stack stood.
int entries = 0;
bool depth_changed = false;

// Recurses 20 frames before the prompt, so Esc is pressed deep inside the screen.
void nested_prompt(int depth) {
    if (depth > 0) return nested_prompt(depth - 1);
    nb::press_space_prompt(3);
}

void restarted_screen() {
    const char here = 0;
    // A local's address stands for the stack depth at entry.
    const auto depth = reinterpret_cast<uintptr_t>(&here);
    if (entries++ == 0) entry_depth = depth;
    depth_changed = depth_changed || depth != entry_depth;
    nested_prompt(20);
}

TEST(MainMenuReentry, TenThousandEscapesLeaveTheStackWhereItWas) {
    std::string keys;
    // Each Esc restarts the screen; the final Space ends it, so 10000 Escs give 10001 entries.
    for (int i = 0; i < 10000; ++i) keys += "Esc\n";
    keys += "Space\n";
    entries = 0;
    depth_changed = false;
    trace_of([] {
        program_screen();
        nb::run_restarting(restarted_screen);
    }, keys);
    EXPECT_EQ(entries, 10001);
    // Every entry began at the first one's depth, so restarting did not stack frames.
    EXPECT_FALSE(depth_changed);
}

}  // namespace
