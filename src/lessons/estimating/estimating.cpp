// SPDX-License-Identifier: GPL-3.0-or-later
// Estimating sums, differences and products; percents and fractions.
#include "lessons/estimating/estimating.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

using platform::random_mod;

// run indexes operation_texts by the operation number, so the rows must follow the values of
// estimate_subtraction, estimate_addition and estimate_multiplication.
struct OperationText {
    std::string_view title, sample, sign;
};
constexpr std::array<OperationText, 3> operation_texts = {{
    {"Estimate - Subtraction", "31 - 11 = 20", "-"},
    {"Estimate - Addition", "19 + 11 = 30", "+"},
    {"Estimate - Multiply", "9 X 12 -> 100", "x"},
}};

// One whole and its part; percent rows use percent_factor, fraction rows numerator over
// denominator.
struct PartRow {
    int16_t round_number;
    std::string_view percent;
    int16_t percent_factor;  // hundredths
    std::string_view fraction;
    int16_t numerator, denominator;
};
// A whole and its part come from the same row, so the third row pairs 30 with 25% or with 1/2.
constexpr std::array<PartRow, 9> part_rows = {{
    {10, "10", 10, "1/8", 1, 8},
    {20, "20", 20, "1/4", 1, 4},
    {30, "25", 25, "1/2", 1, 2},
    {40, "30", 30, "3/4", 3, 4},
    {50, "40", 40, "", 0, 1},
    {60, "50", 50, "", 0, 1},
    {70, "60", 60, "", 0, 1},
    {80, "70", 70, "", 0, 1},
    {90, "75", 75, "", 0, 1},
}};
// Only the first four rows carry a fraction; make_part_of_problem never picks past them for
// fractions.
constexpr int16_t fraction_rows = 4;

// Rounds to the nearest cent, so 1.236 dollars gives 124.
int64_t in_cents(double dollars) { return std::llround(dollars * 100); }

// The screen of one estimate problem: E on the grid max_x/12 by max_y/9,
// the answer on max_x/3 (X).
class EstimateScreen {
public:
    // unit_ is used only to place the entry point in judge.
    EstimateScreen(const EstimateProblem& p, int16_t unit) : p_(p), unit_(unit) {}

    // The numbers are right-aligned at 4 * unit_x and stacked upward from row 4, so the first is
    // the bottom one beside the sign. unit_x then becomes max_x / 3 and X() reads it, so the
    // answer line, box and every later position use that wider unit.
    void run() {
        const OperationText& text = operation_texts[static_cast<size_t>(p_.operation)];
        lesson_banner(8, "Estimate", text.title);
        banner_sample(text.sample, 2);
        set_text_size(5);
        unit_x = static_cast<int16_t>(max_x / 12);
        unit_y = static_cast<int16_t>(max_y / 9);
        gfx::settextjustify(gfx::RIGHT_TEXT, gfx::CENTER_TEXT);
        for (int i = 0; i < p_.count; ++i)
            gfx::outtextxy(4 * unit_x, (4 - i) * u(), estimate_text(p_, p_.shown[static_cast<size_t>(i)]));
        set_text_size(4);
        draw_thick_text(static_cast<int16_t>(4 * unit_x - p_.width * (unit_x / 2)), static_cast<int16_t>(4 * u()), 0,
                        text.sign);
        set_text_size(4);
        gfx::outtextxy(10 * unit_x, 8 * u() + u() / 2, "About how much is the total?");
        unit_x = static_cast<int16_t>(max_x / 3);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        const int line_y = 18 * (max_y / 32);
        gfx::line(X() - X() / 3 - p_.width * (X() / 30), line_y, X() + X() / 10, line_y);
        gfx::rectangle(X() - max_x / 8 - p_.width * (X() / 22), 2 * (max_y / 3), X() + X() / 11, 8 * u());
        set_text_size(5);
        blink_until_key(static_cast<int16_t>(X() - X() / 20), static_cast<int16_t>(6 * u() + u() / 2));
        judge();
        // first_try is 0 only after a second miss, and only then is the worked estimate shown.
        if (first_try == 0) worked_estimate();
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        clear_box(0, static_cast<int16_t>(9 * u()), max_x, max_y);
        standard_grid();
        press_space_prompt(3);
    }

private:
    static int16_t X() { return unit_x; }
    static int16_t u() { return unit_y; }
    const OperationText& text() const { return operation_texts[static_cast<size_t>(p_.operation)]; }

    // Each pass reads up to seven characters and echoes them. A right answer or a second miss ends
    // the loop; a first miss goes round again.
    void judge() {
        for (;;) {
            set_text_size(5);
            const int entry_x = unit_ == 10 && !p_.money ? X() - X() / 10 : X() - X() / 5;
            const std::string typed =
                read_line(static_cast<int16_t>(entry_x), static_cast<int16_t>(7 * u() - u() / 20), 0, 7);
            gfx::settextjustify(gfx::RIGHT_TEXT, gfx::CENTER_TEXT);
            gfx::outtextxy(X(), 6 * u() + u() / 2, typed);
            clear_box(static_cast<int16_t>(X() + X() / 6 - 3), static_cast<int16_t>(6 * u() - u() / 3), max_x,
                      static_cast<int16_t>(8 * u()));
            set_text_size(4);
            gfx::outtextxy(2 * X() + X() / 4, 6 * u() + u() / 2, "= Your estimate");
            pause(30 * pace);
            if (judge_estimate(p_, typed)) return right(typed);
            if (!wrong(typed)) return;
        }
    }

    // Counts the answer, then writes the exact total above the estimate; estimate_text formats
    // money totals from cents. Justification and line width are set back for the screens after
    // this one.
    void right(const std::string& typed) const {
        beep(880, 40);
        clear_box(static_cast<int16_t>(X() - X() / 3 - X() / 12), static_cast<int16_t>(6 * u() + u() / 9),
                  static_cast<int16_t>(X() + X() / 20), static_cast<int16_t>(7 * u()));
        set_text_size(5);
        draw_thick_text(X(), static_cast<int16_t>(6 * u() + u() / 2), 0, typed);
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(2 * X() + X() / 2, 3 * u(), "* Correct ! *");
        use_pen_colour();
        if (++round_correct == round_total - 1) {
            play_tune(bright_tune);
        } else {
            pause(20 * pace);
            beep(880, 40);
        }
        set_text_size(5);
        gfx::outtextxy(X(), 5 * u() + u() / 5, estimate_text(p_, p_.exact));
        set_text_size(4);
        gfx::outtextxy(2 * X(), 5 * u() + u() / 5, "= Exact Total");
        pause(40 * pace);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        standard_grid();
    }

    // The estimate falls to the bottom of the box; true when a try is left.
    bool wrong(const std::string& typed) const {
        clear_box(static_cast<int16_t>(X() + X() / 6 - 3), static_cast<int16_t>(6 * u()), max_x,
                  static_cast<int16_t>(8 * u()));
        set_text_size(5);
        const int top = 6 * u() + u() / 2;
        // Nine frames lower the estimate by u() / 8 each while the tone falls from 600 to 200 in
        // steps of 50; it then rests one step lower.
        for (int p = 0; p <= 8; ++p) {
            clear_box(static_cast<int16_t>(X() - p_.width * (max_x / 22) + 4), static_cast<int16_t>(6 * u() + u() / 7),
                      static_cast<int16_t>(X() + X() / 14), static_cast<int16_t>(8 * u() - u() / 12));
            gfx::outtextxy(X(), top + p * (u() / 8), typed);
            beep(static_cast<int16_t>(600 - 50 * p), 40);
            pause(2 * pace);
            erase_text(X(), static_cast<int16_t>(top + p * (u() / 8)), typed);
        }
        gfx::outtextxy(X(), top + 9 * (u() / 8), typed);
        set_text_size(4);
        gfx::outtextxy(2 * X() + X() / 4, top + 9 * (u() / 8), "= Your estimate");
        // first_try goes from 1 to 2 on the first miss and from 2 to 0 on the second.
        // estimate_problem sets it to 1 before the screen.
        if (first_try != 1) {
            first_try = 0;
            return false;
        }
        first_try = 2;
        gfx::outtextxy(max_x - X() / 3, 6 * u() + u() / 5, "Please try again.");
        set_text_size(5);
        pause(5 * pace);
        blink_until_key(static_cast<int16_t>(X() - X() / 20), static_cast<int16_t>(top));
        return true;
    }

    // After two misses: each number's round value beside it, and their result.
    void worked_estimate() const {
        clear_box(static_cast<int16_t>(X() + X() / 6 - 3), static_cast<int16_t>(6 * u() - u() / 3), max_x,
                  static_cast<int16_t>(7 * u()));
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        const int line_y = 18 * (max_y / 32);
        gfx::line(2 * X() + max_x / 20 - X() / 4, line_y, 2 * X() + X() / 5 + max_x / 20, line_y);
        const int value_x = 2 * X() + X() / 10 + max_x / 16;
        // Each row's arrow, words and round value sit beside its number; two-number problems get a
        // longer arrow.
        for (int i = 0; i < p_.count; ++i) {
            const int row = (4 - i) * u();
            draw_arrow(static_cast<int16_t>(max_x / 2 + max_x / 20), static_cast<int16_t>(row + u() / 6),
                       static_cast<int16_t>(p_.count == 2 ? max_x / 16 : max_x / 20));
            set_text_size(3);
            gfx::outtextxy(X() + X() / 2 + max_x / 20, row, "is close to");
            set_text_size(5);
            draw_thick_text(static_cast<int16_t>(value_x), static_cast<int16_t>(row), 0,
                            std::to_string(p_.round_values[static_cast<size_t>(i)]));
            pause(20 * pace);
        }
        set_text_size(4);
        draw_thick_text(static_cast<int16_t>(2 * X() - 2 * (X() / 10) + max_x / 18), static_cast<int16_t>(4 * u()), 0,
                        text().sign);
        beep(880, 40);
        pause(10 * pace);
        set_text_size(5);
        // The result of the round values, e.g. 10 X 20 gives 200.
        draw_thick_text(static_cast<int16_t>(value_x), static_cast<int16_t>(5 * u() + u() / 5), 0,
                        std::to_string(p_.rounded));
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    }

    EstimateProblem p_;
    int16_t unit_;
};

class PartOfScreen {
public:
    PartOfScreen(bool fractions, int16_t width) : fractions_(fractions), width_(width) {}

    void run() {
        // When random_mod(5) yields 0 to 4, d shifts the shown whole up to two from the round
        // number, while the target stays on the round number.
        const auto d = static_cast<int16_t>(random_mod(5) - 2);
        lesson_banner(8, "Estimate", fractions_ ? "Estimation - Fractions" : "Estimation - Percent");
        banner_sample(fractions_ ? "1/4 of 9 -> 2" : "20% of 9 -> 2", 2);
        p_ = make_part_of_problem(fractions_, width_, d);
        const std::string question = std::string(p_.part) + (fractions_ ? " of " : "% of ") +
                                     std::to_string(p_.shown) + " =     ";
        set_text_size(5);
        draw_thick_text(unit_x, static_cast<int16_t>(5 * unit_y), 0, question);
        set_text_size(4);
        gfx::outtextxy(unit_x, 3 * unit_y, "Estimate the answer...");
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        set_hue(58);
        gfx::rectangle(unit_x + 5 * (unit_x / 16), 4 * unit_y - unit_y / 3, max_x - unit_x / 2, 5 * unit_y + unit_y / 4);
        use_pen_colour();
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        // Two tries. A second miss clears the answer and shows nothing more, and first_try is not
        // touched on this screen.
        if (answered_right()) return right();
        beep(230, 80);
        clear_answer(5);
        gfx::outtextxy(unit_x, 7 * unit_y, "Not quite - try again");
        const bool second = answered_right();
        clear_box(static_cast<int16_t>(unit_x / 4), static_cast<int16_t>(6 * unit_y), static_cast<int16_t>(max_x - unit_x / 4),
                  static_cast<int16_t>(8 * unit_y));
        if (second) return right();
        beep(230, 80);
        clear_answer(6);
    }

private:
    static int16_t answer_x() { return static_cast<int16_t>(unit_x + 5 * (unit_x / 12)); }

    // Up to five characters; part_of_right reads a decimal entry such as 7.5.
    bool answered_right() const {
        set_text_size(5);
        blink_until_key(answer_x(), static_cast<int16_t>(5 * unit_y));
        const std::string typed = read_line(answer_x(), static_cast<int16_t>(5 * unit_y), 0, 5);
        draw_thick_text(answer_x(), static_cast<int16_t>(5 * unit_y), 0, typed);
        pause(20 * pace);
        return part_of_right(p_, typed);
    }

    // sixteenths sets the left edge: 5 after the first try, 6 after the second.
    static void clear_answer(int sixteenths) {
        clear_box(static_cast<int16_t>(unit_x + sixteenths * (unit_x / 16) + (sixteenths == 5 ? 4 : 0)),
                  static_cast<int16_t>(4 * unit_y + unit_y / 8), static_cast<int16_t>(max_x - 6 * (unit_x / 11)),
                  static_cast<int16_t>(5 * unit_y + unit_y / 5));
    }

    void right() const {
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(unit_x, 7 * unit_y, praise_words[static_cast<size_t>(random_mod(12))]);
        use_pen_colour();
        if (++round_correct == round_total - 1) {
            play_tune(cheer_tune);
        } else {
            beep(880, 80);
            pause(30 * pace);
        }
    }

    bool fractions_;
    int16_t width_;
    PartOfProblem p_{};
};

}  // namespace

EstimateProblem make_estimate_problem(int16_t operation, int16_t kind, int16_t range, int16_t unit) {
    EstimateProblem p{};
    p.operation = operation;
    // Money needs money_kind and is never multiplied. Only addition with three_numbers_kind uses
    // three numbers. width is 4 for money, 3 for unit 100 and 2 otherwise.
    p.money = kind == money_kind && operation != estimate_multiplication;
    p.count = static_cast<int16_t>(operation == estimate_addition && kind == three_numbers_kind ? 3 : 2);
    p.width = static_cast<int16_t>(p.money ? 4 : unit == 100 ? 3 : 2);
    // Held to at least 1 so random_mod always gets a positive bound.
    range = std::max<int16_t>(range, 1);
    if (operation == estimate_multiplication) {
        // The first factor is 9 to 11 and rounds to 10. The second factor's offset goes the other
        // way from the first's, so the errors partly cancel. Example: d1 = -1, round 20 and d2 = 2
        // give 9 X 22 = 198 against 10 X 20 = 200.
        const int d1 = random_mod(3) - 1;
        p.shown[0] = 10 + d1;
        p.round_values[0] = 10;
        const int d2 = d1 < 0 ? random_mod(3) : random_mod(3) - 2;
        p.round_values[1] = 10 * random_mod(4) + 10;
        p.shown[1] = p.round_values[1] + d2;
    } else if (p.money) {
        for (size_t i = 0; i < 2; ++i) {
            const int k = random_mod(5) - 2, c = random_mod(99) + 1;
            // shown is in cents while round_values stays in dollars. Example: round 30, k = 1 and
            // c = 20 give an offset of 1.236 dollars, or 124 cents, so shown is 3124, printed
            // 31.24.
            const double offset = (k + c / 100.0) * 1.03;
            p.round_values[i] = 10 * (random_mod(range) + 1);
            p.shown[i] = static_cast<int32_t>(100 * p.round_values[i] + in_cents(offset));
        }
    } else {
        // All three entries are filled even when count is 2; each shown number is within two of
        // its round value, a multiple of unit.
        for (size_t i = 0; i < 3; ++i) {
            const int d = random_mod(5) - 2;
            p.round_values[i] = unit * (random_mod(range) + 1);
            p.shown[i] = p.round_values[i] + d;
        }
    }
    // For money, rounded is in dollars and exact in cents; judge_estimate uses only exact for
    // money.
    switch (operation) {
        case estimate_subtraction:
            // Puts the larger number at index 1, drawn above the other, so the exact difference is
            // never negative. The round values swap with them to stay paired.
            if (p.shown[0] > p.shown[1]) {
                std::swap(p.shown[0], p.shown[1]);
                std::swap(p.round_values[0], p.round_values[1]);
            }
            p.rounded = p.round_values[1] - p.round_values[0];
            p.exact = p.shown[1] - p.shown[0];
            break;
        case estimate_addition:
            p.rounded = p.round_values[0] + p.round_values[1] + (p.count == 3 ? p.round_values[2] : 0);
            p.exact = p.shown[0] + p.shown[1] + (p.count == 3 ? p.shown[2] : 0);
            break;
        default:
            p.rounded = p.round_values[0] * p.round_values[1];
            p.exact = p.shown[0] * p.shown[1];
            break;
    }
    return p;
}

// Money answers pass within 599 cents of the exact total. Other answers must lie between the
// rounded and exact results inclusive, so rounded 200 and exact 198 accept 198, 199 and 200.
bool judge_estimate(const EstimateProblem& p, std::string_view typed) {
    if (p.money) return std::llabs(in_cents(decimal_value(typed)) - p.exact) < 600;
    const int32_t e = whole_number_value(typed);
    return e >= std::min(p.rounded, p.exact) && e <= std::max(p.rounded, p.exact);
}

std::string estimate_text(const EstimateProblem& p, int32_t value) {
    if (!p.money) return std::to_string(value);
    // Adding 100 and dropping the first digit pads the cents to two places: 3005 gives 105, so the
    // text is 30.05.
    const std::string cents = std::to_string(100 + value % 100).substr(1);
    return std::to_string(value / 100) + "." + cents;
}

void estimate_problem(int16_t operation, int16_t kind, int16_t range, int16_t unit) {
    // Set to 1 before the screen, since wrong counts misses through it.
    first_try = 1;
    platform::seed_random_from_clock();
    EstimateScreen(make_estimate_problem(operation, kind, range, unit), unit).run();
}

PartOfProblem make_part_of_problem(bool fractions, int16_t width, int16_t d) {
    // width limits how far down the table the row may come; the max with 1 keeps the bound
    // positive for a width of 0 or less.
    const int rows = fractions ? std::min<int>(2 * width, fraction_rows) : std::min<int>(3 * width, part_rows.size());
    const PartRow& row = part_rows[static_cast<size_t>(random_mod(std::max(rows, 1)))];
    // Both targets are in thousandths. Example: round number 30 with 1/2 gives 15000; with 25% it
    // gives 30 X 25 X 10 = 7500, that is 7.5.
    const int32_t target = fractions ? row.round_number * 1000 * row.numerator / row.denominator
                                     : row.round_number * row.percent_factor * 10;
    return {row.round_number, static_cast<int16_t>(row.round_number + d), fractions ? row.fraction : row.percent,
            target};
}

bool part_of_right(const PartOfProblem& p, std::string_view typed) {
    // Passes when the typed value is less than one whole from the target: a target of 7500 accepts
    // 7 and 8 but not 9 or 6.5.
    return std::llabs(std::llround(decimal_value(typed) * 1000) - p.target_thousandths) < 1000;
}

void estimate_part_of(int16_t fractions, int16_t width) {
    platform::seed_random_from_clock();
    for (int16_t i = 0; i < round_total; ++i) {
        // Only fractions equal to 1 gives fractions; any other value gives percents.
        PartOfScreen(fractions == 1, width).run();
        press_space_prompt(3);
    }
}

}  // namespace nb
