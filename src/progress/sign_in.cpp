// SPDX-License-Identifier: GPL-3.0-or-later
// Student sign-in.
#include "progress/sign_in.h"

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/learner.h"
#include "progress/progress_graph.h"
#include "progress/records.h"
#include "toolkit/entry.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// ASCII carriage return and backspace, as getch reports them.
constexpr int enter_key = 13, backspace_key = 8;

// A record counts as occupied exactly when its first name is non-empty.
bool occupied(int16_t record) { return !records_image[record].first_name.empty(); }

// The first free record, or -1 when all three hold names.
int16_t first_free_record() {
    for (int16_t r = 0; r < student_count; ++r)
        if (!occupied(r)) return r;
    return -1;
}

int16_t at(int units, int fraction_of_unit = 0) {
    // Returns a row in pixels: units whole rows plus 1/fraction of a row, where 0 means no
    // fraction. For example, with unit_y 48, at(4, 2) is 192 + 24 = 216.
    return static_cast<int16_t>(units * unit_y + (fraction_of_unit ? unit_y / fraction_of_unit : 0));
}

void text_in_hue(int16_t hue, int16_t y, const std::string& text) {
    set_hue(hue);
    gfx::outtextxy(unit_x, y, text);
    // The pen colour is restored so that later plain text is not drawn in the hue.
    use_pen_colour();
}

// The panel along the bottom of the screen that several screens use.
void bottom_panel(int16_t fill, int16_t hue) {
    draw_hued_panel(static_cast<int16_t>(unit_x / 8), static_cast<int16_t>(7 * unit_y - unit_y / 8),
                    static_cast<int16_t>(unit_x * 15 / 8), max_y, fill, hue);
}

void blank_bottom_panel() {
    // Covers the same rectangle as bottom_panel, which wipes whatever that panel showed.
    draw_panel(static_cast<int16_t>(unit_x / 8), static_cast<int16_t>(7 * unit_y - unit_y / 8),
               static_cast<int16_t>(unit_x * 15 / 8), max_y, 9);
}

void question_panel() {
    draw_hued_panel(static_cast<int16_t>(unit_x / 4), static_cast<int16_t>(3 * unit_y + unit_y / 8),
                    static_cast<int16_t>(max_x - unit_x / 4), static_cast<int16_t>(8 * unit_y + unit_y / 2), 7, 57);
}

// 39 tones of 10 ms from 440 Hz upwards.
void rising_sweep() {
    for (int hz = 440; hz < 2000; hz += 40) beep(static_cast<int16_t>(hz), 10);
}

void num_lock_notice() {
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    bottom_panel(9, 63);
    text_in_hue(62, at(8) - unit_y / 4, "Please be sure the Num Lock key is ON");
    text_in_hue(62, at(9) - unit_y / 2, "if you use the key pad to enter numbers !");
    gfx::outtextxy(unit_x, at(9, 2), "(Press any key to continue.)");
    for (int i = 0; i < 3; ++i) {
        beep(680, 80);
        pause(2 * pace);
    }
    // Sign-in goes on only after a key press, and the panel is blanked before the next screen.
    platform::getch(platform::any_key());
    blank_bottom_panel();
}

// Stays null until set_beginners_mode is called. While it is null, choosing 1 goes straight to the
// main menu.
void (*beginners_mode)(int16_t) = nullptr;

[[noreturn]] void choose_mode() {
    gfx::outtextxy(unit_x, at(6), "Choose (1) Beginner's Mode");
    gfx::outtextxy(unit_x, at(7), "or   (2) Go to Menus");
    if (platform::getch(platform::choice("1 2")) == '1' && beginners_mode)
        beginners_mode(static_cast<int16_t>(records_image[current_student].beginner_step));
    enter_main_menu();
}

[[noreturn]] void welcome_back() {
    const student_record& record = records_image[current_student];
    clear_box(static_cast<int16_t>(unit_x * 5 / 12), at(3, 2), static_cast<int16_t>(unit_x * 19 / 12), at(8));
    set_text_size(4);
    text_in_hue(59, at(4), "Hello again " + student_first_name + " !");
    play_tune(greeting_tune);
    progress_hint();
    // Once step 7 has been finished, beginner_step holds 8, so returning pupils are no longer
    // offered beginner's mode.
    if (record.beginner_step <= 7) choose_mode();
    enter_main_menu();
}

void file_full_notice() {
    draw_hued_panel(static_cast<int16_t>(unit_x / 4), static_cast<int16_t>(3 * unit_y - unit_y / 8),
                    static_cast<int16_t>(unit_x * 7 / 4), static_cast<int16_t>(9 * unit_y + unit_y / 3), 1, 4);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_hue(62);
    gfx::outtextxy(unit_x, at(4), "The students' record file is full.");
    gfx::outtextxy(unit_x, at(5), "To delete a name, press 'y' at any name,");
    gfx::outtextxy(unit_x, at(6), "press <ALT><F-9> at the main menu, and");
    gfx::outtextxy(unit_x, at(7), "then follow directions in NB34.DOC");
    use_pen_colour();
    beep(320, 40);
    pause(20 * pace);
    gfx::outtextxy(unit_x, at(8), "(Press space-bar to continue)");
    platform::getch(platform::any_key());
}

enum class Answer { yes, no };

Answer read_yes_no() {
    for (;;) {
        const int key = platform::getch(platform::choice("y n"));
        // Both cases are accepted. Any other key that getch delivers is read again until y or n
        // arrives.
        if (key == 'y' || key == 'Y') return Answer::yes;
        if (key == 'n' || key == 'N') return Answer::no;
    }
}

// Asks about the occupied record current_student. Returns when the pupil
// says no and the walk goes on from current_student.
void ask_is_this_student() {
    standard_grid();
    question_panel();
    rising_sweep();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(4);
    gfx::outtextxy(unit_x, at(4, 2), "Is this");
    text_in_hue(59, at(5, 2), student_first_name + " " + student_last_name + " ?");
    gfx::outtextxy(unit_x, at(7), "y = yes   or   n = no");
    // A yes never returns, because welcome_back ends in the main menu.
    if (read_yes_no() == Answer::yes) welcome_back();
    ++current_student;
    // While records remain, the panel is redrawn and the caller's walk continues from the next
    // record.
    if (current_student <= 2) {
        question_panel();
        return;
    }
    // Past the last record, a free record is filled through name entry, which never returns.
    if (const int16_t free = first_free_record(); free >= 0) {
        question_panel();
        current_student = free;
        enter_student_names();
    }
    // Reached only when every record holds a name. The walk restarts at record 0 after the notice.
    current_student = 0;
    file_full_notice();
}

void ask_for_name(bool last) {
    set_text_size(3);
    // The flag is read before the last-name prompt clears it, so both prompts of one entry say
    // "new".
    const bool fresh = new_name_pending != 0;
    if (last) new_name_pending = 0;
    const char* prompt = last ? (fresh ? "Type new LAST name, and press <Enter>:" : "Type your LAST name, and press <Enter>:")
                              : (fresh ? "Type new FIRST name, and press <Enter>:" : "Type your FIRST name, and press <Enter>:");
    gfx::outtextxy(unit_x, at(8) - unit_y / 4, prompt);
    beep(880, 80);
    set_text_size(4);
}

[[noreturn]] void greet_new_pupil() {
    draw_hued_panel(static_cast<int16_t>(unit_x / 3), static_cast<int16_t>(3 * unit_y + unit_y / 8),
                    static_cast<int16_t>(unit_x * 5 / 3), static_cast<int16_t>(8 * unit_y + unit_y / 2), 7, 57);
    rising_sweep();
    set_text_size(4);
    text_in_hue(59, at(4), "Hello " + student_first_name + " !");
    play_tune(greeting_tune);
    choose_mode();
}

// The learner of a learning platform is the first record's pupil, under
// the platform's name: welcomed back, or greeted as a new pupil.
[[noreturn]] void sign_in_learner() {
    current_student = 0;
    student_record& record = records_image[0];
    // Occupancy is taken before the learner's names are written. This way, a first visit still
    // gets the new-pupil greeting.
    const bool known = occupied(0);
    student_first_name = learner->first;
    student_last_name = learner->last;
    // The record is rewritten and saved only when the names differ, so an unchanged learner causes
    // no save.
    if (record.first_name.text() != student_first_name || record.last_name.text() != student_last_name) {
        record.first_name.assign(student_first_name);
        record.last_name.assign(student_last_name);
        save_records_quietly();
    }
    standard_grid();
    if (known) welcome_back();
    greet_new_pupil();
}

}  // namespace

void set_beginners_mode(void (*mode)(int16_t step)) { beginners_mode = mode; }

void sign_in() {
    standard_grid();
    num_lock_notice();
    if (learner) sign_in_learner();
    // With record 0 empty, name entry starts there at once and never returns.
    if (!occupied(0)) {
        current_student = 0;
        enter_student_names();
    }
    offer_next_student();
}

void offer_next_student() {
    // Under a learning platform the walk is skipped, and record 0 always belongs to the learner.
    if (learner) sign_in_learner();
    for (;;) {
        standard_grid();
        if (occupied(current_student)) {
            const student_record& record = records_image[current_student];
            student_first_name = record.first_name.text();
            student_last_name = record.last_name.text();
            // Returns only after a "no". By then current_student has been advanced or reset to 0,
            // so the loop asks about the next record.
            ask_is_this_student();
            continue;
        }
        // This point is reached only after passing an empty record, so first_free_record finds one
        // here.
        if (++current_student == student_count) {
            current_student = first_free_record();
            enter_student_names();
        }
    }
}

void enter_student_names() {
    student_record& record = records_image[current_student];
    do {
        standard_grid();
        // The loop repeats the whole entry, both names, until the pupil confirms. The record is
        // saved only after a yes.
        bottom_panel(9, 57);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
        ask_for_name(false);
        gfx::outtextxy(unit_x / 3 + unit_x / 5, at(9, 4), "? >");
        student_first_name = read_name();
        // Wipes the first-name prompt and the typed first name before the last-name prompt is
        // drawn in the same place.
        clear_box(static_cast<int16_t>(unit_x * 2 / 9), at(7, 4), static_cast<int16_t>(max_x * 21 / 24), at(8, 4));
        clear_box(static_cast<int16_t>(unit_x * 5 / 8), at(8), static_cast<int16_t>(unit_x * 3 / 2),
                  static_cast<int16_t>(10 * unit_y - unit_y / 8));
        ask_for_name(true);
        student_last_name = read_name();
        // Both names at once: a window closed between them leaves the
        // record as it was, never half-named.
        record.first_name.assign(student_first_name);
        record.last_name.assign(student_last_name);
    } while (!confirm_student_names());
    save_records_quietly();
    greet_new_pupil();
}

bool confirm_student_names() {
    bottom_panel(9, 4);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::outtextxy(unit_x, at(8) - unit_y / 4, "The name " + student_first_name + " " + student_last_name);
    gfx::outtextxy(unit_x, at(9), "will be used in the program. Are you sure? y/n");
    if (read_yes_no() == Answer::no) return false;
    set_text_size(4);
    blank_bottom_panel();
    return true;
}

std::string read_name() {
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
    // unit_x becomes a third of the width, the left edge of the left-justified name. standard_grid
    // is called again before returning.
    unit_x = static_cast<int16_t>(max_x / 3);
    const int16_t x = unit_x, y = at(9, 4);
    // The zero-filled buffer, one byte longer than the name, keeps a terminator after any name of
    // up to name_length characters.
    std::string buffer(name_length + 1, '\0');
    size_t p = 0;
    // Input ends at Enter or once name_length characters have been typed.
    while (p < static_cast<size_t>(name_length)) {
        const int key = platform::getch(typed_text());
        // An extended key is passed over whole: its 0 would end the name there.
        if (key == 0) {
            platform::getch(typed_text());
            continue;
        }
        if (key == enter_key) {
            buffer[p] = '\0';
            break;
        }
        if (key == backspace_key) {
            clear_box(static_cast<int16_t>(max_x / 3 - max_x / 27), at(9),
                      static_cast<int16_t>(max_x * 2 / 3), static_cast<int16_t>(10 * unit_y - unit_y / 8));
            // Backspace writes a space over the last character instead of a terminator. For
            // example, "ab" then backspace leaves "a ". A following Enter cuts it to "a", while a
            // new key overwrites the space.
            if (p > 0) buffer[--p] = ' ';
        } else {
            buffer[p++] = static_cast<char>(key);
            buffer[p] = '\0';
        }
        gfx::outtextxy(x, y, buffer.c_str());
    }
    standard_grid();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    // The copy stops at the first NUL, so the unused tail of the buffer is dropped.
    return std::string(buffer.c_str());
}

}  // namespace nb
