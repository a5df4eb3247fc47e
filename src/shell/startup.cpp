// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the top-level loop around the main menu.
#include "shell/startup.h"

#include <string>

#include "platform/devices.h"
#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "progress/sign_in.h"
#include "shell/beginners_mode.h"
#include "shell/help_screen.h"
#include "shell/main_menu.h"
#include "toolkit/entry.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/title_screen.h"

namespace nb {
namespace {

bool records_loaded = false;

// The run-wide values every screen starts from.
void set_run_defaults() {
    sound_on = 1;
    pace = 100;
    current_student = 0;
    round_total = 4;
    standard_grid();
    new_name_pending = 0;
    first_try = round_correct = all_time_percent = round_percent = current_level = 0;
    set_help_screen(help_screen);
    set_beginners_mode(beginners_mode);
}

// The records file's name and the folder it is in, for messages.
std::string records_name() { return records_path().substr(records_path().rfind('/') + 1); }
std::string records_folder() {
    const std::string whole = platform::absolute_name(records_path());
    const size_t slash = whole.rfind('/');
    return slash == 0 ? "/" : whole.substr(0, slash);
}

// The start-up failure: one line on the graphics screen in the kernel's
// default font, a low beep and five seconds to read it.
[[noreturn]] void stop_at_start(const char* on_screen) {
    gfx::outtextxy(unit_x / 3, 4 * unit_y, on_screen);
    beep(280, 40);
    pause(50 * pace);
    platform::exit_program(1);
}

[[noreturn]] void stop_without_records(const LoadOutcome& load) {
    if (load.result == LoadResult::in_use) {
        platform::diagnostic("the records file " + records_name() + " in " + records_folder() +
                             " is in use by another Numbrook; close that one first");
        stop_at_start("Records file in use by another Numbrook...");
    }
    const bool missing = !platform::name_taken(records_path());
    platform::diagnostic("cannot open the records file " + records_name() + " in " + records_folder() + ": " +
                         load.reason +
                         (missing ? " (./run.sh creates one there, and so does numbrook --new-records)" : ""));
    stop_at_start("Cannot open records file...");
}

}  // namespace

void start_program() {
    records_loaded = false;
    // The disk prompt is in force only once leaving has been entered.
    platform::set_critical_error_hook(nullptr);
    colour_mode = 0;
    graphics_setup();
    set_run_defaults();
    if (const LoadOutcome load = load_records(); load.result != LoadResult::loaded) stop_without_records(load);
    records_loaded = true;
    copy_lists_of(records_image[0]);
    title_screen();
    try {
        sign_in();
    } catch (const MainMenuRequest&) {
    }
    // Every entry of the main menu starts it afresh; an entry from deep
    // inside a screen unwinds to here first.
    run_restarting(main_menu);
    // Only a failed leaving comes back here.
    gfx::cleardevice();
    platform::getch(platform::any_key());
    platform::exit_program(1);
}

void save_records_on_close() {
    // Nobody is there to answer the disk prompt any more.
    platform::set_critical_error_hook(nullptr);
    if (records_loaded) save_records();
}

}  // namespace nb
