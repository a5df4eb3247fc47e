// SPDX-License-Identifier: GPL-3.0-or-later
// Times tables.
#include "lessons/counting/times_tables.h"

#include <string>

#include "lessons/arithmetic/division_with_blocks.h"
#include "lessons/counting/number_patterns.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

constexpr int esc_key = 27;
// Scan codes of the arrow keys; the letters M and K share them.
constexpr int right_key = 77, left_key = 75;
constexpr int16_t last_position = 11;  // the strip's 12

int16_t U() { return static_cast<int16_t>(max_x / 10); }
// Row unit is a thirteenth of the height; the exit hint sits on the last of these rows.
int16_t u() { return static_cast<int16_t>(max_y / 13); }

// The highlight over the strip's number at position p.
void invert_position(int16_t p) {
    // unit_x is max_x / 24 only for the invert_cell call and is set back to U() for the code after
    // it.
    unit_x = static_cast<int16_t>(max_x / 24);
    invert_cell(static_cast<int16_t>((max_x / 20) * 7 + p * (max_x / 19) + 4), static_cast<int16_t>(5 * u() - u() / 3));
    unit_x = U();
}

// Rebuilds the whole screen and resets unit_x and unit_y, which draw_times_table reads. The strip
// shows p + 1 at position p, so positions 1 to 11 label 2 to 12.
void draw_screen() {
    gfx::cleardevice();
    lesson_banner(10, "Counting", "Times Tables");
    banner_sample("1 X 1 = 1", 2);
    unit_x = U();
    unit_y = u();
    set_text_size(4);
    draw_times_table(static_cast<int16_t>(3 * U()), static_cast<int16_t>(2 * u() + u() / 2), 1);
    set_text_size(3);
    gfx::outtextxy(7 * U(), 3 * u() - u() / 2, "Use the --> and <-- arrow keys to");
    gfx::outtextxy(7 * U(), 4 * u() - u() / 2, "choose a times table number");
    for (int p = 1; p <= last_position; ++p)
        gfx::outtextxy((max_x / 24) * 9 + p * (max_x / 19), 5 * u() + u() / 10, std::to_string(p + 1));
    gfx::outtextxy(7 * U(), 13 * u() - u() / 2, "(Press Esc to exit)");
    invert_position(1);
    draw_panel(static_cast<int16_t>((max_x / 5) * 2), static_cast<int16_t>(max_y / 2),
               static_cast<int16_t>(max_x - max_x / 20), static_cast<int16_t>(max_y - max_y / 8), 10);
    set_text_size(3);
    set_hue(62);
    const int x = (max_x / 3) * 2;
    gfx::outtextxy(x, (max_y / 10) * 6, "If you'd like more practice");
    gfx::outtextxy(x, (max_y / 10) * 7, "on any times table (3 - 9)");
    gfx::outtextxy(x, (max_y / 10) * 8, "just press its number.");
    use_pen_colour();
    set_text_size(4);
}

// Inverting the old position a second time removes its highlight before the new one is lit; then
// the table area is cleared and table p + 1 drawn.
void move_highlight(int16_t& p, int16_t to) {
    invert_position(p);
    invert_position(to);
    p = to;
    clear_box(0, static_cast<int16_t>(2 * u()), static_cast<int16_t>(3 * U()), max_y);
    draw_times_table(static_cast<int16_t>(3 * U()), static_cast<int16_t>(3 * u() - u() / 2),
                     static_cast<int16_t>(p + 1));
}

// Four division-with-blocks problems and four patterns of table n.
void practise(int16_t n) {
    platform::seed_random_from_clock();
    for (int i = 0; i < round_total; ++i) division_with_blocks(static_cast<int16_t>(3 + platform::random_mod(7)), n);
    for (int16_t j : {1, 3, 5, 7}) number_pattern(static_cast<int16_t>(j * n), n, n);
}

}  // namespace

// Each row is unit_y lower, and the left part ends half a column before x. Example: n = 7, k = 3
// prints 3 X 7 = and then 21 right-aligned at x. Justification is set back to centre on return.
void draw_times_table(int16_t x, int16_t y, int16_t n) {
    gfx::settextjustify(gfx::RIGHT_TEXT, gfx::CENTER_TEXT);
    for (int k = 1; k <= 11; ++k) {
        const int row_y = y + (k - 1) * unit_y;
        gfx::outtextxy(x - unit_x / 2, row_y, std::to_string(k) + " X " + std::to_string(n) + " = ");
        gfx::outtextxy(x, row_y, std::to_string(k * n));
    }
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
}

void times_tables() {
    // p is the highlighted position, kept from 1 to last_position by the arrow checks.
    int16_t p = 1;
    draw_screen();
    for (;;) {
        const int key = platform::getch(platform::choice("Left Right 3 4 5 6 7 8 9 Esc"));
        if (key == esc_key) return;
        if (key == right_key && p < last_position) {
            move_highlight(p, static_cast<int16_t>(p + 1));
        } else if (key == left_key && p > 1) {
            move_highlight(p, static_cast<int16_t>(p - 1));
        } else if (key >= '3' && key <= '9') {
            // After practice the screen and highlight are rebuilt from position 1, since the
            // practice screens draw over this one.
            practise(static_cast<int16_t>(key - '0'));
            p = 1;
            draw_screen();
        }
    }
}

}  // namespace nb
