// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen.
#include "shell/help_screen.h"

#include <array>
#include <string_view>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// One line of the help page; help_screen multiplies its position by unit_x and unit_y.
struct HelpLine {
    int16_t x, y;  // in units of max_x/100 and max_y/24
    std::string_view text;
};

// The Alt-F9 line stands above the Esc line although it is drawn after it.
constexpr std::array<HelpLine, 16> help_lines = {{
    {8, 1, "Using Numbrook 3+4  (See NB34.DOC file on disk.)"},
    {1, 3, "Enter a Number...means press number(s), then press <Enter>."},
    {1, 5, "Num Lock key must be ON if the number key pad is used!"},
    {1, 7, "The program may pause to give time for reading, but will continue."},
    {1, 9, "WHEN SHOWN AS OPTIONS ON-SCREEN YOU CAN USE:"},
    {4, 11, "<Esc>  to quit and go to main menu."},
    {4, 10, "<Alt>-<F9>  to change settings: encouragement, students, etc."},
    {4, 12, "<F1>  to display this screen."},
    {1, 14, "BEGINNERS MODE vs. MENU MODE:"},
    {4, 15, "The automatic Beginners' Mode is designed to help students get"},
    {4, 16, "started. Choose a mode when a student's name is entered. After"},
    {4, 17, "a certain level has been reached, only the menus are available. "},
    {1, 19, "RECORD KEEPING: (See graph, item 5 on Shapes, Sizes, Graph Menu)"},
    {4, 20, "The program tracks progress for up to three students, including"},
    {4, 21, "problems done, number correct, and difficulty level, by category."},
    {27, 24, "(Press space-bar to continue.)"},
}};

}  // namespace

void help_screen() {
    // The shared units are set afresh here. With max_x 639 and max_y 479, unit_x is 6 and unit_y
    // is 19, so the line at {4, 11} is drawn at 24, 209.
    unit_x = static_cast<int16_t>(max_x / 100);
    unit_y = static_cast<int16_t>(max_y / 24);
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    for (const HelpLine& line : help_lines) gfx::outtextxy(line.x * unit_x, line.y * unit_y, line.text);
    while (platform::getch(platform::choice("Space")) != ' ') beep(230, 20);
    // The grid and text size are reset before returning, and the caller inherits the units and
    // text settings standard_grid leaves.
    standard_grid();
    set_text_size(3);
}

}  // namespace nb
