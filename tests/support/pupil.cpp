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
    // Screens that refuse blanks, and the hundred chart and times tables,
    // which only Esc leaves.
    static const std::regex number_range(R"(\(Enter a number (?:between )?(\d+) - \d+\))");
    if (std::smatch m; std::regex_match(cue, m, number_range)) return "text:" + m[1].str() + " Enter";
    if (cue == "to count by:") return "text:5 Enter";
    if (cue == "10 X ?") return "text:3 Enter";
    if (cue == "Enter the correct digit." || cue == "Enter one digit only!") return "text:0 Enter";
    if (cue == "again.)" || cue == "just press its number.") return "Esc";
    return "Space";
}

bool draws(const std::vector<Event>& trace, size_t first_new, const std::string& text) {
    for (size_t i = first_new; i < trace.size(); ++i)
        if (trace[i].ev() == "text" && trace[i].text("s") == text) return true;
    return false;
}

Driver blank_pupil(PupilPlan plan, KeyLog log) {
    struct State {
        size_t seen = 0;
        std::string cue;
        bool finished = false;
        size_t closed = 0;
    };
    auto state = std::make_shared<State>();
    return [plan = std::move(plan), log, state](const std::vector<Event>& trace) -> std::optional<std::string> {
        const size_t first_new = state->seen;
        for (; state->seen < trace.size(); ++state->seen) {
            const Event& e = trace[state->seen];
            if (e.ev() == "text" && e.number("colour") != 0 && !blank(e.text("s"))) state->cue = e.text("s");
        }
        const auto sent = static_cast<long>(log->size());
        if (sent >= plan.max_lines) return std::nullopt;
        if (sent >= static_cast<long>(plan.opening.size())) {
            state->finished = state->finished || (plan.done && plan.done(trace, first_new));
        }
        std::string keys;
        if (sent < static_cast<long>(plan.opening.size()))
            keys = plan.opening[static_cast<size_t>(sent)];
        else if (!state->finished)
            keys = blank_answer(state->cue);
        else if (state->closed < plan.closing.size())
            keys = plan.closing[state->closed++];
        else
            return std::nullopt;
        log->push_back(keys);
        return keys;
    };
}

}  // namespace testing_support
