// SPDX-License-Identifier: GPL-3.0-or-later
// The blank-answering pupil.
#include "support/pupil.h"

#include <algorithm>
#include <regex>

#include "platform/file_access.h"
#include "progress/records.h"

namespace testing_support {
namespace {

// lowest and highest bound the pupil levels at which the curriculum visits this item.
struct Item {
    uint16_t lowest, highest;  // the levels the item's rules tell apart
};

struct Menu {
    char key;
    const char* return_item;  // its key leads back; drawn when the menu is back after an item
    std::vector<Item> items;
};

// There is one row per menu, in main-menu key order. Each item's position, counting from 1, is the
// key that opens it, and the first character of return_item is the key that leaves the menu.
const Menu menus[] = {
    {'1', "7 = Return to Main Menu", {{1, 17}, {1, 1}, {1, 2}, {1, 3}, {1, 1}, {1, 1}}},
    {'2', "7 = Return to Main Menu", {{1, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 6}, {1, 3}}},
    {'3', "6 = Return to Main Menu", {{1, 4}, {3, 7}, {1, 4}, {3, 4}, {3, 8}}},
    {'4', "7 = Return to Main Menu", {{1, 6}, {1, 1}, {1, 9}, {4, 9}, {3, 4}, {5, 8}}},
    {'5', "7 = Return to Main Menu", {{1, 2}, {3, 7}, {6, 14}, {1, 3}, {5, 8}, {7, 11}}},
    {'6', "6 = Return to Main Menu", {{1, 1}, {2, 8}, {1, 1}, {1, 1}, {1, 1}}},
};

// It is true for an empty string too, since all_of holds over no characters.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

// Turns the last cue drawn into keys. The number-range prompt must match whole and is answered
// with its low bound, so (Enter a number between 3 - 10) gives text:3 Enter. A few fixed cues get
// set answers, and anything else gets Space.
std::string blank_answer(const std::string& cue) {
    // Screens that refuse blanks, and the hundred chart, the times tables
    // and the progress graph, which only Esc leaves.
    static const std::regex number_range(R"(\(Enter a number (?:between )?(\d+) - \d+\))");
    if (std::smatch m; std::regex_match(cue, m, number_range)) return "text:" + m[1].str() + " Enter";
    if (cue == "to count by:") return "text:5 Enter";
    if (cue == "10 X ?") return "text:3 Enter";
    if (cue == "Enter the correct digit." || cue == "Enter one digit only!") return "text:0 Enter";
    if (cue == "again.)" || cue == "just press its number." || cue == "to change level.") return "Esc";
    return "Space";
}

StageEnd when_drawn(std::string text) {
    // Only events from first_new on are searched, so the text drawn before this call does not end
    // the stage.
    return [text = std::move(text)](const std::vector<Event>& trace, size_t first_new) {
        for (size_t i = first_new; i < trace.size(); ++i)
            if (trace[i].ev() == "text" && trace[i].text("s") == text) return true;
        return false;
    };
}

// Builds one stage for each item whose level range holds level. The menu's key goes before its
// first visited item, and the menu's return key goes in front of the next stage. At level 3, menu
// 1 visits items 1 and 4 (stages to_main_menu 1 1, then 4), and menu 2's first stage is 7 2 1.
// visits is added to, never reset.
PupilPlan curriculum_session(uint16_t level, size_t& visits) {
    PupilPlan plan;
    plan.max_lines = 50000;
    std::vector<std::string> next = {to_main_menu};
    for (const Menu& menu : menus) {
        bool entered = false;
        for (size_t i = 0; i < menu.items.size(); ++i) {
            if (level < menu.items[i].lowest || level > menu.items[i].highest) continue;
            if (!entered) next.emplace_back(1, menu.key), entered = true;
            next.push_back(std::to_string(i + 1));
            plan.stages.push_back({next, when_drawn(menu.return_item)});
            next.clear();
            ++visits;
        }
        if (entered) next.emplace_back(1, menu.return_item[0]);
    }
    // The last stage types 7 y after any pending return key and has no end check.
    next.emplace_back("7 y");
    plan.stages.push_back({next, nullptr});
    return plan;
}

// Sets the level of every tally in the first record and returns the file form.
std::vector<uint8_t> records_at(uint16_t level) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(ScenarioOptions::pupil_records(), nb::image_bytes), records);
    for (auto& tally : records[0].tallies) tally.level = level;
    return platform::to_file_form(nb::encode_records(records));
}

PupilPlan beginners_mode_plan() {
    // One stage types its keys until the main menu title is drawn, and then a final stage types 7
    // y.
    return {{{{"x", "text:Ann Enter text:Lee Enter y", "1"}, when_drawn("Numbrook 3+4  Main Menu")}, {{"7 y"}, nullptr}}};
}

// The state sits behind a shared_ptr, so copies of the returned function share one position.
Driver blank_pupil(PupilPlan plan, KeyLog log) {
    struct State {
        size_t seen = 0;   // events looked at
        std::string cue;   // the last words drawn
        size_t stage = 0;
        size_t typed = 0;  // of the stage's keys
    };
    auto state = std::make_shared<State>();
    return [plan = std::move(plan), log, state](const std::vector<Event>& trace) -> std::optional<std::string> {
        const size_t first_new = state->seen;
        for (; state->seen < trace.size(); ++state->seen) {
            const Event& e = trace[state->seen];
            // The cue is the last non-blank text drawn in a nonzero colour.
            if (e.ev() == "text" && e.number("colour") != 0 && !blank(e.text("s"))) state->cue = e.text("s");
        }
        // Stops once the shared log holds max_lines keys.
        if (static_cast<long>(log->size()) >= plan.max_lines) return std::nullopt;
        // Each call sends one key entry. That is the stage's next key, or a blank answer to the
        // cue while the stage's done check fails. Otherwise the stage ends and the loop goes on to
        // the next stage in the same call. A stage with no done ends once its keys are typed, and
        // after the last stage the driver gives nullopt.
        for (;;) {
            if (state->stage >= plan.stages.size()) return std::nullopt;
            const Stage& stage = plan.stages[state->stage];
            if (state->typed < stage.keys.size()) {
                log->push_back(stage.keys[state->typed++]);
                return log->back();
            }
            if (stage.done && !stage.done(trace, first_new)) {
                log->push_back(blank_answer(state->cue));
                return log->back();
            }
            ++state->stage, state->typed = 0;
        }
    };
}

}  // namespace testing_support
