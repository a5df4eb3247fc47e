// SPDX-License-Identifier: GPL-3.0-or-later
// Fractions and decimals.
#include "lessons/fractions/fractions_decimals.h"

#include <string>
#include <string_view>

#include "lessons/fractions/decimals.h"
#include "lessons/fractions/fraction_pictures.h"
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

int16_t U() { return unit_x; }
int16_t u() { return unit_y; }

struct DemoRow {
    std::string_view top, first_digit, second_digit;
};

// Draws three fractions over `bottom` with their decimals. Each row is added in turn with a beep
// and a pause. The place-value headings and dashed column lines come last, then the space prompt.
// U() and u() read unit_x and unit_y at each call, so every reassignment of those units moves all
// the text drawn after it.
void demo_screen(std::string_view bottom, const std::array<DemoRow, 3>& rows) {
    decimals_banner("Fractions <-> Decimals", "1/100=0.01");
    // The heading is centred on half the screen width. The rows then switch unit_x to max_x/18,
    // which gives the ones digit column 8, the point 9.5, tenths 11 and hundredths 13.
    unit_x = static_cast<int16_t>(max_x / 2);
    unit_y = static_cast<int16_t>(max_y / 24);
    set_text_size(3);
    set_hue(60);
    gfx::outtextxy(U(), 6 * u(), "Fractions of 10 or 100 are easy to write using decimals");
    use_pen_colour();
    unit_x = static_cast<int16_t>(max_x / 18);
    // a is the row of the fraction in vertical units; its decimal is drawn one unit lower.
    int16_t a = 11;
    for (const DemoRow& row : rows) {
        set_text_size(4);
        fraction_label(2, a, row.top, bottom);
        gfx::outtextxy(4 * U() + U() / 2, a * u() + u() / 2, "=");
        set_text_size(5);
        const int y = (a + 1) * u();
        thick_text(8 * U(), y, "0");
        thick_text(9 * U() + U() / 2, y, ".");
        thick_text(11 * U(), y, row.first_digit);
        // An empty second_digit marks a tenths row, so only one digit follows the point.
        if (!row.second_digit.empty()) thick_text(13 * U(), y, row.second_digit);
        beep(880, 80);
        set_text_size(3);
        pause(30 * pace);
        // The rows step by 5 units: 11, 16, then 21 for the three rows.
        a = static_cast<int16_t>(a + 5);
    }
    set_text_size(3);
    gfx::outtextxy(6 * U(), 9 * u(), "Tens");
    gfx::outtextxy(8 * U(), 9 * u(), "Ones");
    gfx::outtextxy(11 * U(), 9 * u(), "Tenths");
    gfx::outtextxy(14 * U(), 9 * u(), "Hundredths");
    gfx::setlinestyle(gfx::DASHED_LINE, 0, gfx::THICK_WIDTH);
    // The dashed lines fall between the columns: 7 between tens and ones, 9 between ones and the
    // point, 10 between the point and tenths, 12 between tenths and hundredths.
    for (int x : {7, 9, 10, 12}) gfx::line(x * U(), 8 * u(), x * U(), 22 * u());
    // Restores a solid normal-width line so later drawing is not dashed.
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    pause(30 * pace);
    press_space_prompt(3);
}

// One problem: a fraction to write as a decimal a digit at a time, or a
// decimal to write as a fraction, top number first.
class PracticeProblem {
public:
    // A coin flip picks the direction. unit_y stays max_y/24 for the whole problem, while each
    // branch resets unit_x to max_x/18 before laying out its digits.
    void run() {
        decimals_banner("Fractions <=> Decimals", "1/100 = 0.01");
        unit_x = static_cast<int16_t>(max_x / 2);
        unit_y = static_cast<int16_t>(max_y / 24);
        const bool to_decimal = random_mod(2) == 0;
        set_text_size(4);
        if (to_decimal)
            fraction_to_decimal();
        else
            decimal_to_fraction();
        press_space_prompt(3);
    }

private:
    // Reads at (x, y): digits only or any key, `length` characters.
    static int32_t ask(int x, int y, bool digits_only, int16_t length) {
        // The cursor blinks at the field until a key arrives; then the field is read.
        // whole_number_value turns the typed text into a number for the caller's comparison.
        blink_until_key(static_cast<int16_t>(x), static_cast<int16_t>(y));
        const std::string typed = digits_only ? read_digit_line(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, length)
                                              : read_line(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, length);
        return whole_number_value(typed);
    }

    // Wipes the band from 16u − u/3 to 18u across the screen. This removes the "Try again." line
    // and the reminder, both drawn at 17u.
    static void clear_message() {
        clear_box(static_cast<int16_t>(U() / 3), static_cast<int16_t>(16 * u() - u() / 3), max_x,
                  static_cast<int16_t>(18 * u()));
    }

    // miss_ms is the length of the low miss beep. Text size goes back to 5 afterwards because the
    // answers are drawn at that size.
    static void try_again(int16_t miss_ms) {
        set_text_size(3);
        beep(180, miss_ms);
        gfx::outtextxy(9 * U(), 17 * u(), "Try again.");
        pause(20 * pace);
        set_text_size(5);
    }

    // A number with its second try; true when right on either.
    static bool two_tries(int x, int y, int32_t expected, bool digits_only, int16_t length, int16_t again_length,
                          int16_t miss_ms = 80) {
        // The first try reads `length` characters and the second `again_length`. The message band
        // is cleared after each so "Try again." does not linger.
        const bool at_once = ask(x, y, digits_only, length) == expected;
        clear_message();
        if (at_once) return true;
        try_again(miss_ms);
        const bool right = ask(x, y, digits_only, again_length) == expected;
        clear_message();
        return right;
    }

    // scored increments round_correct before calling this. If round_total were 10, the cheer would
    // play on the ninth right answer and a beep on the others.
    static void tune_step() {
        if (round_correct == round_total - 1)
            play_tune(cheer_tune);
        else
            beep(880, 80);
    }

    static void praise() {
        // The hue is one of 57 to 62, and the words come from the first ten praise_words entries.
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(9 * U(), 20 * u(), praise_words[static_cast<size_t>(random_mod(10))]);
        use_pen_colour();
    }

    static void scored(bool with_tune) {
        ++round_correct;
        if (with_tune) tune_step();
        praise();
    }

    void fraction_to_decimal() {
        gfx::outtextxy(U(), 7 * u(), "Can you write this fraction as a decimal?");
        set_hue(62);
        gfx::outtextxy(U(), 9 * u(), "(One digit at a time.)");
        use_pen_colour();
        // k indexes the nine hundredths_values and also gives the tenths numerator k + 1. For
        // example, k = 2 gives 35/100 or 3/10.
        const bool hundredths = random_mod(2) == 1;
        const auto k = static_cast<size_t>(random_mod(9));
        unit_x = static_cast<int16_t>(max_x / 18);
        const int16_t value = hundredths ? hundredths_values[k] : static_cast<int16_t>(k + 1);
        fraction_label(2, 13, std::to_string(value), hundredths ? "100" : "10");
        set_text_size(5);
        gfx::outtextxy(4 * U() + U() / 2, 14 * u() + u() / 2, "=");
        thick_text(9 * U() + U() / 2, 14 * u(), ".");
        // The ones digit is never scored.
        if (ask(8 * U(), 14 * u(), true, 2) != 0) {
            // A nonzero ones digit earns a low beep and a reminder, but it never ends the problem.
            beep(180, 80);
            set_text_size(3);
            clear_box(static_cast<int16_t>(8 * U() - U() / 10), static_cast<int16_t>(12 * u()),
                      static_cast<int16_t>(8 * U() + U() / 10), static_cast<int16_t>(14 * u()));
            set_hue(62);
            gfx::outtextxy(10 * U(), 17 * u(), "Remember, this fraction is less than one.");
            use_pen_colour();
            pause(20 * pace);
        } else {
            beep(880, 40);
        }
        set_text_size(5);
        // The 0 is drawn over whatever was typed for the ones digit, whether right or wrong.
        thick_text(8 * U(), 14 * u(), "0");
        // For 35/100 the tenths digit is 35 / 10 = 3; for 3/10 it is the numerator itself.
        const int16_t tenths = hundredths ? static_cast<int16_t>(value / 10) : value;
        // In the tenths case, a first-try right answer scores with a plain beep and no tune_step.
        // Only a second-try right answer goes through scored(true).
        if (!hundredths) {
            const bool at_once = ask(11 * U(), 14 * u(), true, 2) == tenths;
            clear_message();
            if (at_once) {
                ++round_correct;
                thick_text(11 * U(), 14 * u(), std::to_string(tenths));
                beep(880, 80);
                praise();
                return;
            }
            try_again(80);
            const bool right = ask(11 * U(), 14 * u(), true, 2) == tenths;
            clear_message();
            if (right) {
                thick_text(11 * U(), 14 * u(), std::to_string(tenths));
                scored(true);
            } else {
                beep(180, 80);
                thick_text(11 * U(), 14 * u(), std::to_string(tenths));
            }
            return;
        }
        // In the hundredths case, a miss on the tenths digit after two tries ends the problem
        // unscored, with the right digit shown.
        const bool tenths_right = two_tries(11 * U(), 14 * u(), tenths, true, 2, 2, 40);
        if (!tenths_right) {
            beep(180, 80);
            thick_text(11 * U(), 14 * u(), std::to_string(tenths));
            return;
        }
        thick_text(11 * U(), 14 * u(), std::to_string(tenths));
        beep(880, 80);
        // The last digit is value % 10, for example 35 % 10 = 5. The problem scores only when both
        // digits come right, each within two tries.
        const auto last = static_cast<int16_t>(value % 10);
        if (two_tries(14 * U(), 14 * u(), last, true, 2, 2)) {
            thick_text(14 * U(), 14 * u(), std::to_string(last));
            scored(true);
        } else {
            beep(180, 80);
            thick_text(14 * U(), 14 * u(), std::to_string(last));
        }
    }

    void decimal_to_fraction() {
        gfx::outtextxy(U(), 7 * u(), "Can you write this decimal as a fraction?");
        const bool hundredths = random_mod(2) == 1;
        const auto k = static_cast<size_t>(random_mod(9));
        unit_x = static_cast<int16_t>(max_x / 18);
        gfx::outtextxy(4 * U() + U() / 2, 14 * u() + u() / 2, "=");
        set_text_size(5);
        thick_text(8 * U(), 15 * u(), "0");
        // The point is drawn through draw_thick_text at size 5; text size is then set to 5 again
        // before the digits.
        draw_thick_text(static_cast<int16_t>(9 * U() + U() / 2), static_cast<int16_t>(15 * u()), 5, ".");
        set_text_size(5);
        const int16_t top = hundredths ? hundredths_values[k] : static_cast<int16_t>(k + 1);
        const int16_t bottom = hundredths ? 100 : 10;
        if (hundredths) {
            // For hundredths the two digits are split out, so 35 shows as 3 at 11U and 5 at 13U.
            thick_text(11 * U(), 15 * u(), std::to_string(top / 10));
            thick_text(13 * U(), 15 * u(), std::to_string(top % 10));
        } else {
            thick_text(11 * U(), 15 * u(), std::to_string(top));
        }
        fraction_label(1, 14, "", "");
        // The first top answer may be 4 characters for hundredths or 3 for tenths. read_line
        // accepts any key, and whole_number_value gives the number compared.
        const auto length = static_cast<int16_t>(hundredths ? 4 : 3);
        const int top_x = 2 * U(), top_y = 13 * u(), bottom_y = 17 * u();
        // If the top is right at once, the bottom gets two_tries: `length` characters first, then
        // 2.
        if (ask(top_x, top_y, false, length) == top) {
            thick_text(top_x, top_y, std::to_string(top));
            beep(880, hundredths ? 40 : 80);
            if (two_tries(top_x, bottom_y, bottom, false, length, 2)) {
                thick_text(top_x, bottom_y, std::to_string(bottom));
                scored(true);
                if (hundredths) pause(20 * pace);
            } else {
                beep(180, 80);
                thick_text(top_x, bottom_y, std::to_string(bottom));
            }
            return;
        }
        // If the top is wrong at first, it gets one more try of 2 characters. A right second top
        // leads to a single 3-character try at the bottom.
        try_again(80);
        const bool top_right = ask(top_x, top_y, false, 2) == top;
        clear_message();
        // A second wrong top ends the problem with the whole answer shown.
        if (!top_right) {
            beep(180, 80);
            thick_text(top_x, top_y, std::to_string(top));
            thick_text(top_x, bottom_y, std::to_string(bottom));
            return;
        }
        thick_text(top_x, top_y, std::to_string(top));
        beep(880, hundredths ? 80 : 40);
        if (ask(top_x, bottom_y, false, 3) == bottom) {
            thick_text(top_x, bottom_y, std::to_string(bottom));
            scored(true);
            if (!hundredths) pause(20 * pace);
        } else {
            beep(180, 80);
            thick_text(top_x, bottom_y, std::to_string(bottom));
        }
    }
};

}  // namespace

void fractions_decimals_demo() {
    // Hundredths come first, then tenths. Each row is {top, first digit, second digit}, so {"25",
    // "2", "5"} shows 25/100 = 0.25.
    demo_screen("100", {{{"1", "0", "1"}, {"25", "2", "5"}, {"75", "7", "5"}}});
    demo_screen("10", {{{"1", "1", ""}, {"5", "5", ""}, {"9", "9", ""}}});
    standard_grid();
}

void fractions_decimals_practice() {
    // The count is cleared before the round. The random generator is reseeded from the clock so
    // each round differs, and round_total problems follow.
    round_correct = 0;
    platform::seed_random_from_clock();
    for (int16_t i = 0; i < round_total; ++i) PracticeProblem().run();
    standard_grid();
}

}  // namespace nb
