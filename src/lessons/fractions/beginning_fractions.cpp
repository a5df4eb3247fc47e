// SPDX-License-Identifier: GPL-3.0-or-later
// Beginning fractions.
#include "lessons/fractions/beginning_fractions.h"

#include <cmath>
#include <functional>
#include <string>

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

// The index passed to tally_of; its level is raised each time the lesson starts at level 1 or
// below.
constexpr int16_t fractions_word = 27;

// The current grid units. grid() changes them, so the same U() or u() gives different pixels
// before and after a grid call.
int16_t U() { return unit_x; }
int16_t u() { return unit_y; }
std::string text(int value) { return std::to_string(value); }

// Splits the screen into across columns and down rows by integer division; for example, a max_x of
// 600 with grid(30, 24) gives a unit_x of 20.
void grid(int16_t across, int16_t down) {
    unit_x = static_cast<int16_t>(max_x / across);
    unit_y = static_cast<int16_t>(max_y / down);
}

void words(int x, int y, std::string_view s) { gfx::outtextxy(x, y, s); }

void hued(int16_t hue) { set_hue(hue); }

void thickness(int width) { gfx::setlinestyle(gfx::SOLID_LINE, 0, width); }

// Blinks, then reads at (x, y) at the size last set, three characters.
std::string blink_and_read(int x, int y, bool digits_only, int16_t length = 3) {
    blink_until_key(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return digits_only ? read_digit_line(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, length)
                       : read_line(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, length);
}

// After each dash: a short pause, then the other colour, so the cut shows
// as a dashed line; each shown dash after the first is ticked.
void dash_step() {
    pause(2 * pace);
    // The toggle is decided by the current colour. A dash drawn in pen is followed by one in
    // colour 0, and the beep sounds as the pen returns, so in the twelve-dash half cut, started in
    // the pen colour, six dashes show.
    if (gfx::getcolor() == pen_colour) {
        gfx::setcolor(0);
    } else {
        use_pen_colour();
        beep(880, 40);
    }
}

// Writes the fraction 1 over bottom at both columns on one row, one beside each shape.
void label_both(int16_t left_column, int16_t right_column, int16_t row, std::string_view bottom) {
    fraction_label(left_column, row, "1", bottom);
    fraction_label(right_column, row, "1", bottom);
}

// Declared here because cut_part, defined next, draws with it.
void empty_slice(int x, int y, int start, int end, int radius);

// One part of "Fraction Action" after its cut: the part of the rectangle
// and of the circle (centred at x = 24 units), its words and its labels.
struct CutPart {
    int left, top, right, bottom;
    int slice_y, slice_start, slice_end, radius;
    std::string_view name;
    int16_t name_row, left_column, right_column;
    std::string_view bottom_number;
    int last_pause;
};

// Draws in hue 58 with a thick line, then the empty slice, whose background fill covers anything
// under it. The name and labels follow in the pen colour, and the line width is left thick for the
// caller.
void cut_part(const CutPart& part) {
    use_pen_colour();
    pause(20 * pace);
    hued(58);
    thickness(gfx::THICK_WIDTH);
    gfx::rectangle(part.left, part.top, part.right, part.bottom);
    empty_slice(24 * U(), part.slice_y, part.slice_start, part.slice_end, part.radius);
    use_pen_colour();
    words(max_x / 2, part.name_row * u(), part.name);
    pause(30 * pace);
    label_both(part.left_column, part.right_column, part.name_row, part.bottom_number);
    pause(part.last_pause * pace);
}

// A pie slice outline only, filled with the background.
void empty_slice(int x, int y, int start, int end, int radius) {
    // Fill colour 0 with an empty pattern gives the slice a background inside, so its outline
    // stands alone even over earlier drawing.
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    gfx::pieslice(x, y, start, end, radius);
}

// s is the shaded count, from 1 to 8, and n the number of parts, from s + 1 to s + 7, so n is
// always larger than s; s = 3 gives n from 4 to 10.
void naming_problem() {
    fractions_banner("Naming Fractions");
    // points counts how many of the top and bottom numbers were right within two tries; only both
    // right counts toward round_correct.
    int points = 0;
    const auto s = static_cast<int16_t>(random_mod(8) + 1);
    const auto n = static_cast<int16_t>(random_mod(7) + s + 1);
    hued(58);
    fraction_circle(static_cast<int16_t>(U() / 2), static_cast<int16_t>(6 * u()), static_cast<int16_t>(max_x / 6), s, n);
    use_pen_colour();
    const int x = U() + U() / 3;
    set_text_size(4);
    words(x, 2 * u() + u() / 2, "Enter the numbers");
    words(x, 3 * u() + u() / 2, "for this fraction.");
    thickness(gfx::THICK_WIDTH);
    gfx::line(x - U() / 10, 6 * u(), x + U() / 10, 6 * u());
    thickness(gfx::NORM_WIDTH);
    const int top_y = 6 * u() - u() / 3, bottom_y = 7 * u() + u() / 3;
    const auto wipe_top = [&] {
        clear_box(static_cast<int16_t>(U() + U() / 4), static_cast<int16_t>(5 * u() - u() / 2),
                  static_cast<int16_t>(U() + U() / 2), static_cast<int16_t>(6 * u() - u() / 10));
    };
    const auto wipe_message = [&] {
        clear_box(static_cast<int16_t>(U() - U() / 6), static_cast<int16_t>(8 * u()), max_x, static_cast<int16_t>(10 * u()));
    };
    // The top number.
    set_text_size(6);
    // Digits only for the top number, at most three of them.
    std::string typed = blink_and_read(x, top_y, true);
    words(x, top_y, typed);
    pause(20 * pace);
    bool right = whole_number_value(typed) == s;
    if (!right) {
        set_text_size(4);
        wipe_top();
        words(x, 9 * u(), "Please try again");
        beep(230, 40);
        set_text_size(5);
        typed = blink_and_read(x, top_y, true);
        words(x, top_y, typed);
        wipe_message();
        pause(10 * pace);
        right = whole_number_value(typed) == s;
    }
    if (right) {
        ++points;
    } else {
        beep(230, 40);
        clear_box(static_cast<int16_t>(U() - U() / 8), static_cast<int16_t>(2 * u() - u() / 3), max_x,
                  static_cast<int16_t>(4 * u()));
        set_text_size(4);
        words(x, 3 * u(), text(s) + " parts are shaded,");
        words(x, 4 * u(), "so the top number is");
        set_text_size(6);
        for (int i = 0; i < 5; ++i) {
            wipe_top();
            pause(5 * pace);
            words(x, top_y, text(s));
            pause(5 * pace);
        }
        press_space_prompt(3);
        set_text_size(6);
        clear_box(static_cast<int16_t>(U() / 2 + U() / 14), static_cast<int16_t>(9 * u()), max_x, max_y);
    }
    // The bottom number: any key is taken, letters make it wrong.
    set_text_size(3);
    words(x, 9 * u(), "What is the bottom number?");
    set_text_size(6);
    typed = blink_and_read(x, bottom_y, false);
    words(x, bottom_y, typed);
    pause(20 * pace);
    wipe_message();
    // Letters typed for the bottom number still reach whole_number_value, and its result is
    // compared with n.
    right = whole_number_value(typed) == n;
    if (!right) {
        clear_box(static_cast<int16_t>(U() + U() / 4), static_cast<int16_t>(6 * u() + u() / 6),
                  static_cast<int16_t>(U() + U() / 2), static_cast<int16_t>(8 * u()));
        set_text_size(4);
        words(x, 9 * u(), "Please try again");
        beep(230, 40);
        set_text_size(6);
        typed = blink_and_read(x, bottom_y, false);
        words(x, bottom_y, typed);
        pause(10 * pace);
        wipe_message();
        right = whole_number_value(typed) == n;
    }
    if (right) {
        ++points;
    } else {
        beep(230, 40);
        clear_box(static_cast<int16_t>(U() - U() / 7), static_cast<int16_t>(2 * u() - u() / 3), max_x,
                  static_cast<int16_t>(4 * u() + u() / 3));
        set_text_size(4);
        words(x, 3 * u(), "The whole is cut into");
        words(x, 4 * u(), text(n) + " parts, so");
        words(x, 8 * u() + u() / 3, "is the bottom number.");
        set_text_size(6);
        for (int i = 0; i < 5; ++i) {
            clear_box(static_cast<int16_t>(U() + U() / 4), static_cast<int16_t>(6 * u() + u() / 4),
                      static_cast<int16_t>(U() + U() / 2), static_cast<int16_t>(8 * u() - u() / 2));
            pause(5 * pace);
            words(x, bottom_y, text(n));
            pause(5 * pace);
        }
        set_text_size(4);
        clear_box(static_cast<int16_t>(U() - U() / 5), static_cast<int16_t>(8 * u() - u() / 2), max_x,
                  static_cast<int16_t>(10 * u()));
        words(x, 8 * u() + u() / 3, "is the shaded fraction.");
        press_space_prompt(3);
    }
    // A part missed after both tries ends the problem with no praise and no count.
    if (points < 2) return;
    ++round_correct;
    hued(static_cast<int16_t>(57 + random_mod(6)));
    set_text_size(4);
    words(x, 9 * u(), "* Correct ! *");
    use_pen_colour();
    // The fanfare plays only when this answer makes round_correct equal to round_total − 1; every
    // other right problem gets a short tone and a longer pause.
    if (round_correct == round_total - 1) {
        play_tune(fanfare_tune);
        pause(10 * pace);
    } else {
        beep(880, 40);
        pause(40 * pace);
    }
}

// A number typed at (x, y) within lowest..highest; anything else sounds
// a low tone, shows the hint again and is asked again.
std::string read_count(int x, int y, int lowest, int highest, const std::function<void()>& hint) {
    for (;;) {
        set_text_size(5);
        // Two characters at most, so 24, the highest limit used, fits. The typed text is returned
        // rather than its value, so callers can echo it.
        const std::string typed = blink_and_read(x, y, false, 2);
        const int32_t value = whole_number_value(typed);
        if (value >= lowest && value <= highest) return typed;
        beep(380, 60);
        hint();
    }
}

}  // namespace

// The family depends only on b and lists shaded counts over b. Below 8 it is 1 and b (b = 6 gives
// 1/6 and 6/6); a multiple of 3 gives 1, b/3, 2b/3 and b (9 gives 1, 3, 6, 9); any other b gives
// quarters by integer division (10 gives 1, 2, 5, 7). The b < 8 test comes first, so 3 and 6 get
// two members.
FamilyMembers family_of(int16_t b) {
    if (b < 8) return {2, {1, b, 0, 0}};
    if (b % 3 == 0) return {4, {1, static_cast<int16_t>(b / 3), static_cast<int16_t>(2 * (b / 3)), b}};
    return {4, {1, static_cast<int16_t>(b / 4), static_cast<int16_t>(b / 2), static_cast<int16_t>(3 * (b / 4))}};
}

// Level 1 or below always shows the action and raises the tally's level, stopping at 65535. Higher
// levels ask first, and any key but y or Y skips the action. Naming follows in both cases.
void beginning_fractions(int16_t level) {
    if (level <= 1) {
        beginning_fraction_action();
        category_tally& tally = tally_of(fractions_word);
        if (tally.level < 65535) ++tally.level;
    } else {
        offer_panel(6, 59);
        words(U(), 4 * u(), "Do you want to see");
        words(U(), 5 * u(), "beginning fraction action?");
        set_text_size(4);
        words(U(), 7 * u(), "y = yes    n = no");
        set_text_size(3);
        const int key = platform::getch(platform::choice("y n"));
        if (key == 'y' || key == 'Y') beginning_fraction_action();
    }
    naming_fractions();
}

// The demonstrations run once, then round_total making screens, then round_total enter-a-fraction
// screens, in that order.
void beginning_fraction_action() {
    fraction_action_cuts();
    fraction_action_pieces();
    fractions_banner("Beginning Fractions");
    words(U(), 4 * u(), "Now you try");
    words(U(), 6 * u(), "making some fractions");
    pause(30 * pace);
    for (int16_t i = 0; i < round_total; ++i) making_fractions();
    for (int16_t i = 0; i < round_total; ++i) enter_fraction_to_see();
}

void fraction_action_cuts() {
    fractions_banner("Fraction Action");
    // A 30 by 24 grid for finer placing; grid(10, 12) is set again before the closing prompt.
    grid(30, 24);
    set_text_size(4);
    const int middle = max_x / 2;
    const int r = 2 * U();
    // One whole.
    hued(58);
    thickness(gfx::THICK_WIDTH);
    // The circle is centred at 24 units across with a radius of 2 units, and the rectangle spans 5
    // to 9 units; the half cuts below run through 24 and 7 units, their middles.
    gfx::circle(24 * U(), 6 * u() + u() / 4, r);
    gfx::rectangle(5 * U(), 4 * u() + u() / 8, 9 * U(), 8 * u());
    use_pen_colour();
    words(middle, 6 * u(), "one whole");
    pause(30 * pace);
    label_both(2, 28, 6, "1");
    pause(30 * pace);
    // The half cut down both shapes.
    thickness(gfx::NORM_WIDTH);
    const int circle_top = 6 * u() + u() / 4 - r, rect_top = 4 * u() + u() / 8, rect_height = 8 * u() - rect_top;
    // Twelve dashes, each a twelfth of the circle's diameter and of the rectangle's height, drawn
    // one pair at a time so both cuts grow together.
    for (int i = 1; i <= 12; ++i) {
        const int cy = circle_top + (i - 1) * (2 * r) / 12, ry = rect_top + (i - 1) * rect_height / 12;
        gfx::line(24 * U(), cy, 24 * U(), cy + (2 * r) / 12);
        gfx::line(7 * U(), ry, 7 * U(), ry + rect_height / 12);
        dash_step();
    }
    // The half is drawn lower down: the right half of the rectangle, and the circle's right half
    // as the slice from 270 degrees through 0 to 89.
    cut_part({7 * U(), 9 * u() + u() / 3, 9 * U(), 13 * u() + u() / 3, 12 * u() - u() / 4, 270, 89, r, "one half", 11,
              3, 27, "2", 30});
    // The quarter cut across both halves.
    gfx::setlinestyle(gfx::DASHED_LINE, 0, gfx::NORM_WIDTH);
    // Eight dashes along one y near the half pieces' middle. The circle's run starts at its left
    // edge, 22 units, and the rectangle's runs from 7 to 9 units, across its right half.
    for (int i = 0; i < 8; ++i) {
        const int cx = 22 * U() + i * (2 * U() / 10), rx = 7 * U() + i * (2 * U() / 8);
        gfx::line(cx, 12 * u() - u() / 7, cx + 4 * U() / 8, 12 * u() - u() / 7);
        gfx::line(rx, 11 * u() + u() / 3, rx + 2 * U() / 8, 11 * u() + u() / 3);
        dash_step();
    }
    // The quarter is a 2 by 2 block of the rectangle at 7 to 9 units, and the circle slice from
    // 180 to 270 degrees centred at row 15.
    cut_part({7 * U(), 16 * u() - u() / 2, 9 * U(), 18 * u() - u() / 2, 15 * u(), 180, 270, r, "one quarter", 16, 4,
              26, "4", 30});
    // The eighth cut: down the middle of the quarter circle and rectangle.
    gfx::setlinestyle(gfx::DASHED_LINE, 0, gfx::NORM_WIDTH);
    // sqrt(0.5) is cos 45°, so each step moves r/6 along the 225-degree line from (24 units, 15
    // rows), halving the quarter slice drawn there. The rectangle's cut is vertical at 8 units.
    const double diagonal = std::sqrt(0.5);
    for (int i = 0; i < 6; ++i) {
        const int d1 = r * i / 6, d2 = r * (i + 1) / 6;
        gfx::line(24 * U() - static_cast<int>(d1 * diagonal), 15 * u() + static_cast<int>(d1 * diagonal),
                  24 * U() - static_cast<int>(d2 * diagonal), 15 * u() + static_cast<int>(d2 * diagonal));
        const int top = 16 * u() - u() / 2, height = 2 * u();
        gfx::line(8 * U(), top + height * i / 6, 8 * U(), top + height * (i + 1) / 6);
        dash_step();
    }
    // The eighth is the right half of the quarter block, 8 to 9 units, and the slice from 225 to
    // 270 degrees.
    cut_part({8 * U(), 20 * u() - u() / 2, 9 * U(), 22 * u() - u() / 2, 19 * u(), 225, 270, r, "one eighth", 20, 5, 25,
              "8", 40});
    thickness(gfx::NORM_WIDTH);
    grid(10, 12);
    press_space_prompt(3);
}

void fraction_action_pieces() {
    fractions_banner("Fraction Action");
    grid(30, 24);
    // Centred text, so each pair of words sits on the middle of its shape: 8 units for the circle
    // and 24 for the rectangle spanning 20 to 28.
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    thickness(gfx::THICK_WIDTH);
    set_text_size(4);
    const int r = 4 * U(), gap = u() / 2, shift = u() / 2;
    hued(61);
    gfx::circle(8 * U(), 14 * u(), r);
    gfx::rectangle(20 * U(), 10 * u(), 28 * U(), 18 * u());
    use_pen_colour();
    for (int x : {8 * U(), 24 * U()}) {
        words(x, 13 * u() - u() / 2, "one");
        words(x, 15 * u() - u() / 2, "whole");
    }
    pause(30 * pace);
    for (int x : {8 * U(), 24 * U()}) {
        erase_text(x, 13 * u() - u() / 2, "one");
        erase_text(x, 15 * u() - u() / 2, "whole");
    }
    // Cut in halves; the top halves come away from the cut.
    hued(61);
    // Draws the cut across both shapes, then wipes the top arc and the top half of the rectangle
    // in colour 0, and draws those halves again gap pixels higher so they look lifted off. The
    // rectangle's cut line is redrawn because wiping its top half erased it.
    gfx::line(4 * U(), 14 * u(), 12 * U(), 14 * u());
    gfx::line(20 * U(), 14 * u(), 28 * U(), 14 * u());
    gfx::setcolor(0);
    gfx::arc(8 * U(), 14 * u(), 0, 180, r);
    gfx::rectangle(20 * U(), 10 * u(), 28 * U(), 14 * u());
    hued(61);
    gfx::line(20 * U(), 14 * u(), 28 * U(), 14 * u());
    empty_slice(8 * U(), 14 * u() - gap, 0, 180, r);
    gfx::rectangle(20 * U(), 10 * u(), 28 * U(), 14 * u() - gap);
    use_pen_colour();
    // Label places in grid units, above and below each shape.
    const std::pair<int, int> halves[] = {{8, 6}, {8, 21}, {24, 7}, {24, 20}};
    for (const auto& [x, y] : halves) words(x * U(), y * u(), "1/2");
    pause(30 * pace);
    for (const auto& [x, y] : halves) erase_text(x * U(), y * u(), "1/2");
    // Quarters.
    hued(61);
    // Vertical cuts at 24 units split both halves of the rectangle.
    gfx::rectangle(20 * U(), 10 * u(), 24 * U(), 14 * u() - gap);
    gfx::rectangle(20 * U(), 14 * u(), 24 * U(), 18 * u());
    use_pen_colour();
    const int half = U() / 2;
    const std::pair<int, int> quarters[] = {{3 * U(), 9 * u()},
                                            {3 * U(), 18 * u()},
                                            {14 * U() - half, 9 * u()},
                                            {14 * U() - half, 18 * u()},
                                            {21 * U(), 8 * u() - u() / 3},
                                            {27 * U(), 8 * u() - u() / 3},
                                            {21 * U(), 20 * u() - u() / 2},
                                            {27 * U(), 20 * u() - u() / 2}};
    for (const auto& [x, y] : quarters) words(x, y, "1/4");
    hued(61);
    // The quarters are redrawn shift pixels apart: the circle's right quarters move right and the
    // rectangle's left quarters move left, and the upper pieces keep the gap from the half cut.
    empty_slice(8 * U() + shift, 14 * u() - gap, 0, 90, r);
    empty_slice(8 * U(), 14 * u() - gap, 90, 180, r);
    empty_slice(8 * U(), 14 * u(), 180, 270, r);
    empty_slice(8 * U() + shift, 14 * u(), 270, 360, r);
    gfx::rectangle(20 * U() - shift, 10 * u(), 24 * U() - shift, 14 * u() - gap);
    gfx::rectangle(20 * U() - shift, 14 * u(), 24 * U() - shift, 18 * u());
    gfx::rectangle(24 * U(), 10 * u(), 28 * U(), 14 * u() - gap);
    gfx::rectangle(24 * U(), 14 * u(), 28 * U(), 18 * u());
    use_pen_colour();
    pause(30 * pace);
    thickness(gfx::NORM_WIDTH);
    grid(10, 12);
    press_space_prompt(3);
}

// Seeds once, so the round_total naming problems draw from one random sequence; the standard grid
// is set again afterwards.
void naming_fractions() {
    platform::seed_random_from_clock();
    for (int16_t i = 0; i < round_total; ++i) naming_problem();
    standard_grid();
}

// Reads how many pieces to cut (2 to 24) and redraws the circle cut with none shaded. It then
// reads how many to shade (1 to that count) and draws the circle shaded.
void making_fractions() {
    fractions_banner("Making Fractions");
    words(U() / 2, 2 * u() + u() / 2, "Here is one whole:");
    const auto cx = static_cast<int16_t>(U() + U() / 2), cy = static_cast<int16_t>(4 * u() - u() / 3);
    const auto radius = static_cast<int16_t>(2 * u() - u() / 10);
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    thickness(gfx::THICK_WIDTH);
    hued(60);
    gfx::circle(cx, cy, radius);
    use_pen_colour();
    pause(20 * pace);
    words(U() / 2, 4 * u(), "How many pieces");
    words(U() / 2, 5 * u(), "do you want");
    words(U() / 2, 6 * u(), "to cut it into ?");
    // read_count calls the hint again after each out-of-range entry, so it is kept as a lambda.
    const auto pieces_hint = [&] {
        set_text_size(3);
        hued(62);
        words(U(), 9 * u() + u() / 2, "(Enter a number between 2 - 24)");
        use_pen_colour();
    };
    pieces_hint();
    const std::string pieces_text = read_count(cx, 8 * u() + u() / 3, 2, 24, pieces_hint);
    const auto pieces = static_cast<int16_t>(whole_number_value(pieces_text));
    clear_box(static_cast<int16_t>(cx - U() / 10), static_cast<int16_t>(7 * u()), static_cast<int16_t>(cx + U() / 10),
              static_cast<int16_t>(8 * u() + u() / 2));
    draw_thick_text(cx, static_cast<int16_t>(8 * u() + u() / 3), 0, pieces_text);
    hued(60);
    // A shaded count of 0 shows the cuts alone, before anything is shaded.
    fraction_circle(cx, cy, radius, 0, pieces);
    use_pen_colour();
    thickness(gfx::THICK_WIDTH);
    gfx::line(cx - U() / 10, 7 * u() + u() / 6, cx + U() / 10, 7 * u() + u() / 6);
    thickness(gfx::NORM_WIDTH);
    clear_box(static_cast<int16_t>(U() / 16), static_cast<int16_t>(3 * u()), U(), static_cast<int16_t>(7 * u()));
    clear_box(static_cast<int16_t>(U() / 16), static_cast<int16_t>(9 * u() - u() / 4), max_x, max_y);
    set_text_size(4);
    words(U() / 2, 4 * u(), "How many pieces");
    words(U() / 2, 5 * u(), "shall we shade ?");
    const auto shaded_hint = [&] {
        set_text_size(3);
        hued(62);
        words(U(), 9 * u() + u() / 2, "(Enter a number between 1 - " + pieces_text + ")");
        use_pen_colour();
    };
    shaded_hint();
    // The upper limit is the piece count just chosen, and the hint quotes the same typed text, so
    // both give the same number.
    const std::string shaded_text = read_count(cx, 7 * u() - u() / 3, 1, pieces, shaded_hint);
    clear_box(static_cast<int16_t>(cx - U() / 10), static_cast<int16_t>(6 * u() - u() / 3), static_cast<int16_t>(cx + U() / 10),
              static_cast<int16_t>(7 * u() - u() / 10));
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    draw_thick_text(cx, static_cast<int16_t>(7 * u() - u() / 3), 0, shaded_text);
    clear_box(static_cast<int16_t>(U() / 16), static_cast<int16_t>(9 * u() - u() / 4), max_x, max_y);
    hued(60);
    fraction_circle(cx, cy, radius, static_cast<int16_t>(whole_number_value(shaded_text)), pieces);
    use_pen_colour();
    clear_box(static_cast<int16_t>(U() / 16), static_cast<int16_t>(3 * u()), U(), static_cast<int16_t>(7 * u()));
    set_text_size(4);
    words(U() / 2, 4 * u(), shaded_text + " out of " + pieces_text + " pieces");
    words(U() / 2, 5 * u(), "have been shaded.");
    pause(20 * pace);
    set_text_size(3);
    words(U() / 2 + U() / 4, 7 * u() + u() / 4, "The fraction you have made is");
    pause(20 * pace);
    press_space_prompt(3);
}

void enter_fraction_to_see() {
    gfx::cleardevice();
    platform::seed_random_from_clock();
    grid(12, 24);
    // Ten decorative circles at random: the first five between rows 1 and 5, the last five 19 rows
    // lower. Each shades 2 to 6 of 7 to 14 parts, so none is fully shaded.
    for (int k = 0; k < 10; ++k) {
        const int x = random_mod(10 * U()) + U();
        const int y = random_mod(4 * u()) + u() + (k >= 5 ? 19 * u() : 0);
        // The radius ranges from 10 to U() + 9 pixels.
        const int radius = random_mod(U()) + 10;
        const int shaded = random_mod(5) + 2, pieces = random_mod(8) + 7;
        hued(static_cast<int16_t>(57 + random_mod(6)));
        fraction_circle(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(radius),
                        static_cast<int16_t>(shaded), static_cast<int16_t>(pieces));
    }
    use_pen_colour();
    // The prompt is laid out on the standard grid; fraction_families sets its own grid again.
    standard_grid();
    draw_hued_panel(static_cast<int16_t>(U() / 2), static_cast<int16_t>(2 * u()), static_cast<int16_t>(U() + U() / 2),
                    static_cast<int16_t>(8 * u() + u() / 2), 7, 62);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    words(U(), 3 * u() + u() / 4, "Enter the fraction");
    words(U(), 4 * u(), "you want to see.");
    thickness(gfx::THICK_WIDTH);
    gfx::line(U() - U() / 12, 6 * u() - u() / 2, U() + U() / 12, 6 * u() - u() / 2);
    thickness(gfx::NORM_WIDTH);
    const std::string first_hint = "(Enter a number 2 - 24)";
    set_text_size(3);
    hued(62);
    words(U(), 8 * u(), first_hint);
    use_pen_colour();
    set_text_size(4);
    std::string bottom_text;
    // Only a bottom number from 2 to 24 ends the loop. A wrong entry just beeps, and the hint
    // stays on screen.
    for (;;) {
        bottom_text = blink_and_read(U(), 6 * u() + u() / 3, false);
        const int32_t b = whole_number_value(bottom_text);
        if (b >= 2 && b <= 24) break;
        beep(380, 60);
    }
    words(U(), 6 * u() + u() / 3, bottom_text);
    pause(10 * pace);
    const auto bottom = static_cast<int16_t>(whole_number_value(bottom_text));
    set_text_size(3);
    erase_text(U(), 8 * u(), first_hint);
    beep(880, 80);
    hued(62);
    words(U(), 8 * u(), "(Enter a number 1 - " + bottom_text + ")");
    use_pen_colour();
    set_text_size(4);
    std::string top_text;
    // The top must be from 1 to the bottom just read, so the fraction is never more than one
    // whole.
    for (;;) {
        top_text = blink_and_read(U(), 5 * u() + u() / 4, false);
        const int32_t t = whole_number_value(top_text);
        if (t >= 1 && t <= bottom) break;
        beep(380, 60);
    }
    words(U(), 5 * u() + u() / 4, top_text);
    pause(20 * pace);
    fraction_families(static_cast<int16_t>(whole_number_value(top_text)), bottom);
}

// Draws the chosen fraction large, then each member from family_of as a smaller circle with the
// same bottom.
void fraction_families(int16_t t, int16_t b) {
    fractions_banner("Fraction Families");
    grid(12, 24);
    set_text_size(4);
    hued(60);
    fraction_circle(static_cast<int16_t>(6 * U()), static_cast<int16_t>(15 * u()), static_cast<int16_t>(max_x / 7), t, b);
    use_pen_colour();
    fraction_label(5, 7, text(t), text(b));
    pause(30 * pace);
    const FamilyMembers family = family_of(b);
    // With b below 8 only two members show, both in the upper places, moved down to row 10.
    const int upper_y = b < 8 ? 10 : 8;
    struct Place {
        int16_t x, y, column, row;
    };
    const Place places[4] = {{3, static_cast<int16_t>(upper_y), 0, 8},
                             {3, 18, 0, 18},
                             {9, static_cast<int16_t>(upper_y), 10, 8},
                             {9, 18, 10, 18}};
    // Two members take the upper places; four take all of them.
    const int upper[2] = {0, 2};
    // upper sends the two members of a small family to places 0 and 2, upper left and upper right.
    // Four members take the places in order: upper left, lower left, upper right, lower right.
    for (int i = 0; i < family.count; ++i) {
        const Place& place = family.count == 2 ? places[upper[i]] : places[i];
        hued(60);
        fraction_circle(static_cast<int16_t>(place.x * U()), static_cast<int16_t>(place.y * u()),
                        static_cast<int16_t>(max_x / 11), family.shaded[i], b);
        use_pen_colour();
        fraction_label(place.column, place.row, text(family.shaded[i]), text(b));
        beep(880, 40);
        pause(20 * pace);
    }
    // Text size 6 is set only for b values that take family_of's first two branches; other values
    // reach the prompt at size 4.
    if (b < 8 || b % 3 == 0) set_text_size(6);
    press_space_prompt(3);
}

}  // namespace nb
