// SPDX-License-Identifier: GPL-3.0-or-later
// Bigger numbers, column by column.
#include "lessons/arithmetic/bigger_numbers.h"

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

class BigProblemScreen {
public:
    explicit BigProblemScreen(const BigProblem& problem) : p_(problem) {}

    // Works the problem; true when every column was right.
    bool run() {
        // Columns first to 4 hold the digits: with 3 digits first is 2, so the rule runs from 2U+1
        // to 7U under the digits centred at 4U, 5U and 6U, and the sign sits half a unit into
        // column 2.
        const int first = 5 - p_.digits;
        gfx::line(first * U() + 1, 4 * u() + 3 * (u() / 4), 7 * U(), 4 * u() + 3 * (u() / 4));
        draw_bold_text(static_cast<int16_t>(first * U() + U() / 2), static_cast<int16_t>(4 * u()), 0,
                       adding() ? "+" : "-");
        set_text_size(6);
        draw_numbers();
        if (!adding()) instruction();
        for (const ColumnWork& work : work_out(p_)) column(work);
        // A problem that yields no columns counts as not right; otherwise every column must end
        // right within its two tries.
        return right_ == tried_ && tried_ > 0;
    }

private:
    static int16_t U() { return unit_x; }
    static int16_t u() { return unit_y; }
    bool adding() const { return p_.operation == big_addition; }
    // Column k is centred at (k+2)U: the ones column 4 at 6U, and the carry column -1 of a
    // five-digit sum at U.
    static int16_t digit_x(int k) { return static_cast<int16_t>((k + 2) * U()); }

    void draw_numbers() const {
        std::vector<const std::array<int16_t, 5>*> rows;
        if (adding() && p_.rows == 3) rows.push_back(&p_.a);
        rows.push_back(&p_.b);
        rows.push_back(&p_.c);
        // The last row always lands at 4u: three rows start y at 1 and draw at 2u, 3u and 4u, two
        // rows at 3u and 4u; subtraction never draws a.
        int y = 4 - static_cast<int>(rows.size());
        for (const auto* row : rows) {
            ++y;
            for (int k = 5 - p_.digits; k <= 4; ++k) gfx::outtextxy(digit_x(k), y * u(), std::to_string((*row)[k]));
        }
    }

    // Subtraction shows this once from run, while addition redraws it at the start of every
    // column.
    void instruction() const {
        set_text_size(3);
        set_hue(62);
        gfx::outtextxy(9 * U(), 2 * u() - u() / 2, adding() ? "Fill in the boxes" : "Fill in the boxes and");
        gfx::outtextxy(9 * U(), 2 * u(), adding() ? " and Add the numbers." : " Subtract the number.");
        use_pen_colour();
    }

    static void clear_message() {
        clear_box(static_cast<int16_t>(7 * U() + U() / 4), static_cast<int16_t>(5 * u() - u() / 3), max_x,
                  static_cast<int16_t>(6 * u() - u() / 2));
    }
    static void clear_lower() { clear_box(U(), static_cast<int16_t>(6 * u()), max_x, max_y); }
    static void clear_inside(int k) {
        clear_box(static_cast<int16_t>((k + 1) * U() + U() / 2), static_cast<int16_t>(5 * u() - u() / 10),
                  static_cast<int16_t>((k + 2) * U() + U() / 3 + U() / 8), static_cast<int16_t>(6 * u()));
    }
    // Colour 0 is what callers pass to take the outline away after a verdict.
    static void box(int k, int colour) {
        gfx::setcolor(colour);
        gfx::rectangle((k + 1) * U() + U() / 2, 5 * u() - u() / 10, (k + 2) * U() + U() / 2, 6 * u() - u() / 6);
        use_pen_colour();
    }
    // The loop tests for a key only before drawing, so once it has run it leaves the outline in
    // colour 0; column redraws the outline in the pen colour after reading.
    static void blink_box(int k) {
        while (!platform::kbhit(typed_number())) {
            box(k, pen_colour);
            pause(3 * pace);
            box(k, 0);
            pause(3 * pace);
        }
    }

    // One digit typed in the column's box; longer entries are refused with
    // a buzz and never judged.
    static int16_t read_one_digit(int k) {
        const auto x = digit_x(k), y = static_cast<int16_t>(6 * u() - u() / 3);
        blink_box(k);
        set_text_size(6);
        std::string typed = read_digit_line(x, y, 0, 1);
        // An empty entry leaves this loop and is judged like any other; only two or more
        // characters bring the buzz, the warning and a fresh read in the same box.
        while (typed.size() > 1) {
            beep(187, 80);
            beep(107, 80);
            set_text_size(3);
            clear_lower();
            set_hue(60);
            gfx::outtextxy(5 * U(), 7 * u() - u() / 2, "Enter one digit only!");
            use_pen_colour();
            set_text_size(6);
            erase_text(x, y, typed);
            blink_box(k);
            typed = read_digit_line(x, y, 0, 1);
        }
        // Leaves text centred for the digit drawing that follows.
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
        return static_cast<int16_t>(whole_number_value(typed));
    }

    void column(const ColumnWork& work) {
        const int k = work.column;
        if (adding()) instruction();
        beep(440, 40);
        clear_lower();
        set_text_size(3);
        gfx::outtextxy(5 * U(), 7 * u() - u() / 2, "Enter the correct digit.");
        // tried_ counts once per column, before reading, however many tries follow.
        ++tried_;
        const int16_t value = read_one_digit(k);
        box(k, pen_colour);
        gfx::outtextxy(digit_x(k), 5 * u() + u() / 4, std::to_string(value));
        // The borrow marks go up before judging, so they stay on screen whether the digit is right
        // or not.
        if (work.borrows) show_borrow(work);
        // first_try is shared state: set to 1 for each column and cleared by judge on a miss.
        first_try = 1;
        judge(k, work.expected, value);
        // The carry goes at (k+1)U, above the next column to the left, just over the top row: near
        // 1u with three rows, near 2u with two.
        if (adding() && work.carry_after > 0) {
            set_text_size(2);
            gfx::outtextxy((k + 1) * U(), (p_.rows == 3 ? 1 : 2) * u() + u() / 3, std::to_string(work.carry_after));
            set_text_size(6);
        }
    }

    // Strikes the top digits of this column and its left neighbour at (k+2)U and (k+1)U, writes
    // the neighbour's reduced digit above it, then the borrowed ten above this column. When this
    // column already lent to its right neighbour, its reduced digit is already written at
    // (k+2)U+U/20, so only a "1" goes just left of it; otherwise the whole ten is written, as "13"
    // for a drawn top digit of 3.
    void show_borrow(const ColumnWork& work) {
        const int k = work.column;
        for (int j : {k + 1, k + 2}) gfx::line(j * U() - U() / 4, 4 * u() - u() / 3, j * U() + U() / 4, 3 * u() - u() / 3);
        set_text_size(2);
        const int above = 2 * u() + u() / 3;
        gfx::outtextxy((k + 1) * U() + U() / 20, above, std::to_string(work.lender_after));
        beep(880, 40);
        pause(15 * pace);
        if (work.was_lender)
            gfx::outtextxy((k + 2) * U() - U() / 7, above, "1");
        else
            gfx::outtextxy((k + 2) * U() - U() / 8, above, "1" + std::to_string(work.top_as_drawn));
        set_text_size(6);
    }

    // Both the first and the second try end here when right, so right_ counts the column either
    // way.
    void right_verdict(int k) {
        clear_message();
        set_text_size(4);
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(9 * U() + U() / 3, 5 * u(), "* Good ! *");
        use_pen_colour();
        clear_box(static_cast<int16_t>(2 * U()), static_cast<int16_t>(6 * u()), max_x, max_y);
        ++right_;
        set_text_size(6);
        beep(880, 40);
        pause(20 * pace);
        box(k, 0);
        clear_message();
    }

    // Two tries: a miss clears first_try, blanks the box and reads again; a second miss writes the
    // expected digit in bold in place of the pupil's.
    void judge(int k, int16_t expected, int16_t value) {
        if (value == expected) return right_verdict(k);
        first_try = 0;
        clear_message();
        set_text_size(3);
        gfx::outtextxy(9 * U() + U() / 2, 5 * u(), "Please try again.");
        set_text_size(6);
        beep(880, 40);
        pause(20 * pace);
        box(k, 0);
        clear_message();
        clear_inside(k);
        const int16_t again = read_one_digit(k);
        gfx::outtextxy(digit_x(k), 5 * u() + u() / 4, std::to_string(again));
        pause(10 * pace);
        if (again == expected) return right_verdict(k);
        clear_message();
        clear_inside(k);
        set_text_size(3);
        gfx::outtextxy(9 * U() + U() / 5, 5 * u(), "Let's continue...");
        clear_box(static_cast<int16_t>(2 * U()), static_cast<int16_t>(6 * u()), max_x, max_y);
        pause(10 * pace);
        set_text_size(6);
        draw_bold_text(digit_x(k), static_cast<int16_t>(5 * u() + u() / 4), 0, std::to_string(expected));
        set_text_size(6);
        pause(30 * pace);
    }

    BigProblem p_;
    int tried_ = 0, right_ = 0;
};

void praise_line(const char* text) {
    set_text_size(4);
    set_hue(static_cast<int16_t>(57 + random_mod(6)));
    gfx::outtextxy(9 * unit_x + unit_x / 3, 5 * unit_y, text);
    use_pen_colour();
}

void big_banner(int16_t operation) {
    if (operation == big_addition) {
        lesson_banner(9, "+ - x /", "Add Bigger Numbers");
        banner_sample("22 + 33 + 44", 2);
    } else {
        lesson_banner(9, "+ - x /", "Subtract Big Numbers");
        banner_sample("4321 - 1234", 2);
    }
    // The screen becomes a 12 by 7 grid of these units; BigProblemScreen reads them through U()
    // and u(), so they are set before each run.
    unit_x = static_cast<int16_t>(max_x / 12);
    unit_y = static_cast<int16_t>(max_y / 7);
    set_text_size(6);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
}

}  // namespace

// The b digits are 1 to 9, the a and c digits 0 to 9; all five columns are filled whatever the
// digit count.
BigProblem make_big_problem(int16_t operation, int16_t digits, int16_t rows) {
    BigProblem p{operation, digits, rows, {}, {}, {}};
    for (size_t k = 0; k < 5; ++k) {
        p.a[k] = static_cast<int16_t>(random_mod(10));
        p.b[k] = static_cast<int16_t>(random_mod(9) + 1);
        p.c[k] = static_cast<int16_t>(random_mod(10));
    }
    // The top number of a subtraction is the larger.
    const auto first = static_cast<size_t>(5 - digits);
    // With b=3 and c=5 in the leading column, b becomes 5 and c 4. The leading digits then differ
    // by one, so the top number is larger and, even after lending, the leading column never
    // borrows; work_out's top[k-1] thus never goes left of column 0.
    if (operation == big_subtraction && p.c[first] >= p.b[first]) {
        p.b[first] = p.c[first];
        --p.c[first];
    }
    return p;
}

std::vector<ColumnWork> work_out(const BigProblem& p) {
    std::vector<ColumnWork> out;
    const int first = 5 - p.digits;
    if (p.operation == big_addition) {
        int16_t carry = 0;
        for (int k = 4; k >= first; --k) {
            // With b=47 and c=85 over two digits: the ones give 12, digit 2 carry 1; the tens give
            // 4+8+1=13, digit 3 carry 1; the leftover carry becomes column first-1 with digit 1,
            // for 132.
            int16_t s = static_cast<int16_t>(p.b[k] + p.c[k] + carry + (p.rows == 3 ? p.a[k] : 0));
            carry = static_cast<int16_t>(s / 10);
            out.push_back({static_cast<int16_t>(k), static_cast<int16_t>(s % 10), carry, false, 0, false, 0});
        }
        if (carry > 0) out.push_back({static_cast<int16_t>(first - 1), carry, 0, false, 0, false, 0});
        return out;
    }
    // top holds the top row as lent so far: a borrow adds ten here and takes one from the column
    // on the left before that column is worked.
    std::array<int16_t, 5> top = p.b;
    int last_borrow = -1;
    for (int k = 4; k >= first; --k) {
        ColumnWork work{static_cast<int16_t>(k), 0, 0, false, 0, false, p.b[k]};
        // With b=52 and c=38: the ones borrow, lender_after is 4 and expected 12-8=4; the tens
        // give 4-3=1, for 14. Since b digits are never 0 and each column lends at most once,
        // lender_after is never negative.
        if (p.c[k] > top[k]) {
            top[k] = static_cast<int16_t>(top[k] + 10);
            work.borrows = true;
            // True when the column just to the right borrowed, so this column's top digit was
            // already reduced on screen.
            work.was_lender = last_borrow == k + 1;
            work.lender_after = static_cast<int16_t>(top[k - 1] - 1);
            top[k - 1] = work.lender_after;
            last_borrow = k;
        }
        work.expected = static_cast<int16_t>(top[k] - p.c[k]);
        out.push_back(work);
    }
    return out;
}

// round_correct is shared state, reset here and raised once per fully right problem.
void bigger_numbers_round(int16_t operation, int16_t digits, int16_t rows) {
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) {
        big_banner(operation);
        // Reseeded from the clock before each problem.
        platform::seed_random_from_clock();
        if (BigProblemScreen(make_big_problem(operation, digits, rows)).run()) {
            ++round_correct;
            clear_box(unit_x, static_cast<int16_t>(6 * unit_y), max_x, max_y);
            praise_line("* Very Good ! *");
            // The tune plays when this win brings the count to one short of round_total; other
            // wins beep.
            if (round_correct == round_total - 1)
                play_tune(bright_tune);
            else
                beep(880, 40);
            pause(3 * pace);
            beep(880, 40);
        }
        pause(30 * pace);
        clear_box(unit_x, static_cast<int16_t>(6 * unit_y), max_x, max_y);
        press_space_prompt(3);
    }
    // Shown only when every problem of the round was right.
    if (round_correct == round_total) praise_line("* Excellent ! *");
    // Restores the standard grid and normal line width for what runs next.
    standard_grid();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
}

}  // namespace nb
