// SPDX-License-Identifier: GPL-3.0-or-later
// Beginner's mode: a new pupil's fixed path through the topics in seven
// steps, the record remembering the next one.
#pragma once

#include <cstdint>

namespace nb {

// Runs from `step` to the end of step 7, then enters the main menu; a step
// outside 1 to 7 enters it at once.
[[noreturn]] void beginners_mode(int16_t step);

}  // namespace nb
