// SPDX-License-Identifier: GPL-3.0-or-later
// Powers of ten.
#include "lessons/counting/powers_of_ten.h"

#include <string>

#include "lessons/counting/place_value.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

constexpr int space_key = ' ';

// Column and row units, a tenth of the screen width and height. They are read from max_x and max_y
// on each call, so every position below scales with the screen.
int16_t U() { return static_cast<int16_t>(max_x / 10); }
int16_t u() { return static_cast<int16_t>(max_y / 10); }

// Narrows int coordinates to the int16_t that clear_box takes; callers pass sums and products of
// U() and u().
void box(int x1, int y1, int x2, int y2) {
    clear_box(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), static_cast<int16_t>(y2));
}

// The demonstration: the digit moves between the columns, thousands to
// ones (whole form) or to thousandths (decimal form).
class PowersDemonstration {
public:
    // Only PowersForm::whole sets whole_; decimal gives false, which lets the digit move into the
    // three columns right of the ones.
    explicit PowersDemonstration(PowersForm form) : whole_(form == PowersForm::whole) {}

    // The steps run in order: ask for a digit, redraw the columns, put the digit in the ones
    // column, show the instructions, then hand over to the keys. value_ and column_ are set here
    // because multiply and divide start from them.
    void run() {
        draw_diagram_and_ask();
        read_digit();
        columns();
        set_text_size(6);
        // Sets the shared unit_x to this screen's column width before the remaining drawing.
        unit_x = U();
        value_ = digit_;
        // The ones column sits at 5 * U() and each column is one U() apart, so three moves left
        // reach the thousands at 2 * U() and three moves right reach 8 * U().
        column_ = 5 * U();
        gfx::outtextxy(column_, 8 * u(), std::to_string(digit_));
        // Decimal form also fills the places after the point with zeros and points out the decimal
        // point.
        if (!whole_) decimal_point_pointer();
        pause(10 * pace);
        set_text_size(3);
        set_hue(60);
        const int x = 8 * U() - U() / 3;
        gfx::outtextxy(x, 2 * u() + u() / 2, "Use the * and / keys to");
        gfx::outtextxy(x, 3 * u() + u() / 3, "multiply or divide by 10");
        gfx::outtextxy(x, 4 * u() + u() / 3, "(move left or right a column)");
        use_pen_colour();
        beep(880, 40);
        set_text_size(6);
        // In whole form the prompt area below the columns is cleared before the keys take over;
        // decimal form keeps its decimal-point label there.
        if (whole_) box(U(), 8 * u() + u() / 5, max_x, max_y);
        move_by_keys();
    }

private:
    // Rightmost x the digit may reach: the ones in whole form, the thousandths in decimal form.
    int last_column() const { return whole_ ? 5 * U() : 8 * U(); }

    // The second argument is 0 in whole form and 3 in decimal form, the same values as the
    // PowersForm members.
    void columns() const { draw_place_value_columns(4, whole_ ? 0 : 3); }

    void draw_diagram_and_ask() const {
        if (whole_) {
            lesson_banner(10, "Counting", "Powers of Ten");
            columns();
            gfx::outtextxy(5 * U(), 9 * u(), "Enter a number, 1-9");
        } else {
            lesson_banner(10, "Counting", "Decimal Powers of Ten");
            columns();
            set_hue(60);
            gfx::outtextxy(3 * U() - U() / 2, 10 * u() - u() / 2, "Enter a number, 1-9");
            use_pen_colour();
        }
        banner_sample("10 X ?", 2);
        set_text_size(6);
    }

    // A single digit 1 to 9; anything else sounds a low tone and is asked
    // again, with room for one more character.
    void read_digit() {
        // The first read allows one character and every later read two. Only an entry of exactly
        // one character from 1 to 9 is taken, so empty and two-character entries are rejected;
        // typing 12 on a retry beeps and asks again.
        for (int16_t max_len = 1;; max_len = 2) {
            const auto x = static_cast<int16_t>(max_x / 2), y = static_cast<int16_t>(8 * u());
            blink_until_key(x, y);
            const std::string typed = read_line(x, y, 0, max_len);
            if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9') {
                // Kept in digit_, which multiply and divide redraw at each move.
                digit_ = static_cast<int16_t>(typed[0] - '0');
                return;
            }
            beep(380, 60);
        }
    }

    void decimal_point_pointer() const {
        // Zeros in the three columns after the point, so a digit in the ones shows with three
        // decimal places.
        for (int x : {6 * U(), 7 * U(), 8 * U()}) gfx::outtextxy(x, 8 * u(), "0");
        box(1, 8 * u() + u() / 5, 5 * U(), max_y);
        // A thick line from under the columns rises to just right of the ones column, at the
        // decimal point. The short relative strokes at its tip draw the head, and the width is set
        // back to normal afterwards.
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::moveto(4 * U() + U() / 2, 9 * u());
        gfx::lineto(5 * U() + U() / 3, 8 * u() + u() / 4);
        gfx::linerel(-(u() / 3), 0);
        gfx::linerel(u() / 3, 0);
        gfx::linerel(-(u() / 8), u() / 4);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        set_text_size(3);
        gfx::outtextxy(3 * U() + U() / 2, 9 * u(), "decimal point");
    }

    // Erases the equation and sentence of the previous move so say never writes over older text.
    void clear_sentences() const {
        box(6 * U() - (U() / 12) * 5, 6 * u(), max_x, 9 * u());
        box(0, 8 * u() + u() / 4, max_x, 9 * u() + u() / 5);
    }

    // Leaves text justified to centre and bottom, which later outtextxy calls inherit.
    void say(const std::string& equation, const std::string& sentence) const {
        set_text_size(4);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        gfx::outtextxy(6 * U() - U() / 3, 8 * u(), equation);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        set_text_size(3);
        gfx::outtextxy(5 * U(), 9 * u(), sentence);
    }

    // Moves the digit one column left and writes a zero where it was. Example: digit 7 in the ones
    // gives 7 in tens and 0 in ones, shown as 70. The equation uses value_ before it is
    // multiplied, so it reads = 7 X 10. move_by_keys calls this only while column_ is right of the
    // thousands, so value_ stays at most 9000.
    void multiply() {
        if (whole_) clear_sentences();
        set_text_size(6);
        box(column_ - U() - U() / 3, 6 * u() + u() / 2, column_ - U() + U() / 3, 8 * u());
        gfx::outtextxy(column_ - U(), 8 * u(), std::to_string(digit_));
        box(column_ - U() / 3, 6 * u() + u() / 2, column_ + U() / 3, 8 * u());
        gfx::outtextxy(column_, 8 * u(), "0");
        if (whole_)
            say("= " + std::to_string(value_) + " X 10", "To multiply any number by 10, just add a zero.");
        value_ = static_cast<int16_t>(value_ * 10);
        column_ -= U();
    }

    // Moves the digit one column right and erases the column it left. In whole form the zeros to
    // its right are already drawn, so 7000 becomes 700. The sentence names value_ before it is
    // divided.
    void divide() {
        if (whole_) clear_sentences();
        set_text_size(6);
        box(column_ + U() - U() / 3, 6 * u() + u() / 2, column_ + U() + U() / 3, 8 * u());
        gfx::outtextxy(column_ + U(), 8 * u(), std::to_string(digit_));
        box(column_ - U() / 3, 6 * u(), column_ + U() / 3, 8 * u());
        // Zeros stand between the decimal point and the digit.
        if (column_ + U() == 7 * U()) gfx::outtextxy(column_, 8 * u(), "0");
        // Landing in the thousandths puts zeros in both the hundredths and the tenths, so 7 moving
        // there shows 0 0 7 after the point.
        if (column_ + U() == 8 * U()) {
            gfx::outtextxy(column_, 8 * u(), "0");
            gfx::outtextxy(column_ - U(), 8 * u(), "0");
        }
        if (whole_)
            say("= " + std::to_string(value_) + " / 10", "Just take off a zero to divide " + std::to_string(value_) + " by 10");
        // Integer division; in decimal form value_ falls to 0 once the digit passes the ones, but
        // only whole form prints value_.
        value_ = static_cast<int16_t>(value_ / 10);
        column_ += U();
    }

    // Reads keys until space. A * at the thousands or a / at the last column does nothing and is
    // not counted. After the sixth counted move the exit hint is drawn, and it is drawn again
    // after each further move.
    void move_by_keys() {
        const auto keys = platform::choice("* / Space");
        for (int key = platform::getch(keys); key != space_key; key = platform::getch(keys)) {
            if (key == '*' && column_ > 2 * U())
                multiply();
            else if (key == '/' && column_ < last_column())
                divide();
            else
                continue;
            if (++moves_ > 5) {
                set_text_size(3);
                box(U() / 2, 9 * u() + u() / 4, max_x / 2, max_y);
                gfx::outtextxy(whole_ ? 5 * U() : 3 * U(), 10 * u() - u() / 4, "(Press space-bar to exit)");
            }
        }
    }

    bool whole_;
    // The pupil's digit, 1 to 9 once read_digit returns.
    int16_t digit_ = 1;
    // The number the digit shows in whole form, used in the equation and sentence.
    int16_t value_ = 1;
    int column_ = 0;  // x of the digit's column
    // Counted moves; only successful multiplies and divides add to it.
    int moves_ = 0;
};

// One practice problem with two tries.
class PowersProblemScreen {
public:
    // kind and index go unchanged to make_powers_problem.
    PowersProblemScreen(int16_t kind, int16_t index) : kind_(kind), index_(index) {}

    // Draws the problem, then gives two tries. A right first answer ends with right(true); a right
    // second answer ends with right(false), so no tune plays; two misses end with show_how.
    // first_try is 1 during the first try and 0 after it.
    void run() {
        lesson_banner(10, "Counting", "Powers of Ten");
        banner_sample("10 X ?", 2);
        platform::seed_random_from_clock();
        unit_x = U();
        set_text_size(6);
        problem_ = make_powers_problem(kind_, index_);
        // Digits go right to left from the ones column at 5 * U(): for 240 the 0 is at 5 * U(),
        // the 4 at 4 * U() and the 2 at 3 * U().
        for (int place = 0; place < problem_.places; ++place)
            gfx::outtextxy((5 - place) * U(), y(), std::to_string(problem_.digits[static_cast<size_t>(place)]));
        set_text_size(4);
        const char* sign = problem_.divide ? "   / 10 =" : "   X 10 =";
        set_hue(problem_.divide ? 60 : 62);
        gfx::outtextxy(5 * U(), 3 * u() - u() / 2, problem_.divide ? "Divide by 10" : "Multiply by 10");
        use_pen_colour();
        pause(10 * pace);
        set_text_size(4);
        draw_thick_text(static_cast<int16_t>(6 * U()), y(), 0, sign);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        // The answer box spans 7.5 to 9.5 column units; answer_x and clear_inside fall within it.
        gfx::rectangle(7 * U() + U() / 2, 7 * u() - u() / 2, 9 * U() + U() / 2, 8 * u());
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        set_text_size(6);
        first_try = 1;
        if (answered_right()) return right(true);
        first_try = 0;
        pause(20 * pace);
        clear_inside();
        beep(230, 40);
        gfx::outtextxy(5 * U(), 9 * u() + u() / 2, "Please try again.");
        pause(30 * pace);
        box(2 * U(), 9 * u() - u() / 3, 8 * U(), max_y);
        set_text_size(6);
        if (answered_right()) return right(false);
        pause(20 * pace);
        clear_inside();
        beep(230, 40);
        show_how();
    }

private:
    static int16_t y() { return static_cast<int16_t>(8 * u() - u() / 4); }
    static int16_t answer_x() { return static_cast<int16_t>(8 * U() + U() / 2); }

    // Up to four characters, so a four-digit answer such as 9950, from 995 X 10, can be typed.
    bool answered_right() {
        blink_until_key(answer_x(), y());
        typed_ = read_line(answer_x(), y(), 0, 4);
        return whole_number_value(typed_) == problem_.answer;
    }

    // Erases only the inside of the answer box, so its thick border stays.
    void clear_inside() const { box(8 * U() - U() / 3, 7 * u() - u() / 3, 9 * U() + U() / 3, 8 * u() - u() / 8); }

    // Counts the answer in round_correct. The tune plays only when tune_allowed and this answer
    // brings round_correct to round_total - 1; otherwise it beeps.
    void right(bool tune_allowed) const {
        set_text_size(6);
        draw_thick_text(answer_x(), y(), 0, typed_);
        set_hue(static_cast<int16_t>(57 + platform::random_mod(6)));
        draw_thick_text(static_cast<int16_t>(5 * U()), static_cast<int16_t>(5 * u()), 0, "* Correct ! *");
        use_pen_colour();
        ++round_correct;
        if (tune_allowed && round_correct == round_total - 1)
            play_tune(bright_tune);
        else
            beep(880, 40);
        pause(30 * pace);
    }

    // After two misses: the answer, the diagram and the way to move.
    void show_how() const {
        // Clears the Multiply or Divide heading, writes the right answer in the box and redraws
        // the whole-number columns beside the rule for the move.
        box(3 * U(), 2 * u() - u() / 4, 7 * U(), 3 * u());
        draw_bold_text(answer_x(), y(), 0, std::to_string(problem_.answer));
        draw_place_value_columns(4, 0);
        set_text_size(3);
        set_hue(60);
        if (problem_.divide) {
            gfx::outtextxy(5 * U(), 9 * u() - u() / 3, "Move one column right to divide by 10");
            gfx::outtextxy(5 * U(), 10 * u() - u() / 3, "(Take off a zero)");
        } else {
            gfx::outtextxy(5 * U(), 8 * u() + u() / 2, "Move one column left to multiply by 10");
            gfx::outtextxy(5 * U(), 10 * u() - u() / 3, "(Add a zero)");
        }
        use_pen_colour();
        pause(50 * pace);
        // Clears the hint lines before the space prompt.
        box(U() / 2, 9 * u() + u() / 8, max_x, max_y);
        press_space_prompt(3);
    }

    int16_t kind_, index_;
    PowersProblem problem_{};
    std::string typed_;
};

}  // namespace

// Kind 1 or less gives one digit, kind 2 two digits and kind 3 three. Only index 3 at kind 2 or
// above divides, and then the ones digit is 0 so the division is exact. Example: kind 3, index 3
// with digits 0, 4, 2 gives number 240 and answer 24.
PowersProblem make_powers_problem(int16_t kind, int16_t index) {
    PowersProblem p{};
    const bool divide = kind >= 2 && index == 3;
    p.divide = divide;
    if (kind <= 1) {
        // When random_mod(n) yields 0 to n - 1 this digit is 1 to 9, so a one-digit problem is
        // never 0 X 10.
        p.digits[0] = static_cast<int16_t>(platform::random_mod(9) + 1);
        p.places = 1;
    } else {
        p.digits[0] = divide ? int16_t{0} : static_cast<int16_t>(platform::random_mod(6));
        // At kind 2 the tens is the leading digit and kept above 0 the same way; at kind 3 the
        // hundreds takes that role and the tens may be 0.
        p.digits[1] = static_cast<int16_t>(kind == 2 ? platform::random_mod(9) + 1 : platform::random_mod(10));
        if (kind >= 3) p.digits[2] = static_cast<int16_t>(platform::random_mod(9) + 1);
        p.places = static_cast<int16_t>(kind >= 3 ? 3 : 2);
    }
    // p{} zeroes the digits a kind leaves unused, so this sum holds for any number of places.
    p.number = static_cast<int16_t>(p.digits[0] + 10 * p.digits[1] + 100 * p.digits[2]);
    p.answer = static_cast<int16_t>(divide ? p.number / 10 : p.number * 10);
    return p;
}

// Text is placed with the shared unit_x and unit_y as they stand, not with U() and u().
void offer_powers_of_ten() {
    offer_panel(7, 62);
    const int16_t x = unit_x, v = unit_y;
    set_hue(60);
    gfx::outtextxy(x, 4 * v, "Would you like to see");
    gfx::outtextxy(x, 5 * v, "powers of ten demonstrated?");
    gfx::outtextxy(x, 7 * v, "y = yes    n = no");
    use_pen_colour();
    if (platform::getch(platform::choice("y n")) == 'y') powers_of_ten_demonstration(PowersForm::whole);
}

void powers_of_ten_demonstration(PowersForm form) { PowersDemonstration(form).run(); }

void powers_of_ten_round(int32_t level) {
    // lesson_level holds the kind to 1 to 3. Each problem gets its index, so the one at index 3
    // divides at kind 2 or above.
    const int16_t kind = lesson_level(level, 1, 3);
    platform::seed_random_from_clock();
    for (int16_t i = 0; i < round_total; ++i) PowersProblemScreen(kind, i).run();
}

}  // namespace nb
