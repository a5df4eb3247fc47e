// SPDX-License-Identifier: GPL-3.0-or-later
// The help page that F1 (or any key but space and Esc) at the bottom-line
// prompt shows.
#pragma once

namespace nb {

// Draws on the screen the caller has cleared; returns at space.
void help_screen();

}  // namespace nb
