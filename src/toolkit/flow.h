// Entering the main menu afresh from anywhere: the screen that asks for it
// is abandoned, unwound by one exception that the top-level loop catches,
// so repeated entries never grow the stack.
#pragma once

namespace nb {

struct MainMenuRequest {};

[[noreturn]] inline void enter_main_menu() { throw MainMenuRequest{}; }

}  // namespace nb
