// SPDX-License-Identifier: GPL-3.0-or-later
// Counting practice and the hundred chart.
#include "lessons/counting/hundred_chart.h"

#include <initializer_list>
#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Key code that getch returns for Esc; hundred_chart_activity compares the pupil's choice against
// it.
constexpr int esc_key = 27;

// The screen is split into 14 columns across and 10 rows down. The chart fills columns 3 to 13 and
// all ten rows, which leaves the left three columns for the side strip. Side text is centred at
// side_unit.
int16_t column_width() { return static_cast<int16_t>(max_x / 14); }
int16_t row_height() { return static_cast<int16_t>(max_y / 10); }
int16_t side_unit() { return static_cast<int16_t>(max_x / 9); }

// Where number k stands: at the right of its cell, halfway down.
int chart_number_x(const ChartCell& cell) { return (cell.column + 3) * column_width(); }
// Example: number 37 is in row 4, column 7, so it is drawn at x = 10·column_width and y =
// 4·row_height − max_y/14. The x is that cell's right edge, because column c spans (c+2) to (c+3)
// column widths.
int chart_number_y(const ChartCell& cell) { return cell.row * row_height() - max_y / 14; }

// Lines of text down the strip left of the chart, at rows first, first + 1 …
void side_lines(int16_t first_row, std::initializer_list<const char*> lines) {
    // Each line goes one row below the last, in whatever text size and justification the caller
    // has set.
    int row = first_row;
    for (const char* line : lines) gfx::outtextxy(side_unit(), row++ * row_height(), line);
}

// The strip stops 2 pixels short of x = 3·column_width so that the chart's first vertical line
// survives the clearing.
void clear_side_strip() { clear_box(0, 0, static_cast<int16_t>(3 * column_width() - 2), max_y); }

// The step typed beside the chart; anything but 1 to 20 sounds a low tone
// and is asked again, over what was typed.
int16_t read_chart_step(std::string& typed) {
    // typed is handed back by reference so that the caller can show the step exactly as the pupil
    // entered it.
    for (;;) {
        typed = read_line(side_unit(), static_cast<int16_t>(2 * row_height()), 0, 3);
        const int32_t step = whole_number_value(typed);
        // Besides keeping to the offered range, this rejects 0, which count_on_chart could not
        // take because its loop bound divides 100 by the step.
        if (step >= lowest_chart_step && step <= highest_chart_step) return static_cast<int16_t>(step);
        beep(380, 60);
    }
}

// One pass redraws the whole screen, reads a step, shows it, and counts on the chart. It ends on
// the Esc or space prompt; the caller reads that key.
void chart_pass() {
    const int16_t u = row_height();
    gfx::cleardevice();
    draw_hundred_chart();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(3);
    clear_side_strip();
    // draw_hundred_chart leaves unit_x at the screen's centre, so unit_x is set back to the side
    // strip's x while the strip is in use.
    unit_x = side_unit();
    side_lines(4, {"Enter", "the number", "( 1 - 20 )", "you want", "to count by:"});
    set_text_size(5);
    std::string typed;
    const int16_t step = read_chart_step(typed);
    clear_side_strip();
    unit_x = side_unit();
    set_text_size(3);
    set_hue(60);
    gfx::outtextxy(side_unit(), u, "Counting by");
    use_pen_colour();
    set_text_size(5);
    gfx::outtextxy(side_unit(), 2 * u, typed);
    count_on_chart(step);
    set_text_size(3);
    side_lines(4, {"(Press Esc", "to move", "on or", "space-bar", "to count", "again.)"});
}

}  // namespace

// Example: for k = 37, (36/10)+1 gives row 4 and (36%10)+1 gives column 7; k = 100 gives row 10,
// column 10. Only k from 1 to 100 lands on the chart.
ChartCell chart_cell(int16_t k) {
    return {static_cast<int16_t>((k - 1) / 10 + 1), static_cast<int16_t>((k - 1) % 10 + 1)};
}

void draw_hundred_chart() {
    const int v = column_width(), u = row_height();
    set_hue(62);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    // Eleven lines each way enclose 10 × 10 cells between x = 3v and 13v and between y = 0 and
    // 10u.
    for (int i = 0; i <= 10; ++i) gfx::line(3 * v, i * u, 13 * v, i * u);
    for (int i = 0; i <= 10; ++i) gfx::line((i + 3) * v, 0, (i + 3) * v, 10 * u);
    use_pen_colour();
    set_text_size(4);
    gfx::settextjustify(gfx::RIGHT_TEXT, gfx::CENTER_TEXT);
    for (int16_t k = 1; k <= 100; ++k) {
        const ChartCell cell = chart_cell(k);
        gfx::outtextxy(chart_number_x(cell), chart_number_y(cell), std::to_string(k));
    }
    // Leaves unit_x at the screen-centre value that the other screens in this file also end with.
    unit_x = static_cast<int16_t>(max_x / 2);
}

void count_on_chart(int16_t step) {
    set_text_size(4);
    gfx::settextjustify(gfx::RIGHT_TEXT, gfx::CENTER_TEXT);
    unit_x = column_width();
    unit_y = row_height();
    // The count stops at the last multiple that does not pass 100. For example, step 7 lights 14
    // cells (7 to 98), and step 20 lights 5.
    for (int16_t p = 1; p <= 100 / step; ++p) {
        const auto k = static_cast<int16_t>(p * step);
        const ChartCell cell = chart_cell(k);
        if (colour_mode == 1) {
            gfx::setcolor(3);
            draw_thick_text(static_cast<int16_t>(chart_number_x(cell)), static_cast<int16_t>(chart_number_y(cell)), 0,
                            std::to_string(k));
        }
        // unit_x and unit_y were just set to the column width and row height, so this corner is
        // the cell's top left. The column is shifted by 2 because the chart starts three columns
        // in.
        invert_cell(static_cast<int16_t>((cell.column + 2) * unit_x), static_cast<int16_t>((cell.row - 1) * unit_y));
        beep(880, 80);
        pause(5 * pace);
    }
    // Puts back the pen colour, size 6 centred text and the centre unit_x for whatever screen
    // follows.
    use_pen_colour();
    set_text_size(6);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    unit_x = static_cast<int16_t>(max_x / 2);
}

void counting_practice(int16_t step) {
    lesson_banner(10, "Counting", "Counting Practice");
    banner_sample("2, 4, 6, 8", 2);
    // u is unit_y as the banner calls leave it; the whole row layout is built on it.
    const int16_t u = unit_y;
    unit_x = static_cast<int16_t>(max_x / 12);
    const int16_t U = unit_x;
    set_text_size(4);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    // The numbers stand at x = k·max_x/12; for example, step 5 shows 5, 10, … 55.
    for (int k = 1; k <= 11; ++k) gfx::outtextxy(k * U, 5 * u, std::to_string(step * k));
    gfx::outtextxy(6 * U, 4 * u - u / 2, "Let's count by " + std::to_string(step) + "'s.");
    for (int k = 1; k <= 11; ++k) {
        // The highlight sits half a unit left of each number and a quarter unit below row 4. It is
        // inverted again after the pause, so only one number is lit at a time.
        const auto x = static_cast<int16_t>(k * U - U / 2), y = static_cast<int16_t>(4 * u + u / 4);
        invert_cell(x, y);
        beep(880, 40);
        pause(10 * pace);
        invert_cell(x, y);
    }
    press_space_prompt(3);
    gfx::cleardevice();
    unit_x = side_unit();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_hue(60);
    set_text_size(3);
    gfx::outtextxy(side_unit(), u, "Counting by");
    set_text_size(5);
    gfx::outtextxy(side_unit(), 2 * u, std::to_string(step));
    set_text_size(3);
    use_pen_colour();
    // draw_hundred_chart does not clear the screen, so the "Counting by" heading drawn just before
    // stays beside the chart.
    draw_hundred_chart();
    count_on_chart(step);
    unit_x = side_unit();
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    side_lines(6, {"(Press", "space-bar", "to", "continue)"});
    unit_x = static_cast<int16_t>(max_x / 2);
    platform::getch(platform::any_key());
}

void hundred_chart_activity() {
    for (;;) {
        chart_pass();
        // Any key the choice accepts other than Esc starts another pass with a fresh step.
        if (platform::getch(platform::choice("Space Esc")) == esc_key) {
            unit_x = static_cast<int16_t>(max_x / 2);
            return;
        }
    }
}

}  // namespace nb
