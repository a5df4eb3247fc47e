// A pupil who goes through whatever the program shows without ever giving
// a right answer on purpose: blanks where an answer is typed, the first
// number offered where a choice must be made, Esc where only Esc moves on.
// Whole runs of beginner's mode and of every menu item use it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace testing_support {

// The keys the pupil has sent, a line for each time the program waited;
// played back as a script they repeat the run exactly.
using KeyLog = std::shared_ptr<std::vector<std::string>>;

struct PupilPlan {
    // Typed first, a line for each wait.
    std::vector<std::string> opening;
    // Once this holds for the trace, the pupil stops typing.
    std::function<bool(const std::vector<Event>&, size_t first_new)> done;
    // Typed once `done` holds, a line for each wait; then the input ends.
    std::vector<std::string> closing;
    // The longest the pupil keeps going (a stuck run ends here).
    long max_lines = 20000;
};

Driver blank_pupil(PupilPlan plan, KeyLog log = std::make_shared<std::vector<std::string>>());

// What the pupil answers when the last words on the screen are `cue`.
std::string blank_answer(const std::string& cue);

// A plan's end: the first text event from `first_new` on that draws `text`.
bool draws(const std::vector<Event>& trace, size_t first_new, const std::string& text);

}  // namespace testing_support
