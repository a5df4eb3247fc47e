// SPDX-License-Identifier: GPL-3.0-or-later
// The six topic menus the main menu opens: each decorates the screen, draws
// its frame and runs its items until its return key or an unused key.
#pragma once

namespace nb {

void counting_menu();
void operations_menu();
void estimating_menu();
void word_problems_menu();
void fractions_menu();
void shapes_menu();

}  // namespace nb
