// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the top-level loop around the main menu.
#include "shell/startup.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/host.h"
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

struct AdapterValues {
    int driver;
    int16_t pen_colour;
    int16_t colour_mode;
    bool max_x_639;  // the screen is used 640 columns wide
    int16_t aspect_percent;
    int16_t text_scale_x;
    int16_t text_scale_y;
};

constexpr std::array<AdapterValues, 6> adapter_values = {{
    {gfx::CGA, 15, 2, false, 42, 9, 6},
    {gfx::EGA, 63, 1, true, 73, 9, 10},
    {gfx::EGAMONO, 63, 0, true, 79, 9, 10},
    {gfx::IBM8514, 63, 1, true, 100, 9, 13},
    {gfx::HERCMONO, 1, 0, false, 69, 10, 10},
    {gfx::VGA, 63, 1, true, 100, 9, 13},
}};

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

void graphics_setup() {
    for (auto driver : {gfx::LinkedDriver::cga, gfx::LinkedDriver::hercules, gfx::LinkedDriver::ega_vga,
                        gfx::LinkedDriver::ibm8514})
        if (gfx::registerbgidriver(driver) < 0) platform::exit_program(1);
    if (gfx::registerbgifont(gfx::LinkedFont::triplex) < 0) platform::exit_program(1);
    int driver = gfx::DETECT, mode = 0;
    gfx::initgraph(driver, mode, "");
    if (const int result = gfx::graphresult(); result != gfx::grOk) {
        platform::diagnostic("graphics adapter error: " + gfx::grapherrormsg(result));
        console::print(" Graphics adapter error: " + gfx::grapherrormsg(result) + "\n");
        platform::exit_program(1);
    }
    max_x = static_cast<int16_t>(gfx::getmaxx());
    max_y = static_cast<int16_t>(gfx::getmaxy());
    const AdapterValues* values = nullptr;
    for (const auto& v : adapter_values)
        if (v.driver == driver) values = &v;
    if (values == nullptr) {
        console::print("Graphics system error: " + gfx::grapherrormsg(gfx::grOk) + "\n");
        console::print("or unsupported graphics adapter.\n");
        platform::exit_program(1);
    }
    pen_colour = values->pen_colour;
    colour_mode = values->colour_mode;
    if (values->max_x_639) max_x = 639;
    aspect_percent = values->aspect_percent;
    text_scale_x = values->text_scale_x;
    text_scale_y = values->text_scale_y;
    platform::host().trace("start", {{"adapter", std::string(gfx::selected_adapter())},
                                     {"max_x", int64_t{max_x}},
                                     {"max_y", int64_t{max_y}}});
}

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
