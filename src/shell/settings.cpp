// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: lists, pupils, sound and display.
#include "shell/settings.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/learner.h"
#include "progress/records.h"
#include "progress/sign_in.h"
#include "toolkit/entry.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

constexpr int escape_key = 27;

int16_t I(int value) { return static_cast<int16_t>(value); }
// Rows are measured in unit_y and may be fractional. With unit_y 40, row(2.5) is 100, and any
// remainder is truncated.
int16_t row(double r) { return I(static_cast<int>(r * unit_y)); }

// Only EGA and VGA screens can show both.
bool display_switchable() {
    // Only the exact names match, so "ega-mono" cannot switch.
    const std::string_view adapter = gfx::selected_adapter();
    return adapter == "ega" || adapter == "vga";
}

// The pen of a monochrome screen on each adapter.
struct MonochromePen {
    std::string_view adapter;
    int16_t pen;
};
constexpr std::array<MonochromePen, 6> monochrome_pens = {
    {{"cga", 15}, {"ega", 63}, {"ega-mono", 63}, {"ibm8514", 63}, {"hercules", 1}, {"vga", 63}}};

// An adapter missing from the table gets pen 15.
int16_t monochrome_pen() {
    for (const auto& [adapter, pen] : monochrome_pens)
        if (adapter == gfx::selected_adapter()) return pen;
    return 15;
}

// The pupils list reads slot i of records_image. The other two lists read entry i of the current
// pupil's record. An empty pupil slot shows as blank rather than a lone space.
std::string list_entry(int16_t which, size_t i) {
    const student_record& record = records_image[current_student];
    if (which == pupils_list) {
        const student_record& pupil = records_image[i];
        return pupil.first_name.empty() ? std::string() : pupil.first_name.text() + " " + pupil.last_name.text();
    }
    return which == praise_words_list ? record.record_praise_words[i].text() : record.record_problem_names[i].text();
}

// This is indexed by the ListKind value, so the order must stay problem names, praise words,
// pupils.
constexpr std::array<std::string_view, 3> list_titles = {"Word Problem Names", "Encouraging Words", "Students' Names"};

// This sets the global grid to 16 columns by 12 rows, with entry i drawn on row i + 1. It then
// leaves unit_x at 4/7 of the width, where edit_pupils and edit_words draw their instructions
// afterwards.
void draw_list(int16_t which) {
    gfx::cleardevice();
    set_text_size(3);
    unit_x = I(max_x / 16);
    unit_y = I(max_y / 12);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    const size_t entries = which == pupils_list ? student_count : list_length;
    for (size_t i = 0; i < entries; ++i)
        gfx::outtextxy(unit_x, row(static_cast<double>(i + 1)), std::to_string(i + 1) + ") " + list_entry(which, i));
    unit_x = I(4 * (max_x / 7));
    gfx::outtextxy(unit_x / 2 + unit_x / 7, row(1), "<-- Current " + std::string(list_titles[static_cast<size_t>(which)]));
}

// A deletion is written only once the file as it was is kept as a
// backup; when the disk has no room for that, the pupil stays in the file
// and the screen says so, and the next save tries again.
void save_deletion() {
    const SaveResult saved = save_records_quietly();
    // Every other save result returns without a message.
    if (saved != SaveResult::deletion_refused && saved != SaveResult::deletion_refused_disk_full) return;
    gfx::cleardevice();
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::outtextxy(max_x / 2, max_y / 2,
                   saved == SaveResult::deletion_refused_disk_full ? "The records could not be changed: the disk is full."
                                                                : "The records could not be changed.");
    // The beep and the wait for any key keep the message on screen until it is read.
    beep(330, 40);
    platform::getch(platform::any_key());
}

// A learning platform's learner is its only pupil, named by the platform:
// the list is shown, and nothing on it changes.
[[noreturn]] void show_learner() {
    gfx::outtextxy(unit_x, row(7), "<Esc> to quit:");
    while (platform::getch(platform::choice("Esc")) != escape_key) beep(230, 20);
    enter_main_menu();
}

[[noreturn]] void edit_pupils() {
    if (learner) show_learner();
    gfx::outtextxy(unit_x, row(4), "Delete name #:");
    gfx::outtextxy(unit_x, row(5), "Press 1, 2, 3, or");
    gfx::outtextxy(unit_x, row(6), "press 4 to delete all,");
    gfx::outtextxy(unit_x, row(7), "<Esc> to quit:");
    const auto x = I(unit_x - unit_x / 8);
    gfx::outtextxy(x, row(9), "IF YOU DELETE A NAME,");
    gfx::outtextxy(x, row(10), "STUDENT RECORDS WILL");
    gfx::outtextxy(x, row(11), "  ALSO BE DELETED !");
    // Keys 1 to 4 and Esc are offered.
    const int key = platform::getch(platform::numbered_choice(4, "Esc"));
    if (key >= '1' && key <= '3') {
        // Key '1' is slot 0.
        current_student = I(key - '1');
        new_name_pending = 1;
        reset_record(records_image[current_student]);
        save_deletion();
    } else if (key == '4') {
        current_student = 0;
        // Deleting all resets every slot and makes slot 0 current.
        for (student_record& record : records_image) reset_record(record);
        save_deletion();
    } else if (key == escape_key) {
        enter_main_menu();
    }
    // After either deletion the screen is cleared and the names are asked for again. Esc has
    // already left for the main menu.
    gfx::cleardevice();
    enter_student_names();
}

// Reads one entry number and its new text; leaves for the main menu when
// the number is not 1 to 12.
void change_entry(int16_t which) {
    unit_x = I(max_x * 4 / 7);
    const auto number_x = I(unit_x + unit_x / 10);
    blink_until_key(number_x, row(9));
    // Up to three characters are read. A number outside 1 to list_length leaves for the main menu
    // before anything changes.
    const int32_t n = whole_number_value(read_line(number_x, row(9), 3, 3));
    if (n < 1 || n > list_length) enter_main_menu();
    clear_box(I(unit_x + unit_x / 20), row(8), max_x, row(9));
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    gfx::outtextxy(unit_x, row(11), "Enter new item.");
    const auto text_x = I(unit_x + unit_x / 5);
    blink_until_key(text_x, row(9), typed_text());
    // Praise words may be 16 characters long and problem names 9.
    const std::string typed = read_text_line(text_x, row(9), 3, which == praise_words_list ? 16 : 9);
    clear_box(I(unit_x - unit_x / 12), row(10), max_x, row(11));
    if (typed.empty()) return;  // a bare Enter keeps the entry

    unit_x = I(max_x / 15);
    // This clears the old entry from row n - 0.625 down to row n + 1/3. For n = 3, that is rows
    // 2.375 to about 3.33.
    clear_box(I(unit_x + max_x / 28), row(n - 0.5 - 0.125), I(unit_x + max_x / 3), row(n + 1.0 / 3));
    student_record& record = records_image[current_student];
    const auto i = static_cast<size_t>(n - 1);
    if (which == praise_words_list) {
        // The record and the live praise_words list are kept equal, so the new word is used at
        // once. The same holds for problem names below.
        record.record_praise_words[i].assign(typed);
        praise_words[i] = record.record_praise_words[i].text();
    } else {
        record.record_problem_names[i].assign(typed);
        problem_names[i] = record.record_problem_names[i].text();
    }
    // The save result is not checked here.
    save_records_quietly();
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(3);
    gfx::outtextxy(unit_x + max_x / 20, row(n), typed);
}

void edit_words(int16_t which) {
    gfx::outtextxy(unit_x, row(4), "Enter number of");
    gfx::outtextxy(unit_x, row(5), "item to change,");
    gfx::outtextxy(unit_x, row(6), "or just press");
    gfx::outtextxy(unit_x, row(7), "<Enter> to quit:");
    gfx::outtextxy(unit_x - unit_x / 8, row(9), ">");
    // Each pass changes at most one entry, so at most list_length changes happen per visit. A
    // number out of range ends the loop early by leaving for the main menu.
    for (int i = 0; i < list_length; ++i) {
        set_text_size(3);
        change_entry(which);
    }
}

// The shared screen of the two switches: the heading, the state word and
// every key but Esc flipping it.
struct Switch {
    std::string_view heading;
    void (*show)(bool erase);
    void (*flip)();
};

void run_switch(const Switch& s) {
    gfx::cleardevice();
    draw_hued_panel(I(max_x / 6), I(max_y / 5), I(max_x * 5 / 6), I(max_y * 4 / 5), 7, 62);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(4);
    gfx::outtextxy(max_x / 2, max_y / 3, s.heading);
    s.show(false);
    set_text_size(3);
    gfx::outtextxy(max_x / 2, max_y * 7 / 10, "(Space-bar to switch, ESC to exit)");
    while (platform::getch(platform::choice("Space Esc")) != escape_key) {
        // The erase must come before the flip, because show picks its word from the current state.
        s.show(true);
        s.flip();
        s.show(false);
    }
}

void show_state_word(std::string_view word, int16_t colour, bool erase) {
    set_text_size(5);
    // Erasing draws in colour 0. The pen colour is put back afterwards.
    gfx::setcolor(erase ? 0 : colour);
    draw_thick_text(I(max_x / 2), I(max_y / 2), 0, word);
    use_pen_colour();
}

void show_sound(bool erase) {
    if (sound_on == 1) {
        // Colour is used only when colour_mode is above 0; otherwise the pen colour is used.
        show_state_word("ON", colour_mode > 0 ? 60 : pen_colour, erase);
    } else {
        show_state_word("OFF", colour_mode > 0 ? 63 : pen_colour, erase);
    }
}

void show_display(bool erase) {
    if (colour_mode == 1)
        show_state_word("Color", 59, erase);
    else
        show_state_word("MONO", pen_colour, erase);
}

void flip_display() {
    // Going to monochrome takes the pen from the adapter table. Going to colour leaves pen_colour
    // as it was.
    if (colour_mode == 1) {
        colour_mode = 0;
        pen_colour = monochrome_pen();
    } else {
        colour_mode = 1;
    }
}

}  // namespace

void settings_menu() {
    gfx::cleardevice();
    draw_hued_panel(I(max_x / 5), I(max_y / 9), I(max_x * 4 / 5), I(max_y * 8 / 9), 9, 62);
    standard_grid();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(3);
    gfx::outtextxy(unit_x, row(2), "Change:");
    gfx::outtextxy(unit_x, row(3), "1) Encouragement");
    gfx::outtextxy(unit_x, row(4), "2) Word Problem Names");
    gfx::outtextxy(unit_x, row(5), "3) Students & Records");
    gfx::outtextxy(unit_x, row(6), "4) Sound ON/OFF");
    // Option 5 is both shown and accepted only on a switchable display. case '5' checks again
    // before switching.
    if (display_switchable()) gfx::outtextxy(unit_x, row(7), "5) Switch Color/MONO");
    gfx::outtextxy(unit_x, row(8), "(Choose a number or <Esc>)");
    switch (platform::getch(platform::numbered_choice(display_switchable() ? 5 : 4, "Esc"))) {
        case escape_key: enter_main_menu();
        case '1': edit_list(praise_words_list); break;
        case '2': edit_list(problem_names_list); break;
        case '3': edit_list(pupils_list); break;
        case '4': sound_switch(); break;
        case '5':
            if (display_switchable()) display_switch();
            break;
        default: break;
    }
}

void edit_list(int16_t which) {
    draw_list(which);
    // The pupils list goes to edit_pupils, which does not return, so edit_words runs only for the
    // two word lists.
    if (which == pupils_list) edit_pupils();
    edit_words(which);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
}

// 1 - sound_on turns 1 into 0 and 0 into 1.
void sound_switch() { run_switch({"Sound is:", show_sound, [] { sound_on = static_cast<int16_t>(1 - sound_on); }}); }

void display_switch() { run_switch({"Video is set to:", show_display, flip_display}); }

}  // namespace nb
