// SPDX-License-Identifier: GPL-3.0-or-later
// Decimals.
#include "lessons/fractions/decimals.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "lessons/counting/place_value.h"
#include "lessons/fractions/fraction_pictures.h"
#include "lessons/word_problems/answer_entry.h"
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

// The word and digit arrays are parallel, so one index names the same amount in both: index 3 is
// "Five" and "5". The dollar arrays also serve as the tenths, two to nine.
constexpr std::array<std::string_view, 8> dollar_words = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
constexpr std::array<std::string_view, 8> dollar_digits = {"2", "3", "4", "5", "6", "7", "8", "9"};
// Index i here is ten times the dollar entry at i, so "Three" tenths pairs with "Thirty"
// hundredths.
constexpr std::array<std::string_view, 8> tens_words = {"Twenty", "Thirty", "Forty", "Fifty",
                                                        "Sixty",  "Seventy", "Eighty", "Ninety"};
constexpr std::array<std::string_view, 8> tens_digits = {"20", "30", "40", "50", "60", "70", "80", "90"};
// The cents words and digits are parallel too, with five choices.
constexpr std::array<std::string_view, 5> cents_words = {"twenty-five", "fifty", "seventy-five", "ninety", "ninety-five"};
constexpr std::array<std::string_view, 5> cents_digits = {"25", "50", "75", "90", "95"};
// Shaded pieces of a 100-piece circle (3 degrees each for the first 40, 4
// after) that come nearest to 3, 5, 7 and 9 tenths.
constexpr std::array<int16_t, 4> hundredths_shaded = {35, 55, 73, 90};

int16_t U() { return unit_x; }
int16_t u() { return unit_y; }
std::string s(std::string_view v) { return std::string(v); }

// Puts the pen colour and normal line width back afterwards, so later text and lines are
// unaffected.
void hue_line(int x1, int y1, int x2, int y2) {
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    set_hue(60);
    gfx::line(x1, y1, x2, y2);
    use_pen_colour();
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
}

void money_screen() {
    // One random dollar amount and one cents amount per screen. For example, d 3 and c 1 give
    // "Five dollars and fifty cents", "$ 5.50" and 50/100.
    const auto d = static_cast<size_t>(random_mod(8)), c = static_cast<size_t>(random_mod(5));
    decimals_banner("Beginning Decimals", "99.99");
    gfx::outtextxy(U(), 3 * u(), s(dollar_words[d]) + " dollars and " + s(cents_words[c]) + " cents");
    pause(10 * pace);
    set_text_size(5);
    draw_thick_text(U(), static_cast<int16_t>(4 * u() + u() / 2), 5, "$ " + s(dollar_digits[d]) + "." + s(cents_digits[c]));
    set_text_size(5);
    pause(10 * pace);
    // All three arrows share this tip height, just under the amount. The first points at the
    // decimal point; the next two, a quarter row left and a tenth column right, point at the
    // dollars and the cents, with a short hued line leading to their captions.
    const int tip_y = 5 * u() - u() / 3;
    draw_up_arrow(static_cast<int16_t>(U() + u() / 4), static_cast<int16_t>(tip_y), u(), 3);
    set_text_size(3);
    set_hue(62);
    gfx::outtextxy(U() + u() / 4, 6 * u() + u() / 4, "decimal");
    gfx::outtextxy(U() + u() / 4, 7 * u() - u() / 8, "point");
    use_pen_colour();
    beep(880, 80);
    pause(20 * pace);
    draw_up_arrow(static_cast<int16_t>(U() - u() / 4), static_cast<int16_t>(tip_y), static_cast<int16_t>(u() / 2), 3);
    hue_line(U() - u() / 4, tip_y + u() / 2, U() - u() / 4 - U() / 4, tip_y + u() / 2);
    gfx::outtextxy(U() - U() / 2, 5 * u(), dollar_words[d]);
    gfx::outtextxy(U() - U() / 2, 6 * u() - u() / 3, "whole dollars");
    beep(880, 40);
    pause(20 * pace);
    draw_up_arrow(static_cast<int16_t>(U() + U() / 10), static_cast<int16_t>(tip_y), static_cast<int16_t>(u() / 2), 3);
    hue_line(U() + U() / 10, tip_y + u() / 2, U() + U() / 10 + U() / 6, tip_y + u() / 2);
    gfx::outtextxy(U() + U() / 2, 4 * u() + u() / 2, s(cents_words[c]) + " cents");
    gfx::outtextxy(U() + U() / 2, 5 * u(), "means");
    beep(880, 80);
    pause(10 * pace);
    set_text_size(4);
    // fraction_label places itself on the fraction grid, so that grid is switched in just for the
    // label and the standard grid restored for the caption after it.
    fraction_grid();
    fraction_label(8, 15, cents_digits[c], "100");
    standard_grid();
    set_text_size(3);
    gfx::outtextxy(U() + U() / 2, 8 * u() - u() / 3, "of one dollar");
    beep(880, 80);
    pause(20 * pace);
    press_space_prompt(3);
}

// The tenths shown are two more than i. For example, i 1 gives "Three tenths = .3 = 3/10" and a
// ten-piece circle with three pieces shaded.
void tenths_screen(size_t i) {
    decimals_banner("Beginning Decimals", "99.99");
    fraction_grid();
    set_text_size(3);
    gfx::outtextxy(U(), 12 * u(), dollar_words[i]);
    gfx::outtextxy(U(), 14 * u() - u() / 2, "tenths");
    set_text_size(4);
    const int y = 13 * u() - u() / 3;
    gfx::outtextxy(2 * U(), y, "=");
    draw_thick_text(static_cast<int16_t>(3 * U() - U() / 4), static_cast<int16_t>(y), 5, "." + s(dollar_digits[i]));
    set_text_size(4);
    gfx::outtextxy(4 * U() - U() / 4, y, "=");
    fraction_label(4, 12, dollar_digits[i], "10");
    gfx::outtextxy(6 * U(), y, "=");
    set_hue(60);
    fraction_circle(static_cast<int16_t>(9 * U() + U() / 4), static_cast<int16_t>(13 * u() - u() / 2),
                    static_cast<int16_t>(2 * U() + U() / 2), static_cast<int16_t>(i + 2), 10);
    use_pen_colour();
    beep(880, 40);
    press_space_prompt(3);
}

// Shows i + 2 tenths on the left and the same amount as hundredths on the right. n picks the
// 100-piece circle's shading from hundredths_shaded; the caller pairs n 0 to 3 with i 1, 3, 5 and
// 7.
void hundredths_screen(size_t i, size_t n) {
    decimals_banner("Beginning Decimals", "99.99");
    fraction_grid();
    set_text_size(3);
    const auto radius = static_cast<int16_t>(2 * U() + U() / 8);
    set_hue(60);
    fraction_circle(static_cast<int16_t>(3 * U() - U() / 4), static_cast<int16_t>(11 * u()), radius,
                    static_cast<int16_t>(i + 2), 10);
    use_pen_colour();
    gfx::outtextxy(U() - U() / 3, 20 * u(), dollar_words[i]);
    gfx::outtextxy(U() - U() / 3, 22 * u() - u() / 2, "tenths");
    set_text_size(4);
    const int y = 21 * u() - u() / 3;
    gfx::outtextxy(2 * U() - U() / 3, y, "=");
    set_text_size(5);
    thick_text(2 * U() + U() / 3, y, "." + s(dollar_digits[i]));
    set_text_size(4);
    gfx::outtextxy(3 * U() - U() / 10, y, "=");
    fraction_label(3, 20, dollar_digits[i], "10");
    gfx::outtextxy(6 * U(), 12 * u() - u() / 3, "=");
    // Only the last hundredths circle, n 3, is drawn in the pen colour instead of hue 60.
    if (n < 3) set_hue(60);
    fraction_circle(static_cast<int16_t>(9 * U() + U() / 4), static_cast<int16_t>(11 * u()), radius, hundredths_shaded[n],
                    100);
    use_pen_colour();
    set_text_size(3);
    gfx::outtextxy(7 * U() - U() / 8, 20 * u(), tens_words[i]);
    gfx::outtextxy(7 * U() - U() / 4, 22 * u() - u() / 2, "hundredths");
    set_text_size(4);
    gfx::outtextxy(8 * U() + U() / 10, y, "=");
    set_text_size(5);
    thick_text(9 * U() - U() / 10, y, "." + s(tens_digits[i]));
    set_text_size(4);
    gfx::outtextxy(10 * U() - U() / 8, y, "=");
    fraction_label(10, 20, tens_digits[i], "100");
    beep(880, 40);
    set_text_size(3);
    // This screen writes its own prompt at row 24 and waits for any key, instead of using
    // press_space_prompt.
    gfx::outtextxy(6 * U(), 24 * u(), "(Press space-bar to continue)");
    platform::getch(platform::any_key());
}

}  // namespace

void decimals_banner(std::string_view title, std::string_view sample) {
    lesson_banner(6, "Fractions & .", title);
    banner_sample(sample, 2);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
}

void thick_text(int x, int y, std::string_view text) {
    draw_thick_text(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, text);
}

// Uses two passes of snprintf. The first, with no buffer, returns the length; the string is sized
// to it, and the second pass writes into it, with size + 1 leaving room for the terminator
// snprintf adds.
std::string general_text(double value, int digits) {
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*g", digits, value)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*g", digits, value);
    return text;
}


void beginning_decimals() {
    platform::seed_random_from_clock();
    // Shows half a round of money screens, then tenths and hundredths for 3, 5, 7 and 9 tenths. n
    // rises with each hundredths screen, so each one gets its own shading.
    for (int16_t i = 0; i < round_total / 2; ++i) money_screen();
    for (size_t i : {1u, 3u, 5u, 7u}) tenths_screen(i);
    size_t n = 0;
    for (size_t i : {1u, 3u, 5u, 7u}) hundredths_screen(i, n++);
    standard_grid();
}

void decimal_add_subtract(int16_t level) {
    platform::seed_random_from_clock();
    for (int16_t problem = 0; problem < round_total; ++problem) {
        gfx::cleardevice();
        standard_grid();
        pencil_notice();
        const bool subtracting = random_mod(2) == 1;
        // Operands are 1.13 times a value from 1 to 7, plus 10 per level above 6. For example,
        // level 7 with a draw of 2 gives 12.26.
        double first = (random_mod(7) + 1) * 1.13 + (level - 6) * 10;
        double second = (random_mod(7) + 1) * 1.13 + (level - 6) * 10;
        if (subtracting)
            decimals_banner("Subtract Using Decimals", "4.4 - 1.1 = 3.3");
        else
            decimals_banner("Add Using Decimals", "1.1 + 1.1 = 2.2");
        // Swapping only when subtracting keeps the difference at zero or more.
        if (subtracting && second > first) std::swap(first, second);
        const double result = subtracting ? first - second : first + second;
        // Both are reset before each problem. answer_missed is checked after answer_entry, and at
        // 1 it brings up the help below.
        answer_missed = 0;
        first_try = 1;
        // The question is laid out on halves across and 24ths down. unit_y switches to elevenths
        // only after the question is drawn, for answer_entry, so these steps must stay in this
        // order.
        unit_x = static_cast<int16_t>(max_x / 2);
        unit_y = static_cast<int16_t>(max_y / 24);
        set_text_size(4);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        gfx::outtextxy(U() / 2 - U() / 12, 9 * u(), "How much is:");
        // Four significant digits print a sum such as 5.65 without the tail its binary value
        // carries.
        gfx::outtextxy(U() / 2 + U() / 17, 13 * u(), general_text(first, 4));
        gfx::outtextxy(U() / 2 + U() / 17, 15 * u() + u() / 2, general_text(second, 4));
        gfx::outtextxy(9 * (U() / 20), 15 * u() + u() / 2, subtracting ? "-" : "+");
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::line(U() / 2 - U() / 11, 17 * u(), U() - U() / 6, 17 * u());
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        unit_y = static_cast<int16_t>(max_y / 11);
        answer_entry(money_layout, no_dollar_sign, result, praise_words[static_cast<size_t>(random_mod(12))], "");
        if (answer_missed == 1) {
            gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
            set_hue(62);
            const int x = U() + U() / 2;
            gfx::outtextxy(x, 5 * u(), "Carefully check");
            gfx::outtextxy(x, 6 * u(), subtracting ? "your subtraction" : "your addition");
            gfx::outtextxy(x, 7 * u(), "first with");
            gfx::outtextxy(x, 8 * u(), "pencil and paper.");
            use_pen_colour();
            beep(440, 80);
            pause(10 * pace);
            // After the advice, the correct result is shown in thick text.
            thick_text(U() / 2 + U() / 7, 9 * u(), general_text(result, 4));
            beep(880, 80);
        }
        press_space_prompt(3);
    }
    standard_grid();
}

}  // namespace nb
