// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program: hand the computer to the next pupil, or write the
// records and say goodbye on the text screen.
#pragma once

#include "platform/file_access.h"

namespace nb {

// Called for the main menu's "7". Returns only when the records file could
// not be written.
void leave_program();

// Asks the pupil on screen whether to try a failed write again.
platform::ErrorAnswer disk_error_handler(const platform::CriticalError& error);

// The goodbye on the text screen, run as the program ends.
void farewell();

}  // namespace nb
