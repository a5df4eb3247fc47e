// SPDX-License-Identifier: GPL-3.0-or-later
// Division with blocks.
#include "lessons/arithmetic/division_with_blocks.h"

#include <algorithm>
#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

using platform::random_mod;

// Rows stand 2u apart from 5u on a screen 24u high: nine rows, with the
// group numbers under them, are all that fit.
constexpr int16_t most_rows = 9;

// Draws a rows-by-columns rectangle of blocks, asks how many groups of one side's size it makes,
// and gives two tries before marking the groups and showing the two number sentences.
class BlocksProblem {
public:
    explicit BlocksProblem(BlockSizes sizes) : sizes_(sizes) {}

    void run() {
        // U shrinks as the column count grows, since blocks step U+u across from U; 24 units of u
        // fill the height.
        unit_x = static_cast<int16_t>(max_x / (4 * sizes_.columns) + 2);
        unit_y = static_cast<int16_t>(max_y / 24);
        draw_blocks();
        // The coin: groups the size of the row count, or of the column count.
        const bool groups_of_row_count = random_mod(2) == 1;
        group_ = groups_of_row_count ? sizes_.rows : sizes_.columns;
        answer_ = groups_of_row_count ? sizes_.columns : sizes_.rows;
        ask();
        const int32_t first = read_answer();
        // A right first answer may play the tune; a right second answer only beeps.
        if (first == answer_) return right(true);
        beep(270, 40);
        gfx::outtextxy(R(), 18 * u(), "Try again.");
        pause(10 * pace);
        // Clears the inside of the answer rectangle before the second read.
        clear_box(static_cast<int16_t>(R() - max_x / 32), static_cast<int16_t>(14 * u() + u() / 6),
                  static_cast<int16_t>(max_x - max_x / 5 - max_x / 70), static_cast<int16_t>(17 * u() - u() / 2));
        const int32_t second = read_answer();
        // Takes away "Try again." and everything below it before judging the second answer.
        clear_box(static_cast<int16_t>(R() - max_x / 8), static_cast<int16_t>(17 * u()), max_x, max_y);
        if (second == answer_) return right(false);
        beep(270, 40);
        gfx::outtextxy(R() - max_x / 8, 15 * u(), "?");
        gfx::outtextxy(R() + max_x / 7, 15 * u(), "?");
        pause(10 * pace);
        // When groups are the size of the row count, each column holds one group, so columns are
        // marked; otherwise rows.
        mark_groups(!groups_of_row_count);
        sentences(division_sentence(), multiplication_sentence(), 30);
    }

private:
    static int16_t U() { return unit_x; }
    static int16_t u() { return unit_y; }
    static int16_t R() { return static_cast<int16_t>(max_x - max_x / 4); }
    int16_t total() const { return static_cast<int16_t>(sizes_.rows * sizes_.columns); }

    std::string multiplication_sentence() const {
        return std::to_string(group_) + " times " + std::to_string(answer_) + " = " + std::to_string(total());
    }
    std::string division_sentence() const {
        return std::to_string(total()) + " divided by " + std::to_string(group_) + " = " + std::to_string(answer_);
    }

    void draw_blocks() const {
        // In colour_mode 1 the blocks take hue 58, otherwise the pen colour; the fill goes back to
        // the pen colour afterwards.
        const int16_t hue = colour_mode == 1 ? 58 : pen_colour;
        gfx::setfillstyle(gfx::SOLID_FILL, hue);
        gfx::setcolor(hue);
        for (int r = 0; r < sizes_.rows; ++r) {
            for (int c = 0; c < sizes_.columns; ++c) {
                // Each block is U wide and u high, with a gap of u both ways: the ninth row starts
                // at 21u.
                const int x = U() + c * (U() + u()), y = 5 * u() + 2 * r * u();
                gfx::bar(x, y, x + U(), y + u());
            }
        }
        use_pen_colour();
        gfx::setfillstyle(gfx::SOLID_FILL, pen_colour);
    }

    void ask() const {
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
        set_text_size(3);
        gfx::outtextxy(R(), 6 * u(), "Here are " + std::to_string(total()) + " blocks.");
        gfx::outtextxy(R(), 8 * u(), "How many");
        gfx::outtextxy(R(), 10 * u(), "groups of " + std::to_string(group_));
        gfx::outtextxy(R(), 12 * u(), "can you make?");
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::rectangle((max_x / 4) * 3 - max_x / 20, 14 * u(), (max_x / 5) * 4, 17 * u() - u() / 3);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    }

    int32_t read_answer() {
        set_text_size(4);
        blink_until_key(R(), static_cast<int16_t>(15 * u()));
        // typed_ keeps the text so right can redraw it thick.
        typed_ = read_line(static_cast<int16_t>((max_x / 4) * 3), static_cast<int16_t>(16 * u()), 0, 2);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
        return whole_number_value(typed_);
    }

    // Raises the shared round_correct, which is not reset in this file; the tune plays only for a
    // first-try answer that brings it to 3.
    void right(bool tune_allowed) const {
        ++round_correct;
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(R() - max_x / 8, 15 * u(), "Yes !");
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(R() + max_x / 7, 15 * u(), "Yes !");
        use_pen_colour();
        draw_thick_text(R(), static_cast<int16_t>(15 * u()), 0, typed_);
        if (tune_allowed && round_correct == 3)
            play_tune(greeting_tune);
        else
            beep(880, 40);
        pause(10 * pace);
        sentences(multiplication_sentence(), division_sentence(), 20);
    }

    // Each row is a group when the answer is the row count, else each column.
    void mark_groups(bool rows_are_groups) const {
        // Lines "two pixels thick" were refused by the old graphics library,
        // which kept drawing one pixel thick; so do we.
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        const int x0 = U() - U() / 30, y0 = 5 * u() - u() / 20;
        const int rows = sizes_.rows, columns = sizes_.columns;
        if (rows_are_groups) {
            // Each row gets a line just above and one just below its blocks, its group number to
            // the right; the two steps add to 2u, the row pitch.
            int y = y0;
            for (int j = 1; j <= rows; ++j) {
                const int right_end = x0 + (U() + u()) * columns - u() / 2;
                gfx::line(x0, y, right_end, y);
                gfx::outtextxy(x0 + (U() + u()) * columns + U() / 10, y + u() / 4, std::to_string(j));
                y += u() + u() / 10;
                gfx::line(x0, y, right_end, y);
                beep(440, 40);
                pause(10 * pace);
                y += u() - u() / 10;
            }
        } else {
            // Each column gets a line on either side, numbered underneath; the two steps add to
            // U+u, the column pitch.
            int x = x0;
            for (int j = 1; j <= columns; ++j) {
                const int bottom = y0 + 2 * u() * rows + u() / 30;
                gfx::line(x, y0, x, bottom);
                gfx::outtextxy(x + U() / 2, y0 + 2 * u() * rows + u() / 10, std::to_string(j));
                x += U() + U() / 15;
                gfx::line(x, y0, x, bottom);
                beep(440, 40);
                pause(10 * pace);
                x += u() - U() / 15;
            }
        }
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    }

    // Shows both sentences, then waits for any key before returning.
    void sentences(const std::string& first, const std::string& second, int step) const {
        gfx::outtextxy(R(), 18 * u(), first);
        beep(880, 40);
        pause(step * pace);
        gfx::outtextxy(R(), 20 * u(), second);
        beep(880, 40);
        pause(step * pace);
        set_text_size(3);
        gfx::outtextxy(R(), 23 * u(), "(Press space-bar to continue)");
        platform::getch(platform::any_key());
    }

    BlockSizes sizes_;
    int16_t group_ = 0, answer_ = 0;
    std::string typed_;
};

}  // namespace

BlockSizes make_block_sizes(int16_t level_or_rows, int16_t columns) {
    BlockSizes s{level_or_rows, columns};
    // Level 1 draws each side from 2 to 6, level 2 from 2 to 11; a level below 1 is taken as 1.
    if (level_or_rows <= 2) {
        const int n = 5 * std::max<int16_t>(level_or_rows, 1);
        s.rows = static_cast<int16_t>(random_mod(n) + 2);
        s.columns = static_cast<int16_t>(random_mod(n) + 2);
    }
    // A 2 by 2 rectangle becomes 2 by 3 or 2 by 4.
    if (s.rows == 2 && s.columns == 2) s.columns = static_cast<int16_t>(s.columns + 1 + random_mod(2));
    // After the swap columns >= rows, then rows are cut to nine: given 15 rows and 12 columns, the
    // result is 9 rows of 15 columns.
    if (s.columns < s.rows) std::swap(s.rows, s.columns);
    s.rows = std::min(s.rows, most_rows);
    return s;
}

void division_with_blocks(int16_t level_or_rows, int16_t table) {
    // A level of 1 or 2 gives round_total problems, a row count of 3 or more just one.
    const int problems = level_or_rows <= 2 ? round_total : 1;
    for (int i = 0; i < problems; ++i) {
        lesson_banner(9, "+ - x /", "Dividing Numbers");
        banner_sample("?? / ?", 2);
        platform::seed_random_from_clock();
        BlocksProblem(make_block_sizes(level_or_rows, table)).run();
    }
    standard_grid();
}

}  // namespace nb
