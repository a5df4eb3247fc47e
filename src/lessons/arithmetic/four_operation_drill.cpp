// SPDX-License-Identifier: GPL-3.0-or-later
// The four-operation drill.
#include "lessons/arithmetic/four_operation_drill.h"

#include <algorithm>
#include <array>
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

struct OperationText {
    std::string_view title;
    std::string_view example;
};

// run takes the entry at index operation_ for its banner title and sample.
constexpr std::array<OperationText, 4> operation_texts = {{
    {"Add Numbers", "1 + 1 = 2"},
    {"Subtract Numbers", "1 - 1 = 0"},
    {"Multiply Numbers", "2 X 2 = 4"},
    {"Divide Numbers", "4 / 2 = 2"},
}};

// The highest addition and subtraction levels whose numbers fit a 16-bit
// word: a sum reaches 12 times the level and 6 more, a top number 10 times
// the level less 1.
constexpr int16_t highest_addition_level = (INT16_MAX - 6) / 12;
// These come to 2730 and 3276: at 2730 a sum reaches at most 32766, at 3276 a top number at most
// 32759.
constexpr int16_t highest_subtraction_level = (INT16_MAX + 1) / 10;

// Level 1: 1 to 5 times 1 to 5; level 2: 0 to 8 times 7 to 11; level 3: 2 to 12 times 7 to 11; any
// other level: 10 to 99 times 1 to 9.
DrillProblem multiplication_problem(int16_t level) {
    int16_t top = 0, second = 0;
    switch (level) {
        case 1:
            top = static_cast<int16_t>(random_mod(5) + 1);
            second = static_cast<int16_t>(random_mod(5) + 1);
            break;
        case 2:
            top = static_cast<int16_t>(random_mod(9));
            second = static_cast<int16_t>(random_mod(5) + 7);
            break;
        case 3:
            top = static_cast<int16_t>(random_mod(11) + 2);
            second = static_cast<int16_t>(random_mod(5) + 7);
            break;
        default: {
            const int tens = random_mod(9) + 1;
            top = static_cast<int16_t>(10 * tens + random_mod(10));
            second = static_cast<int16_t>(random_mod(9) + 1);
        }
    }
    return {top, second, static_cast<int16_t>(top * second)};
}

// Level 1: divisor 2 to 5, quotient 1 to 5; level 2: 3 to 7 and 1 to 6; level 3: 1 to 9 and 1 to
// 11; any other level: 1 to 9 and one of 12, 22 up to 92.
DrillProblem division_problem(int16_t level) {
    int16_t divisor = 0, quotient = 0;
    switch (level) {
        case 1:
            divisor = static_cast<int16_t>(random_mod(4) + 2);
            quotient = static_cast<int16_t>(random_mod(5) + 1);
            break;
        case 2:
            divisor = static_cast<int16_t>(random_mod(5) + 3);
            quotient = static_cast<int16_t>(random_mod(6) + 1);
            break;
        case 3:
            divisor = static_cast<int16_t>(random_mod(9) + 1);
            quotient = static_cast<int16_t>(random_mod(11) + 1);
            break;
        default:
            divisor = static_cast<int16_t>(random_mod(9) + 1);
            quotient = static_cast<int16_t>(10 * (random_mod(9) + 1) + 2);
    }
    // The dividend is built as divisor times quotient, so every division comes out even; it is
    // returned as top, the divisor as second, the quotient as answer.
    return {static_cast<int16_t>(divisor * quotient), divisor, quotient};
}

// The drill's screen: the grid, the pie, and the problem being judged.
class Drill {
public:
    Drill(int16_t level, int16_t operation, std::string_view sign)
        : level_(level), operation_(operation), sign_(sign) {}

    // One banner and one clock seed serve the whole run of round_total problems; round_correct is
    // reset here and first_try before each problem.
    void run() {
        round_correct = 0;
        platform::seed_random_from_clock();
        lesson_banner(9, "+ - x /", operation_texts[static_cast<size_t>(operation_)].title);
        banner_sample(operation_texts[static_cast<size_t>(operation_)].example, 2);
        for (index_ = 0; index_ < round_total; ++index_) {
            problem_ = make_drill_problem(level_, operation_);
            if (drill_needs_pencil(level_, operation_)) pencil_notice();
            if (stacked())
                draw_stacked();
            else
                draw_division();
            first_try = 1;
            judge();
            set_text_size(4);
        }
    }

private:
    // Every operation but division is written as a column sum; division uses the bracket.
    bool stacked() const { return operation_ != division; }
    int16_t u() const { return unit_x; }
    int16_t v() const { return unit_y; }
    int16_t column() const { return static_cast<int16_t>(max_x / 3); }
    int16_t pie_x() const { return static_cast<int16_t>((max_x / 4) * 3 + max_x / 24); }
    int16_t pie_y() const { return static_cast<int16_t>((max_y / 45) * 17); }
    int16_t pie_radius() const { return static_cast<int16_t>(max_y / 8); }

    // Right-justified, so numbers end at column() and their digits line up.
    void number_column() const { gfx::settextjustify(gfx::RIGHT_TEXT, gfx::CENTER_TEXT); }

    void pie_outline() const {
        set_hue(58);
        gfx::circle(pie_x(), pie_y(), pie_radius());
        use_pen_colour();
    }

    void use_backspace_hint(int16_t y) const {
        set_text_size(2);
        gfx::outtextxy(column() + u() / 10, y, "(Use Backspace to erase.)");
        set_text_size(6);
    }

    // Top number at 3v, the second at 4.5v with the sign to its left, the rule at 5.5v, and the
    // answer field below it near 7v.
    void draw_stacked() const {
        number_column();
        draw_hued_panel(static_cast<int16_t>(u() / 4), static_cast<int16_t>(2 * v()), static_cast<int16_t>(u() - u() / 5),
                        static_cast<int16_t>(8 * v() + v() / 2), 9, 59);
        pie_outline();
        set_text_size(6);
        gfx::outtextxy(column(), 3 * v(), std::to_string(problem_.top));
        beep(1040, 40);
        pause(5 * pace);
        gfx::outtextxy(column(), 4 * v() + v() / 2, std::to_string(problem_.second));
        draw_bold_text(static_cast<int16_t>(u() / 4 + u() / 5), static_cast<int16_t>(4 * v() + v() / 2), 6, sign_);
        beep(880, 80);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::line(u() / 4 + u() / 12, 5 * v() + v() / 2, u() - u() / 3, 5 * v() + v() / 2);
        use_backspace_hint(static_cast<int16_t>(9 * v() + v() / 3));
        blink_until_key(static_cast<int16_t>(column() - u() / 18), static_cast<int16_t>(6 * v() + v() / 3));
    }

    // Divisor left of the bracket and dividend right of it at 5v; the answer is read above the bar
    // near 4v.
    void draw_division() const {
        number_column();
        draw_hued_panel(static_cast<int16_t>(u() / 4), static_cast<int16_t>(2 * v()), static_cast<int16_t>(u() / 4 + u()),
                        static_cast<int16_t>(7 * v()), 9, 59);
        pie_outline();
        set_text_size(6);
        gfx::outtextxy(column() - u() / 7, 5 * v(), std::to_string(problem_.second));
        beep(1040, 40);
        pause(5 * pace);
        gfx::outtextxy(column() + u() / 5, 5 * v(), std::to_string(problem_.top));
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        const int bracket_x = column() - u() / 12;
        gfx::line(bracket_x, 6 * v() - v() / 3, bracket_x, 4 * v());
        gfx::line(bracket_x, 4 * v(), column() + u() / 4, 4 * v());
        beep(880, 80);
        use_backspace_hint(static_cast<int16_t>(8 * v() + v() / 3));
        blink_until_key(static_cast<int16_t>(column() + u() / 5), static_cast<int16_t>(3 * v()));
    }

    // The answer field; its text as typed.
    std::string read_answer() const {
        set_text_size(6);
        // Division reads at once, its blinking done by draw_division and try_again; stacked
        // problems blink the field before every read.
        if (!stacked())
            return read_digit_line(static_cast<int16_t>(column() + u() / 6), static_cast<int16_t>(4 * v() - v() / 4), 0, 3);
        blink_until_key(static_cast<int16_t>(column() - u() / 18), static_cast<int16_t>(6 * v() + v() / 3));
        return read_digit_line(static_cast<int16_t>(column() - u() / 13), static_cast<int16_t>(7 * v() - v() / 5), 0, 3);
    }

    // At most two reads: each miss animates the typed answer; the first also clears first_try and
    // asks again, the second shows the answer.
    void judge() {
        for (;;) {
            const std::string typed = read_answer();
            // The typed value is cut to 16 bits before comparing.
            if (static_cast<int16_t>(whole_number_value(typed)) == problem_.answer) return right_answer();
            missed(typed);
            if (first_try != 1) return show_answer();
            first_try = 0;
            try_again();
        }
    }

    void right_answer() {
        const int16_t answer = problem_.answer;
        if (stacked()) {
            // Two-digit answers start further left so their digits keep to the column.
            const int16_t x = static_cast<int16_t>(answer >= 10 ? column() - u() / 13 : column() - u() / 22);
            draw_thick_text(x, static_cast<int16_t>(7 * v() - v() / 5), 0, std::to_string(answer));
            clear_box(0, static_cast<int16_t>((max_y / 36) * 33), static_cast<int16_t>((max_x / 7) * 3), max_y);
        } else {
            draw_thick_text(static_cast<int16_t>(column() + u() / 6), static_cast<int16_t>(4 * v() - v() / 4), 0,
                            std::to_string(answer));
        }
        number_column();
        // The "!" goes beside problem index_, (index_+2)(v+v/3) down: problem 0 at 2(v+v/3).
        draw_bold_text(static_cast<int16_t>(u() / 6), static_cast<int16_t>((index_ + 2) * (v() + v() / 3)), 0, "!");
        beep(880, 120);
        ++round_correct;
        fill_pie_quarter();
        number_column();
        standard_grid();
    }

    // round_correct was raised just before this call, so n is 1 for the first right answer.
    void fill_pie_quarter() {
        const int16_t cx = pie_x(), cy = pie_y();
        set_text_size(4);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        gfx::setfillstyle(gfx::INTERLEAVE_FILL, pen_colour);
        // The quarters fill clockwise from the top right.
        static constexpr int slices[4][2] = {{0, 90}, {270, 360}, {180, 270}, {90, 180}};
        const int n = round_correct;
        // n=1 fills 0 to 90 degrees, n=2 270 to 360, n=3 180 to 270, n=4 90 to 180; a fifth wraps
        // to the first.
        const auto& slice = slices[(n - 1) % 4];
        set_hue(58);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::pieslice(cx, cy, slice[0], slice[1], pie_radius());
        use_pen_colour();
        // From the second right answer on, the old "n out of 4" is cleared first.
        if (n >= 2)
            clear_box(static_cast<int16_t>(cx - max_x / 7), static_cast<int16_t>(2 * v() - v() / 3),
                      static_cast<int16_t>(cx + max_x / 10), static_cast<int16_t>(2 * v() + v() / 8));
        set_text_size(3);
        if (n == 1) set_hue(58);
        gfx::outtextxy(cx, 2 * v() + v() / 8, std::to_string(n) + " out of 4");
        use_pen_colour();
        set_text_size(4);
        show_percentage(n);
        // The fourth right answer shows "Excellent !" and returns without "Correct !".
        if (n >= 4) {
            clear_box(static_cast<int16_t>(cx - max_x / 10), static_cast<int16_t>(6 * v() - v() / 4),
                      static_cast<int16_t>(cx + max_x / 10), static_cast<int16_t>(7 * v()));
            gfx::outtextxy(cx, 6 * v() + v() / 2, "Excellent !");
            beep(880, 90);
            pause(20 * pace);
            return;
        }
        set_hue(58);
        gfx::outtextxy(cx, 6 * v(), "Correct !");
        use_pen_colour();
        // The tune plays when n is one short of round_total.
        if (n == round_total - 1)
            play_tune(fanfare_tune);
        else
            beep(880, 40);
        pause(20 * pace);
        clear_box(static_cast<int16_t>(cx - max_x / 10), static_cast<int16_t>(5 * v()),
                  static_cast<int16_t>(cx + max_x / 10), static_cast<int16_t>(7 * v()));
    }

    // "25%" to "100%" beside the pie, each erasing the one before.
    void show_percentage(int n) const {
        const int16_t cx = pie_x();
        struct Place {
            const char* text;
            int x, y;
        };
        const Place places[4] = {
            {"25%", max_x - cx / 9, 3 * v() - v() / 3},
            {"50%", max_x - cx / 10, 3 * v() + v() / 2},
            {"75%", max_x - cx / 10, 4 * v() + v() / 2},
            {"100%", cx, 6 * v() - v() / 3},
        };
        // Drawing the old text again in colour 0 removes it: n=3 removes "50%" and writes "75%"; n
        // outside 1 to 4 draws nothing.
        if (n >= 2 && n <= 4) {
            const Place& old = places[n - 2];
            gfx::setcolor(0);
            gfx::outtextxy(old.x, old.y, old.text);
        }
        if (n >= 1 && n <= 4) {
            set_hue(58);
            gfx::outtextxy(places[n - 1].x, places[n - 1].y, places[n - 1].text);
        }
        use_pen_colour();
    }

    // The wrong answer falls down the screen with a falling tone.
    void missed(const std::string& typed) const {
        number_column();
        // Nine steps, each v/7 lower, draw the answer and redraw it in colour 0 while the tone
        // falls from 600 Hz to 200 Hz; in division the field is cleared at each step and the text
        // falls from 3v.
        for (int k = 0; k < 9; ++k) {
            int x = column(), y = 6 * v() + v() / 4 + k * (v() / 7);
            if (!stacked()) {
                clear_box(static_cast<int16_t>(column() - u() / 12), static_cast<int16_t>(3 * v() - v() / 2),
                          static_cast<int16_t>(column() + u() / 3), static_cast<int16_t>(4 * v() - v() / 3));
                x = column() + u() / 2;
                y = 3 * v() + k * (v() / 7);
            }
            use_pen_colour();
            gfx::outtextxy(x, y, typed);
            beep(static_cast<int16_t>((12 - k) * 50), 40);
            pause(4 * pace);
            gfx::setcolor(0);
            gfx::outtextxy(x, y, typed);
        }
        use_pen_colour();
        set_text_size(6);
        // The "*?*" marks the miss, shifted right by u/5 for each problem index.
        gfx::outtextxy(u() + u() / 10 + index_ * (u() / 5), 9 * v(), "*?*");
        beep(100, 25);
        beep(80, 25);
        pause(5 * pace);
    }

    // Division re-blinks its answer field here, since its read_answer does not.
    void try_again() const {
        set_text_size(4);
        gfx::outtextxy(max_x - u() / 10, 7 * v() + v() / 2, "Please try again.");
        for (int16_t hz : {440, 660, 440}) {
            pause(4 * pace);
            beep(hz, 80);
        }
        pause(8 * pace);
        set_text_size(6);
        clear_box(static_cast<int16_t>(u() - u() / 6), static_cast<int16_t>(7 * v() + v() / 4),
                  static_cast<int16_t>(max_x - u() / 10), static_cast<int16_t>(8 * v() + v() / 4));
        if (!stacked()) blink_until_key(static_cast<int16_t>(column() + u() / 5), static_cast<int16_t>(3 * v()));
    }

    // The right answer goes in bold where the pupil's stood, then any key moves on to the next
    // problem.
    void show_answer() const {
        const std::string answer = std::to_string(problem_.answer);
        if (stacked()) {
            draw_bold_text(column(), static_cast<int16_t>(6 * v() + v() / 3), 0, answer);
            clear_box(0, static_cast<int16_t>((max_y / 36) * 32), static_cast<int16_t>((max_x / 7) * 3), max_y);
        } else {
            draw_bold_text(static_cast<int16_t>(column() + u() / 5), static_cast<int16_t>(3 * v() + v() / 6), 0, answer);
        }
        chirp(440, 40);
        pause(30 * pace);
        set_text_size(2);
        gfx::outtextxy(u() - u() / 8, 9 * v(), "(Press space-bar to continue)");
        platform::getch(platform::any_key());
        clear_box(0, static_cast<int16_t>(8 * v() + v() / 2), static_cast<int16_t>(u() - u() / 9), max_y);
    }

    int16_t level_;
    int16_t operation_;
    std::string_view sign_;
    int16_t index_ = 0;
    DrillProblem problem_{};
};

}  // namespace

// lesson_level gets 1 and an upper bound: the 16-bit limits for addition and subtraction, 4 for
// the others.
int16_t drill_level(int16_t level, int16_t operation) {
    switch (operation) {
        case addition: return lesson_level(level, 1, highest_addition_level);
        case subtraction: return lesson_level(level, 1, highest_subtraction_level);
        default: return lesson_level(level, 1, 4);
    }
}

DrillProblem make_drill_problem(int16_t level, int16_t operation) {
    level = drill_level(level, operation);
    // The general pair is drawn for every operation; multiplication and
    // division then draw their own numbers.
    const int16_t r1 = random_mod(9), r2 = random_mod(9);
    // r1 and r2 run from 0 to 8: level 1 gives top and second 1 to 9; level 3 gives top 21 to 29
    // and second 5 to 13.
    auto top = static_cast<int16_t>(r1 + 10 * (level - 1) + 1);
    auto second = static_cast<int16_t>(r2 + 2 * (level - 1) + 1);
    switch (operation) {
        case addition: return {top, second, static_cast<int16_t>(top + second)};
        case subtraction:
            // Swapping keeps the difference at zero or more: top 3 and second 7 become 7 - 3 = 4.
            if (top < second) std::swap(top, second);
            return {top, second, static_cast<int16_t>(top - second)};
        case multiplication: return multiplication_problem(level);
        default: return division_problem(level);
    }
}

// Multiplication from level 4 and division from level 3 bring the pencil notice before each
// problem.
bool drill_needs_pencil(int16_t level, int16_t operation) {
    return (operation == multiplication && level >= 4) || (operation == division && level >= 3);
}

void four_operation_drill(int16_t level, int16_t operation, std::string_view sign) {
    Drill(level, operation, sign).run();
}

}  // namespace nb
