// SPDX-License-Identifier: GPL-3.0-or-later
// The progress graph and the hint at sign-in.
#include "progress/progress_graph.h"

#include <algorithm>
#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "progress/sign_in.h"
#include "toolkit/entry.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {

// Row 1 has a top of 3, so a stored 5 shows as 3 and a stored 0 shows as 1.
uint16_t graph_level(const student_record& record, int16_t row) {
    const uint16_t level = record.tallies[static_cast<size_t>(row)].level;
    return std::min(std::max<uint16_t>(level, 1), top_levels[static_cast<size_t>(row)]);
}

GraphCounts graph_counts(const student_record& record, int16_t row) {
    GraphCounts counts{0, 0};
    // The sums run in uint32_t, so a row that takes in a second tally cannot wrap, though each
    // tally is a uint16_t.
    const auto add = [&](int16_t k) {
        const category_tally& t = record.tallies[static_cast<size_t>(k)];
        counts.attempted += t.attempted;
        counts.correct += shown_correct(t.correct, t.attempted);
    };
    add(row);
    // Tallies 12 and 13 have no row of their own, since graph_rows is 12 of the category_count 14.
    if (row == 4) add(13);
    if (row == 7) add(12);
    return counts;
}

// With unit_x 160 a problem takes 4 pixels; from 81 problems on it takes 2, so 81 still fit in 162
// pixels. The cap comes after that choice: 300 answered with 240 right draws 150 and 120, the
// product taken in 64 bits.
GraphBar graph_bar(GraphCounts counts, int16_t unit_x) {
    GraphBar bar{counts.attempted, counts.correct, static_cast<int16_t>(unit_x / 34), gfx::XHATCH_FILL};
    if (counts.attempted >= 81) bar.problem_width = static_cast<int16_t>(unit_x / 68), bar.fill = gfx::SLASH_FILL;
    if (bar.attempted > 150) {
        bar.correct = static_cast<uint32_t>(uint64_t{bar.correct} * 150 / bar.attempted);
        bar.attempted = 150;
    }
    return bar;
}

// The counts are signed, so a category behind its neighbours gives negative differences and is
// never ahead. 25 answered against 10 and 15 is 15 over the first, more than 12, so it is ahead;
// 20 against 10 and 15 is more than 8 over only one, so it is not.
std::optional<int16_t> hint_category(const student_record& record) {
    for (int16_t k = 2; k <= 11; ++k) {
        const auto count = [&](int i) { return int32_t{record.tallies[static_cast<size_t>(i)].attempted}; };
        const int32_t a = count(k), b = count(k - 1), d = count(k - 2);
        const bool ahead = (a - b > 8 && a - d > 8) || a - b > 12 || a - d > 12;
        if (ahead && percent_of(record.tallies[static_cast<size_t>(k)].correct, static_cast<uint32_t>(a)) < 74)
            return k;
    }
    return std::nullopt;
}

namespace {

// Rows of the graph's grid: unit_y = max_y / 13.
int16_t row(int16_t r) { return static_cast<int16_t>(r * unit_y); }
// The text baseline two thirds of the way down row r: with unit_y 36, row 0's baseline is at 24.
int16_t row_base(int16_t r) { return static_cast<int16_t>((r + 1) * unit_y - unit_y / 3); }

void default_font() { gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1); }

// Up to rounding this is unit_x - unit_x / 20 while unit_x is max_x / 4, where the labels end
// right-justified, so a level number drawn here alone lands over the one in the label.
int16_t level_x() { return static_cast<int16_t>(max_x / 4 - max_x / 80); }

// The highlight over a row's level number: two blanks of the default font
// wide, one row high.
int16_t highlight_width() {
    // The width depends on the current font, so the default font is set first.
    default_font();
    return static_cast<int16_t>(gfx::textwidth("  "));
}

int16_t highlight_left() {
    const int16_t width = highlight_width();
    // A width of 16 starts the highlight 8 + 5 = 13 pixels left of the level's right edge.
    return static_cast<int16_t>(level_x() - width / 2 - width / 3);
}

void toggle_highlight(int16_t r) {
    const int16_t x_unit = unit_x;
    const int16_t left = highlight_left();
    // invert_cell takes its width from unit_x here, so unit_x is swapped for the highlight's width
    // and then put back; inverting twice restores the row, so calls come in pairs.
    unit_x = highlight_width();
    invert_cell(left, row(r));
    unit_x = x_unit;
}

void draw_title() {
    set_text_size(3);
    // These globals steer row() and every helper after it; draw_progress_graph sets unit_x back to
    // a quarter of the width once the title is out.
    unit_x = static_cast<int16_t>(max_x / 2);
    unit_y = static_cast<int16_t>(max_y / 13);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    gfx::outtextxy(unit_x + unit_x / 5, row(13), "Progress Graph for:     " + student_first_name);
}

// Makes the level valid in the record and writes the row's label.
void draw_row_label(student_record& record, int16_t r) {
    uint16_t& level = record.tallies[static_cast<size_t>(r)].level;
    // The clamped level is written back, so the record itself is made valid, not only the label.
    level = graph_level(record, r);
    gfx::outtextxy(unit_x - unit_x / 20, row_base(r),
                   std::string(category_labels[static_cast<size_t>(r)]) + " " + std::to_string(level));
}

void draw_row_bar(const student_record& record, int16_t r) {
    const GraphBar bar = graph_bar(graph_counts(record, r), unit_x);
    gfx::setfillstyle(bar.fill, colour_mode == 1 ? 58 : pen_colour);
    const int top = row(r) + unit_y / 3, bottom = row_base(r);
    // The outline spans every problem answered and the fill only the right ones, each
    // bar.problem_width pixels wide.
    const int end = unit_x + static_cast<int>(bar.attempted) * bar.problem_width;
    gfx::bar(unit_x, top, unit_x + static_cast<int>(bar.correct) * bar.problem_width, bottom);
    set_hue(62);
    gfx::rectangle(unit_x, top, end, bottom);
    use_pen_colour();
    // The percentage comes from the capped counts, which keep the ratio up to rounding down.
    const std::string text = bar.attempted == 0 ? "none yet"
                                                : std::to_string(bar.correct * 100 / bar.attempted) + "% of " +
                                                      std::to_string(bar.attempted);
    gfx::outtextxy(end + unit_x / 4, bottom, text);
}

}  // namespace

void draw_progress_graph(student_record& record) {
    draw_title();
    unit_x = static_cast<int16_t>(max_x / 4);
    set_hue(62);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    gfx::line(unit_x, 0, unit_x, row(12));
    use_pen_colour();
    default_font();
    gfx::settextjustify(gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT);
    for (int16_t r = 0; r < graph_rows; ++r) draw_row_label(record, r);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    for (int16_t r = 0; r < graph_rows; ++r) draw_row_bar(record, r);
}

namespace {

int16_t panel_x(int twelfths) { return static_cast<int16_t>(max_x * twelfths / 12); }

void level_panel(int16_t fill) { draw_panel(panel_x(7), row(7), panel_x(11), row(10), fill); }

void change_level_advice() {
    level_panel(gfx::CLOSE_DOT_FILL);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    gfx::outtextxy(panel_x(9), row(8) + unit_y / 6, "Press Enter");
    gfx::outtextxy(panel_x(9), row(9) + unit_y / 6, "to change level.");
}

// Reads a level from 1 to m; anything else sounds the low tone and asks again.
uint16_t read_new_level(uint16_t m) {
    const auto x = static_cast<int16_t>(max_x * 21 / 24), y = static_cast<int16_t>(row(8) + unit_y / 6);
    for (;;) {
        blink_until_key(x, y);
        const int32_t n = whole_number_value(read_line(x, y, 0, 3));
        if (n >= 1 && n <= m) return static_cast<uint16_t>(n);
        beep(380, 60);
    }
}

void change_level(student_record& record, int16_t t) {
    beep(880, 40);
    level_panel(gfx::EMPTY_FILL);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    uint16_t& level = record.tallies[static_cast<size_t>(t)].level;
    // A level already past what may be chosen stays choosable: row 0 allows 5, but a pupil at
    // level 8 may answer 1 to 8.
    const uint16_t m = std::max(level, choosable_levels[static_cast<size_t>(t)]);
    gfx::outtextxy(panel_x(9), row(8) + unit_y / 6, "New level =");
    gfx::outtextxy(panel_x(9), row(9), "( 1 - " + std::to_string(m) + " )");
    level = read_new_level(m);
    level_panel(gfx::EMPTY_FILL);

    // The highlight comes off before the cell is cleared up to the axis and the new number is
    // drawn, then goes back on, so the row ends highlighted.
    toggle_highlight(t);
    clear_box(highlight_left(), row(t), static_cast<int16_t>(max_x * 5 / 20), row(static_cast<int16_t>(t + 1)));
    default_font();
    gfx::settextjustify(gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT);
    gfx::outtextxy(level_x(), row_base(t), std::to_string(level));
    toggle_highlight(t);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
}

}  // namespace

void progress_graph() {
    student_record& record = records_image[current_student];
    draw_progress_graph(record);
    pause(50 * pace);
    clear_box(0, row(12), static_cast<int16_t>(max_x * 2 / 3), max_y);
    set_text_size(3);
    set_hue(62);
    gfx::outtextxy(max_x / 3, row(13), "(Press Esc to exit, or up-dn arrow)");
    use_pen_colour();
    beep(880, 80);

    int16_t highlighted = 0;
    toggle_highlight(highlighted);
    for (;;) {
        // Keys 72 and 80 are the up and down arrows, 13 is Enter and 27 is Esc; any other key only
        // redraws the advice.
        const int key = platform::getch(platform::choice("Up Down Enter Esc"));
        if (key == 27) {
            standard_grid();
            return;
        }
        // The highlight stops at the first and last rows instead of wrapping round.
        if ((key == 80 && highlighted < graph_rows - 1) || (key == 72 && highlighted > 0)) {
            toggle_highlight(highlighted);
            highlighted = static_cast<int16_t>(highlighted + (key == 80 ? 1 : -1));
            toggle_highlight(highlighted);
        } else if (key == 13) {
            change_level(record, highlighted);
        }
        set_text_size(3);
        change_level_advice();
    }
}

void progress_hint() {
    const std::optional<int16_t> k = hint_category(records_image[current_student]);
    // When no category qualifies, nothing is drawn and the caller goes on.
    if (!k) return;
    standard_grid();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(3);
    set_hue(62);
    gfx::outtextxy(unit_x, 5 * unit_y, "You have done more " + std::string(category_labels[static_cast<size_t>(*k)]));
    gfx::outtextxy(unit_x, 6 * unit_y - unit_y / 4, "than some of the easier problems.");
    gfx::outtextxy(unit_x, 7 * unit_y - unit_y / 2, "You might want to look at those.");
    use_pen_colour();
    gfx::outtextxy(unit_x, 8 * unit_y - unit_y / 2, "(Press space-bar to continue)");
    platform::getch(platform::any_key());
    gfx::cleardevice();
    progress_graph();
    enter_main_menu();
}

}  // namespace nb
