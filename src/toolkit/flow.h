// SPDX-License-Identifier: GPL-3.0-or-later
// Entering the main menu afresh from anywhere: the screen that asks for it
// is abandoned, unwound by one exception that the top-level loop catches,
// so repeated entries never grow the stack.
#pragma once

namespace nb {

struct MainMenuRequest {};

[[noreturn]] inline void enter_main_menu() { throw MainMenuRequest{}; }

// Runs the screen, and runs it again from the top each time the main menu
// is asked for from inside it; returns when the screen returns.
inline void run_restarting(void (*screen)()) {
    for (;;) {
        try {
            screen();
            return;
        } catch (const MainMenuRequest&) {
        }
    }
}

}  // namespace nb
