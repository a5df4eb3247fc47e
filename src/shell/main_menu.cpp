// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu and the menu frame.
#include "shell/main_menu.h"

#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/records.h"
#include "shell/leave_program.h"
#include "shell/settings.h"
#include "shell/topic_menus.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Shown under the main menu only; the topic menus show the other footer.
constexpr std::string_view main_menu_footer = "<Alt><F-9> = change settings";
constexpr std::string_view topic_menu_footer = "(Press a number.)";

// Second code of Alt-F9; a typed p has the same code.
constexpr int settings_key = 112;

// What the main menu's keys open, in the order of its items.
constexpr std::array<void (*)(), 6> topic_menus = {counting_menu,      operations_menu, estimating_menu,
                                                   word_problems_menu, fractions_menu,  shapes_menu};

// Each topic menu starts on a cleared screen. When it returns, its records are saved and the main
// menu's frame and tune come back.
void run_topic_menu(void (*menu)()) {
    gfx::cleardevice();
    menu();
    save_records_quietly();
    draw_menu_frame(0);
    play_tune(menu_tune);
}

}  // namespace

const std::array<MenuText, 7> menu_texts = {{
    {"Numbrook 3+4  Main Menu",
     {"1 = Counting Patterns", "2 = Add, Subtract, Mult., Divide", "3 = Estimating", "4 = Word Problems",
      "5 = Fractions & Decimals", "6 = Shapes, Sizes, Graph", "7 = Exit Program"}},
    {"Counting Patterns",
     {"1 = Counting Numbers", "2 = 100 Number Chart", "3 = Place Value", "4 = Powers of Ten", "5 = Times Tables",
      "6 = Decimal Place Value", "7 = Return to Main Menu"}},
    {"Add, Subtract, Multiply, Divide",
     {"1 = Add Numbers", "2 = Subtract", "3 = Multiply", "4 = Divide", "5 = Add Harder Numbers",
      "6 = Subtract Harder Numbers", "7 = Return to Main Menu"}},
    {"Estimating",
     {"1 = Rounding Off", "2 = Add & Subtract", "3 = Money & Decimals", "4 = Multiply", "5 = Percent & Fractions",
      "6 = Return to Main Menu", ""}},
    {"Word Problems",
     {"1 = Add & Subtract", "2 = Multiply", "3 = Divide", "4 = Add, Subtract Money", "5 = Fractions & Percent",
      "6 = Harder Problems", "7 = Return to Main Menu"}},
    {"Fractions & Decimals",
     {"1 = Beginning Fractions", "2 = Using Fractions", "3 = More Fractions", "4 = Beginning Decimals",
      "5 = Using Decimals", "6 = Percents", "7 = Return to Main Menu"}},
    {"Shapes, Sizes, Graph",
     {"1 = Shapes", "2 = Perimeters", "3 = Areas", "4 = Equal Areas?", "5 = Students Progress Graph",
      "6 = Return to Main Menu", ""}},
}};

void scatter_decoration(std::string_view text) {
    // Four random values choose the size (8 to 10), x, y and hue (57 to 62). With max_x 639, x
    // runs from 31 to 543; with max_y 479, y runs from 23 to 454.
    const int r1 = platform::random_value(), r2 = platform::random_value();
    const int r3 = platform::random_value(), r4 = platform::random_value();
    const auto size = static_cast<int16_t>(r1 % 3 + 8);
    const auto x = static_cast<int16_t>(r2 % (max_x - max_x / 5) + max_x / 20);
    const auto y = static_cast<int16_t>(r3 % (max_y - max_y / 10) + max_y / 20);
    set_hue(static_cast<int16_t>(r4 % 6 + 57));
    draw_bold_text(x, y, size, text);
    use_pen_colour();
}

void draw_menu_frame(int16_t menu) {
    // The frame uses fifths of the width and twelfths of the height, and these units are
    // overwritten further down.
    unit_x = static_cast<int16_t>(max_x / 5);
    unit_y = static_cast<int16_t>(max_y / 12);
    const int16_t u = unit_x, v = unit_y;
    clear_box(u, 0, static_cast<int16_t>(4 * u), max_y);
    // The Shapes menu (6) takes hue 5, and the others take 57 + menu. The fill is 11 - menu, so 11
    // for the main menu and 5 for Shapes.
    const auto hue = static_cast<int16_t>(menu == 6 ? 5 : 57 + menu);
    const auto fill = static_cast<int16_t>(11 - menu);
    draw_hued_panel(static_cast<int16_t>(u + u / 16), static_cast<int16_t>(v / 6), static_cast<int16_t>(4 * u - u / 16),
                    static_cast<int16_t>(12 * v - v / 16), fill, hue);
    // Same left, top and right as the full panel, but only down to 2 1/6 rows: the title band
    // drawn over it.
    draw_hued_panel(static_cast<int16_t>(u + u / 16), static_cast<int16_t>(v / 6), static_cast<int16_t>(4 * u - u / 16),
                    static_cast<int16_t>(2 * v + v / 6), fill, hue);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    // In colour mode 1 the border colour is menu + 1, except for menu 5, which uses 20.
    if (colour_mode == 1) gfx::setcolor(menu == 5 ? 20 : menu + 1);
    gfx::rectangle(u + u / 24, v / 10, 4 * u - u / 24, 12 * v);
    // The centre x of every text line below; callers inherit this unit_x after return.
    unit_x = static_cast<int16_t>(max_x / 2);
    use_pen_colour();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(3);
    // menu must be from 0 to 6 to index the seven texts.
    const MenuText& texts = menu_texts[menu];
    set_hue(menu == 0 ? 63 : hue);
    gfx::outtextxy(unit_x, v, texts.title);
    use_pen_colour();
    // All seven slots are drawn, including the empty last lines of Estimating and Shapes.
    for (int i = 0; i < 7; ++i) gfx::outtextxy(unit_x, (3 + i) * v, texts.items[i]);
    gfx::outtextxy(unit_x, 11 * v, menu == 0 ? main_menu_footer : topic_menu_footer);
    // unit_y ends as a tenth of the height, not the twelfth the frame used, and callers inherit
    // it.
    unit_y = static_cast<int16_t>(max_y / 10);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
}

void main_menu() {
    // Whatever led here (a lesson left with Esc, sign-in, beginner's mode,
    // Settings) is in the file before the menu shows.
    save_records_quietly();
    gfx::cleardevice();
    // The clock seed decides the decorations each time the main menu is entered.
    platform::seed_random_from_clock();
    for (int i = 0; i < 7; ++i) {
        // Seven random digits from 0 to 9 are scattered. Each comes with a beep whose first
        // argument rises by 80 per step, from 1280 to 1760.
        scatter_decoration(std::to_string(platform::random_mod(10)));
        beep(static_cast<int16_t>(1280 + 80 * i), 80);
        pause(3 * pace);
    }
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    draw_menu_frame(0);
    play_tune(menu_tune);
    unit_x = static_cast<int16_t>(max_x / 2);
    for (;;) {
        const int key = platform::getch(platform::numbered_choice(7, "AltF9"));
        if (key >= '1' && key <= '6') {
            // Keys '1' to '6' index topic_menus 0 to 5, so '3' opens estimating_menu.
            run_topic_menu(topic_menus[static_cast<size_t>(key - '1')]);
        } else if (key == '7') {
            // leave_program returns after the pupil answers n or when the records cannot be saved,
            // and either way main_menu returns too.
            leave_program();
            return;
        } else if (key == settings_key) {
            settings_menu();
            // Settings draw over the screen, so the main frame is redrawn before the next key.
            draw_menu_frame(0);
        }
    }
}

}  // namespace nb
