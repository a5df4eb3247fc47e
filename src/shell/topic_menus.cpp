// SPDX-License-Identifier: GPL-3.0-or-later
// The topic menus: decorations, frame and keys.
#include "shell/topic_menus.h"
#include "shell/topic_menu.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "lessons/fractions/fraction_pictures.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "shell/main_menu.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

using platform::random_mod;

// The menus whose decorations are words in thick text: hue, text, size,
// y and x drawn in this order for each of three repeats.
void thick_word_decorations(std::span<const std::string_view> words, int16_t size_base, bool size_grows) {
    // Each of the three repeats draws in its own band a quarter of the screen high: y is a random
    // offset below max_y/4 plus i quarters. With max_y 480 the words start in 0–119, 120–239 and
    // 240–359, so the lowest quarter gets none.
    for (int i = 0; i < 3; ++i) {
        // The hue is one of six, 57 through 62, the same range every decoration in this file uses.
        set_hue(static_cast<int16_t>(random_mod(6) + 57));
        const std::string_view text = words[random_mod(static_cast<int>(words.size()))];
        // With size_grows the size steps up by one each repeat. Counting's base 4 gives sizes 4–7,
        // then 5–8, then 6–9; the other menus stay at 6–9 throughout.
        const auto size = static_cast<int16_t>(random_mod(4) + size_base + (size_grows ? i : 0));
        const auto y = static_cast<int16_t>(random_mod(max_y / 4) + i * (max_y / 4));
        const auto x = static_cast<int16_t>(random_mod(max_x / 2));
        draw_thick_text(x, y, size, text);
        // The pitch rises 400, 500, 600 over the three repeats.
        beep(static_cast<int16_t>(400 + 100 * i), 80);
        pause(5 * pace);
    }
}

constexpr std::array<std::string_view, 5> counting_words = {"1,2,3,4", "2,4,6,8", "3,6,9,12", "4,8,12,16",
                                                            "5,10,15,20"};
constexpr std::array<std::string_view, 5> estimating_words = {"Nearly", "Almost", "About", "Close to", "Around"};
constexpr std::array<std::string_view, 10> word_problem_words = {"plus",  "equals", "minus",  "more",   "less",
                                                                 "how",   "many",   "times",  "divide", "add"};
// operations_decorations and fractions_decorations pick from these with random_mod(7) rather than
// the list's size, so both lists must keep exactly seven entries.
constexpr std::array<std::string_view, 7> operation_signs = {"+", "-", "X", "/", "?", ".", "="};
constexpr std::array<std::string_view, 7> fraction_words = {"10%", "3.14", "25%", "12%", "5.55", "4%", "9.2"};

// The way back: the screen cleared, seven digits and a rising run.
void return_flourish() {
    // The screen is cleared first so the digits land on an empty screen; run_topic_menu leaves as
    // soon as this returns.
    gfx::cleardevice();
    for (int i = 0; i < 7; ++i) {
        scatter_decoration(std::to_string(random_mod(10)));
        beep(static_cast<int16_t>(880 + 60 * i), 80);
        pause(3 * pace);
    }
}

}  // namespace

void counting_decorations() { thick_word_decorations(counting_words, 4, true); }
void estimating_decorations() { thick_word_decorations(estimating_words, 6, false); }
void word_problem_decorations() { thick_word_decorations(word_problem_words, 6, false); }

void operations_decorations() {
    for (int i = 0; i < 8; ++i) {
        // Eight signs with a pitch creeping up from 630 to 651.
        scatter_decoration(operation_signs[random_mod(7)]);
        beep(static_cast<int16_t>(630 + 3 * i), 80);
        pause(3 * pace);
    }
}

void fractions_decorations() {
    for (int i = 0; i < 3; ++i) {
        scatter_decoration(fraction_words[random_mod(7)]);
        set_text_size(4);
        fraction_grid();
        set_hue(static_cast<int16_t>(random_mod(6) + 57));
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        // The bottom is 5–9 and the top 1–4, so every label is a proper fraction, such as 3 over
        // 7.
        const std::string bottom = std::to_string(random_mod(5) + 5);
        const std::string top = std::to_string(random_mod(4) + 1);
        const auto row = static_cast<int16_t>(random_mod(20) + 2);
        const auto col = static_cast<int16_t>(random_mod(11) + 1);
        fraction_label(col, row, top, bottom);
        // fraction_label needs the grid fraction_grid sets. The standard one is put back before
        // the next repeat's scatter_decoration and before the frame.
        standard_grid();
        beep(static_cast<int16_t>(560 + 3 * i), 80);
        pause(5 * pace);
    }
}

void shapes_decorations() {
    for (int i = 0; i < 4; ++i) {
        // Widths run 30–179 and heights 40–189. The corner may fall anywhere on the screen, so a
        // rectangle can reach past its right or bottom edge.
        const int w = random_mod(150) + 30, h = random_mod(150) + 40;
        const int x = random_mod(max_x), y = random_mod(max_y);
        set_hue(static_cast<int16_t>(random_mod(6) + 57));
        gfx::rectangle(x, y, x + w, y + h);
        set_hue(static_cast<int16_t>(random_mod(6) + 57));
        const int radius = random_mod(130) + 20;
        // The circle's centre is at most 29 pixels right of and below the rectangle's corner.
        const int cx = x + random_mod(30);
        gfx::circle(cx, y + random_mod(30), radius);
        beep(static_cast<int16_t>(660 + 4 * i), 80);
        pause(4 * pace);
    }
}

void run_topic_menu(const TopicMenu& menu) {
    gfx::cleardevice();
    // Reseeding on each entry gives each visit to a menu a different scatter.
    platform::seed_random_from_clock();
    menu.decorate();
    use_pen_colour();
    draw_menu_frame(menu.number);
    // Items run with unit_x at half the screen width, whatever the screen before left there.
    unit_x = static_cast<int16_t>(max_x / 2);
    if (menu.on_entry) menu.on_entry();
    for (;;) {
        // The return key's digit is passed as the number of choices: '7' offers 7.
        const int key = platform::getch(platform::numbered_choice(menu.return_key - '0', ""));
        // return_flourish returns void, so this plays the flourish and then leaves the menu.
        if (key == menu.return_key) return return_flourish();
        // Keys '1' up to the one before the return key are items. With return key '7' that is
        // indexes 0–5; with '6' it is 0–4. A return key of at most '7' keeps every index inside
        // the six-slot array.
        const int item = key - '1';
        // Any other key, including a digit above the return key, leaves without the flourish. The
        // screen is cleared first only for OtherKey::clears.
        if (item < 0 || item >= menu.return_key - '1') {
            if (menu.other_key == OtherKey::clears) gfx::cleardevice();
            return;
        }
        gfx::cleardevice();
        // The item runs on a cleared screen.
        menu.items[static_cast<size_t>(item)]();
        // What the item changed after its last round (levels, follow-ups).
        save_records_quietly();
        // After each item the frame is redrawn without the decorations.
        draw_menu_frame(menu.number);
    }
}

}  // namespace nb
