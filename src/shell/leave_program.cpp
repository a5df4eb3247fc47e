// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program.
#include "shell/leave_program.h"

#include <string>

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "progress/records.h"
#include "progress/sign_in.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// The code compared with the key read at the disk-error prompt to choose abort.
constexpr int esc_key = 27;

// The drive letter of the working directory, as the old PC named its
// drives; Linux has none but the one it runs from, shown as C.
char drive_letter() { return 'C'; }

// The old PC's string output: the text console, and the graphics screen
// while it is on.
void dos_string_output(const std::string& text) {
    // Sends the text one character at a time through console::teletype.
    for (char ch : text) console::teletype(ch);
}

void hand_over() {
    // When the save fails, no next pupil is offered: the error is shown until a key is pressed,
    // and leave_program returns to its caller.
    if (!save_records()) {
        gfx::cleardevice();
        set_text_size(3);
        gfx::outtextxy(unit_x, 3 * unit_y, "Error updating the records file.");
        beep(330, 40);
        platform::getch(platform::any_key());
        return;
    }
    // The signed-in pupil is cleared before offer_next_student runs.
    current_student = 0;
    offer_next_student();
}

void leave() {
    // Graphics are closed before the save, so a failure message goes to the text console.
    gfx::closegraph();
    if (!save_records()) {
        console::print(" Cannot update the records file (assuming CD demo use).\n");
        return;
    }
    console::textbackground(0);
    // farewell is registered just before exit_program(1), so the goodbye runs as the program ends.
    platform::atexit_program(farewell);
    platform::exit_program(1);
}

}  // namespace

void leave_program() {
    // The hook is installed first, so a disk error during either save is answered by
    // disk_error_handler.
    platform::set_critical_error_hook(disk_error_handler);
    standard_grid();
    const int16_t u = unit_x, v = unit_y;
    draw_hued_panel(static_cast<int16_t>(u / 8), static_cast<int16_t>(7 * v), static_cast<int16_t>(7 * (u / 8) + u),
                    static_cast<int16_t>(10 * v), 2, 62);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    set_hue(60);
    draw_thick_text(u, static_cast<int16_t>(8 * v + v / 4), 0, "Exit Numbrook 3+4 ?");
    use_pen_colour();
    gfx::outtextxy(u, 9 * v + v / 3, "'y' = yes     'n'= no");
    const int key = platform::getch(platform::choice("y n"));
    // Only n or N keeps the program running; any other key the choice accepts leaves.
    if (key == 'n' || key == 'N')
        hand_over();
    else
        leave();
}

platform::ErrorAnswer disk_error_handler(const platform::CriticalError&) {
    dos_string_output(std::string(" When using CD demo press ESC, or press <ENTER> with NB34 floppy disk in drive ") +
                      drive_letter() + "\n");
    // Esc aborts the failing operation, and any other accepted key retries it.
    return platform::getch(platform::choice("Enter Esc")) == esc_key ? platform::ErrorAnswer::abort : platform::ErrorAnswer::retry;
}

void farewell() {
    console::textbackground(0);
    // Three lines of 79 blanks are written on background 0 before the goodbye text.
    for (int i = 0; i < 3; ++i) console::cputs(std::string(79, ' ') + "\r\n");
    // Yellow (14) is used only in colour mode 1, and 7 then restores light grey for the lines
    // after.
    if (colour_mode == 1) console::textcolor(14);
    console::cputs("                         Goodbye from Numbrook 3+4\r\n");
    if (colour_mode == 1) console::textcolor(7);
    console::cputs("\r\n");
    console::cputs("                         Numbrook 3+4, version " NUMBROOK_VERSION "\r\n");
    console::cputs("                         Free software: share it with other pupils and schools.\r\n");
    console::cputs("                         Questions and ideas: see the README that came with it.\r\n");
    for (int i = 0; i < 12; ++i) console::cputs("\r\n");
    // The title tune, a pause of five paces, then the menu tune backwards, and nosound makes sure
    // no tone is left playing.
    play_tune(title_tune);
    pause(5 * pace);
    play_tune_reversed(menu_tune);
    platform::nosound();
}

}  // namespace nb
