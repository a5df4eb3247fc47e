// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil who goes through whatever the program shows without ever giving
// a right answer on purpose: blanks where an answer is typed, the first
// number offered where a choice must be made, Esc where only Esc moves on.
// Whole runs of beginner's mode and of every menu item use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace testing_support {

// The keys the pupil has sent, a line for each time the program waited;
// played back as a script they repeat the run exactly.
using KeyLog = std::shared_ptr<std::vector<std::string>>;

// Whether the trace from `first_new` on shows that a stage is over.
using StageEnd = std::function<bool(const std::vector<Event>& trace, size_t first_new)>;

// A part of the pupil's run: keys typed first, a line for each wait, then
// blank answers until `done` holds (no `done`: the stage ends with its keys).
struct Stage {
    std::vector<std::string> keys;
    StageEnd done;
};

struct PupilPlan {
    std::vector<Stage> stages;  // after the last one, the input ends
    long max_lines = 20000;     // a stuck run ends here
};

Driver blank_pupil(PupilPlan plan, KeyLog log = std::make_shared<std::vector<std::string>>());

// A new pupil, Ann Lee, signing in on the file --new-records writes and
// choosing beginner's mode, through all seven steps to the main menu, then
// leaving.
PupilPlan beginners_mode_plan();

// The highest level any topic-menu item's rules tell apart.
inline constexpr uint16_t curriculum_highest_level = 17;
// A session at `level`: from the Num Lock notice to the main menu, into each
// menu with an item that tells `level` apart, each such item in turn, back
// to the main menu, and leaving; `visits` counts the items.
PupilPlan curriculum_session(uint16_t level, size_t& visits);
// Ann Lee past beginner's mode with every category at `level`.
std::vector<uint8_t> records_at(uint16_t level);

// What the pupil answers when the last words on the screen are `cue`.
std::string blank_answer(const std::string& cue);

// A stage's end: a text event from `first_new` on that draws `text`.
StageEnd when_drawn(std::string text);

}  // namespace testing_support
