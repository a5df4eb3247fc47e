// SPDX-License-Identifier: GPL-3.0-or-later
// The blank-answering pupil.
#include "support/pupil.h"

#include <algorithm>
#include <regex>

namespace testing_support {
namespace {

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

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
    return [text = std::move(text)](const std::vector<Event>& trace, size_t first_new) {
        for (size_t i = first_new; i < trace.size(); ++i)
            if (trace[i].ev() == "text" && trace[i].text("s") == text) return true;
        return false;
    };
}

PupilPlan beginners_mode_plan() {
    return {{{{"x", "text:Ann Enter text:Lee Enter y", "1"}, when_drawn("Numbrook 3+4  Main Menu")}, {{"7 y"}, nullptr}}};
}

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
            if (e.ev() == "text" && e.number("colour") != 0 && !blank(e.text("s"))) state->cue = e.text("s");
        }
        if (static_cast<long>(log->size()) >= plan.max_lines) return std::nullopt;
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
