// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the graphics screen for the adapter, the run-wide values, the
// records file, and the hand-over to the main menu.
#pragma once

namespace nb {

// The whole program from its first step.
void start_program();

// Writes the records when the window is closed or the script ends, as if
// the pupil had left; nothing when they were never read.
void save_records_on_close();

}  // namespace nb
