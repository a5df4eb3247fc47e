// SPDX-License-Identifier: GPL-3.0-or-later
// Equal fractions, comparing fractions, adding and subtracting fractions.
#include "lessons/fractions/comparing_fractions.h"

#include <string>

#include "lessons/fractions/fraction_pictures.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

using platform::random_mod;

// The current grid units are read at each call. They change whenever banner or another screen
// resets unit_x and unit_y, so every position below depends on the order of those calls.
int16_t U() { return unit_x; }
int16_t u() { return unit_y; }
std::string text(int16_t n) { return std::to_string(n); }

// The fractions banner ends on the standard grid, so fraction_grid must follow it to give the
// twelfths-and-24ths positions that every screen here uses.
void banner(std::string_view title) {
    fractions_banner(title);
    fraction_grid();
}

// Writes f as top over bottom, with its bar centred one column right of col on the given row.
void label(int16_t col, int16_t row, Fraction f) { fraction_label(col, row, text(f.top), text(f.bottom)); }

// Takes its centre in grid units and converts it to pixels. The radius is always five rows, so a
// circle at row 9 spans rows 4 to 14.
void circle(int16_t x_units, int16_t y_units, Fraction f) {
    fraction_circle(static_cast<int16_t>(x_units * U()), static_cast<int16_t>(y_units * u()),
                    static_cast<int16_t>(5 * u()), f.top, f.bottom);
}

// Every strip starts two columns in and is nine columns wide and two rows high, so strips at rows
// 15 and 19 stack with room for a label beside each.
void strip(int16_t y_units, Fraction f) {
    fraction_strip(static_cast<int16_t>(2 * U()), static_cast<int16_t>(y_units * u()), static_cast<int16_t>(9 * U()),
                   static_cast<int16_t>(2 * u()), f.top, f.bottom);
}

// A right answer of the yes/no practices.
void count_right() {
    // The tune plays only when the count lands exactly on round_total - 1. Every other right
    // answer, before or after, gets the short beep and pause.
    if (++round_correct == round_total - 1) {
        play_tune(cheer_tune);
    } else {
        beep(880, 40);
        pause(20 * pace);
    }
}

void correct_at(int16_t y) {
    // The hue comes from the random generator, so the praise changes colour between answers. The
    // pen colour is put back afterwards so later text is unaffected.
    set_hue(static_cast<int16_t>(57 + random_mod(6)));
    gfx::outtextxy(6 * U(), y, "* Correct ! *");
    use_pen_colour();
}

// Both fractions as circles and strips.
void show_pair(Fraction left, Fraction right) {
    set_hue(58);
    circle(2, 9, left);
    circle(10, 9, right);
    set_text_size(3);
    strip(15, left);
    strip(19, right);
    use_pen_colour();
}

// Walks only the first ten table pairs, one screen each: the left circle, both labels with "=",
// the right circle, then each fraction's label and strip, waiting for the space bar between pairs.
void equal_demonstration() {
    for (size_t row = 0; row < 10; ++row) {
        const FractionPair& pair = equal_fraction_pairs[row];
        banner("Equal Fractions");
        set_hue(58);
        circle(2, 9, pair.left);
        use_pen_colour();
        label(4, 9, pair.left);
        label(6, 9, pair.right);
        gfx::outtextxy(6 * U(), 9 * u() + u() / 2, "=");
        set_hue(58);
        circle(10, 9, pair.right);
        use_pen_colour();
        set_text_size(3);
        label(0, 16, pair.left);
        set_hue(58);
        strip(15, pair.left);
        pause(10 * pace);
        use_pen_colour();
        label(0, 20, pair.right);
        set_hue(58);
        strip(19, pair.right);
        use_pen_colour();
        pause(30 * pace);
        press_space_prompt(3);
    }
}

void equal_problem(int16_t index) {
    banner("Equal Fractions?");
    platform::seed_random_from_clock();
    // l and r pick rows independently, so left and right can still happen to be equal (many right
    // sides are 1/2). When index matches either random p or q, r is forced to l, which makes that
    // problem's pair equal.
    const int l = random_mod(24);
    int r = random_mod(24);
    const int p = random_mod(round_total), q = random_mod(round_total);
    if (index == p || index == q) r = l;
    // Left comes from the left column and right from the right column, so a forced pair such as
    // row 0 shows 2/4 against 1/2.
    const Fraction left = equal_fraction_pairs[static_cast<size_t>(l)].left;
    const Fraction right = equal_fraction_pairs[static_cast<size_t>(r)].right;
    label(4, 9, left);
    label(6, 9, right);
    gfx::outtextxy(6 * U(), 9 * u() + u() / 2, "=");
    gfx::outtextxy(6 * U(), 14 * u(), "y = yes    n = no");
    const auto yes_no = platform::choice("y n");
    blink_until_key(static_cast<int16_t>(6 * U()), static_cast<int16_t>(8 * u()), yes_no);
    const int key = platform::getch(yes_no);
    if (judge_equal_fractions(key, left, right)) {
        correct_at(static_cast<int16_t>(17 * u()));
        // Clears the key prompt so the verdict can be written in its place.
        clear_box(static_cast<int16_t>(3 * U()), static_cast<int16_t>(13 * u()), static_cast<int16_t>(9 * U()),
                  static_cast<int16_t>(14 * u() + u() / 2));
        // The verdict text comes from the fractions themselves, not from the key. An equal pair
        // gets "Yes"; an unequal one gets "/" over the "=" to make a not-equal sign.
        if (fractions_equal(left, right)) {
            gfx::outtextxy(6 * U(), 14 * u(), "Yes");
        } else {
            gfx::outtextxy(6 * U(), 9 * u() + u() / 2, "/");
            gfx::outtextxy(6 * U(), 14 * u(), "not equal");
        }
        count_right();
    } else {
        // A wrong key draws both fractions as circles and strips, so the pupil can compare the
        // shaded amounts before moving on.
        show_pair(left, right);
        press_space_prompt(3);
    }
    standard_grid();
}

void equal_fractions(int16_t level) {
    offer_panel(7, 62);
    const int16_t x = unit_x, y = unit_y;
    if (level >= 8) {
        gfx::outtextxy(x, 4 * y, "Do you want to see the");
        gfx::outtextxy(x, 5 * y, "equal fraction demonstration?");
        set_text_size(4);
        gfx::outtextxy(x, 7 * y, "y = yes    n = no");
        set_text_size(3);
    } else {
        gfx::outtextxy(x, 4 * y, "Fractions can look different");
        gfx::outtextxy(x, 5 * y, "and still be equivalent.");
        gfx::outtextxy(x, 6 * y, "For a demonstration.");
        gfx::outtextxy(x, 7 * y, "press the space-bar.");
    }
    // getch is called at every level, so the pupil presses a key either way. At level 7 or below
    // the demonstration runs whatever the key; at 8 it runs only after y.
    if (platform::getch(level >= 8 ? platform::choice("y n") : platform::any_key()) == 'y' || level <= 7)
        equal_demonstration();
    for (int16_t i = 0; i < round_total; ++i) equal_problem(i);
}

void comparing_problem() {
    banner("Comparing Fractions");
    platform::seed_random_from_clock();
    const Fraction left = equal_fraction_pairs[static_cast<size_t>(random_mod(24))].left;
    Fraction right = equal_fraction_pairs[static_cast<size_t>(random_mod(24))].right;
    // Redraws right until the two measures differ, so two equal fractions are never compared. For
    // example, 2/4 and 1/2 both measure 200 and would be rejected.
    while (size_measure(right) == size_measure(left))
        right = equal_fraction_pairs[static_cast<size_t>(random_mod(24))].right;
    // Half the time the mark claims left is more than right, half the time less. The claim may be
    // false, and judging it is the pupil's task.
    const bool claims_more = random_mod(2) == 0;
    set_text_size(4);
    if (claims_more)
        more_than_mark(static_cast<int16_t>(6 * U() + U() / 10), static_cast<int16_t>(11 * u() + u() / 3));
    else
        less_than_mark(static_cast<int16_t>(6 * U() - U() / 10), static_cast<int16_t>(11 * u() + u() / 3));
    label(3, 11, left);
    label(7, 11, right);
    set_text_size(3);
    gfx::outtextxy(6 * U(), 7 * u(), " Is this correct       y = yes   n = no");
    gfx::outtextxy(6 * U(), 18 * u(), "< means less than, > means more than");
    gfx::outtextxy(6 * U(), 16 * u(), "(Is the point toward the smaller fraction?)");
    set_text_size(4);
    const auto yes_no = platform::choice("y n");
    blink_until_key(static_cast<int16_t>(6 * U()), static_cast<int16_t>(7 * u()), yes_no);
    if (judge_comparison(platform::getch(yes_no), left, right, claims_more)) {
        clear_box(U(), static_cast<int16_t>(14 * u()), static_cast<int16_t>(10 * U()), static_cast<int16_t>(19 * u()));
        correct_at(static_cast<int16_t>(19 * u()));
        count_right();
    } else {
        // On a wrong answer both fractions are drawn as circles beside their labels, so their
        // sizes can be seen.
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        set_hue(60);
        fraction_circle(static_cast<int16_t>(2 * U()), static_cast<int16_t>(11 * u()), static_cast<int16_t>(5 * u()),
                        left.top, left.bottom);
        fraction_circle(static_cast<int16_t>(10 * U()), static_cast<int16_t>(11 * u()), static_cast<int16_t>(5 * u()),
                        right.top, right.bottom);
        use_pen_colour();
        press_space_prompt(3);
    }
    standard_grid();
}

class AddSubScreen {
public:
    explicit AddSubScreen(const AddSubProblem& p) : p_(p) {}

    void run() {
        // Operation 1 adds and any other value subtracts. make_add_sub_problem only ever gives 0
        // or 1.
        const bool adding = p_.operation == 1;
        banner(adding ? "Add Fractions" : "Subtract Fractions");
        gfx::outtextxy(4 * U(), 11 * u() + u() / 2, adding ? "+" : "-");
        gfx::outtextxy(6 * U(), 6 * u(), adding ? "Can you add these fractions?" : "Subtract one fraction from the other.");
        fraction_label(1, 11, text(p_.first), text(p_.bottom));
        fraction_label(5, 11, text(p_.second), text(p_.bottom));
        gfx::outtextxy(8 * U(), 11 * u() + u() / 2, "=");
        // The answer's bottom number is written for the pupil, who types only the top above the
        // bar line drawn next.
        gfx::outtextxy(10 * U(), 13 * u() + u() / 8, text(p_.bottom));
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::line(9 * U() + U() / 2, 11 * u() + u() / 5, 10 * U() + U() / 2, 11 * u() + u() / 5);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        std::string typed = read_answer();
        clear_question();
        // The pupil gets two tries. A first-try right answer uses the 880 tone and the hued
        // circles; a second-try one uses the 1280 tone.
        if (whole_number_value(typed) == p_.answer) return right(typed, 880, true);
        gfx::outtextxy(6 * U(), 6 * u(), "Please try again.");
        typed = read_answer();
        if (whole_number_value(typed) == p_.answer) {
            clear_question();
            return right(typed, 1280, false);
        }
        // After two misses the circles still show the worked sum, but round_correct is not raised.
        set_hue(58);
        fraction_sum_circles(p_.first, p_.second, p_.bottom, p_.operation);
        use_pen_colour();
        press_space_prompt(3);
    }

private:
    // Blinks until a key comes, then reads the typed digits just above the bar line.
    static std::string read_answer() {
        blink_until_key(static_cast<int16_t>(10 * U()), static_cast<int16_t>(10 * u() + u() / 8));
        return read_digit_line(static_cast<int16_t>(10 * U()), static_cast<int16_t>(10 * u() + u() / 2), 0, 3);
    }

    // Clears the prompt band at rows 4 to 7 and the typed-answer area above the bar, so a retry
    // message or the praise can be drawn there.
    static void clear_question() {
        clear_box(1, static_cast<int16_t>(4 * u()), max_x, static_cast<int16_t>(7 * u()));
        clear_box(static_cast<int16_t>(9 * U() + U() / 2), static_cast<int16_t>(8 * u()),
                  static_cast<int16_t>(11 * U() - U() / 2), static_cast<int16_t>(10 * u() + u() / 2));
    }

    void right(const std::string& typed, int16_t second_tone, bool circles_in_hue) const {
        // Redraws the typed answer, since clear_question wipes it before this is called.
        gfx::outtextxy(10 * U(), 10 * u() + u() / 2, typed);
        beep(440, 80);
        beep(second_tone, 80);
        correct_at(static_cast<int16_t>(6 * u()));
        pause(30 * pace);
        // Follows the same cheer rule as count_right: the tune plays only at exactly round_total -
        // 1 right answers.
        if (++round_correct == round_total - 1) play_tune(cheer_tune);
        if (circles_in_hue) set_hue(58);
        fraction_sum_circles(p_.first, p_.second, p_.bottom, p_.operation);
        use_pen_colour();
        press_space_prompt(3);
    }

    AddSubProblem p_;
};

}  // namespace

bool judge_equal_fractions(int key, Fraction left, Fraction right) {
    const bool equal = fractions_equal(left, right);
    return (key == 'y' && equal) || (key == 'n' && !equal);
}

bool judge_comparison(int key, Fraction left, Fraction right, bool claims_more) {
    // A larger measure is a smaller fraction.
    const bool holds = claims_more ? size_measure(left) < size_measure(right) : size_measure(left) > size_measure(right);
    const bool yes = key == 'y' || key == 'Y', no = key == 'n' || key == 'N';
    return (yes && holds) || (no && !holds);
}

// Cross-multiplies, so 2/4 and 1/2 match because 2*2 == 4*1. The int16_t operands promote to int
// before multiplying.
bool fractions_equal(Fraction a, Fraction b) { return a.top * b.bottom == a.bottom * b.top; }

// Integer division truncates, so 1/3 gives 300, 2/3 gives 150, 3/4 gives 133 and 2/5 gives 250.
// Every table entry has a top of at least 1.
int16_t size_measure(Fraction f) { return static_cast<int16_t>(f.bottom * 100 / f.top); }

void comparing_fractions(int16_t level) {
    // Levels below 9 take the equal-fractions path, which itself decides by level whether the
    // demonstration runs.
    if (level < 9) {
        equal_fractions(level);
        return;
    }
    for (int16_t i = 0; i < round_total; ++i) comparing_problem();
}

AddSubProblem make_add_sub_problem(int16_t level) {
    AddSubProblem p{};
    p.operation = static_cast<int16_t>(random_mod(2));
    // bottom is at least 4; how far it can rise above that comes from lesson_level.
    p.bottom = static_cast<int16_t>(random_mod(4 * lesson_level(level, 4, 6)) + 4);
    // first is just under half of bottom and at least 1, and second runs from 1 to first. So a sum
    // is at most bottom - 2 and a difference is never negative. For example, bottom 10 gives first
    // 4, second 1 to 4, and sums up to 8/10.
    p.first = static_cast<int16_t>(p.bottom / 2 - 1);
    p.second = static_cast<int16_t>(random_mod(p.first) + 1);
    p.answer = static_cast<int16_t>(p.operation == 1 ? p.first + p.second : p.first - p.second);
    return p;
}

void adding_subtracting_fractions(int16_t level) {
    // The generator is seeded once for the whole round, and each screen gets a fresh problem.
    platform::seed_random_from_clock();
    for (int16_t i = 0; i < round_total; ++i) AddSubScreen(make_add_sub_problem(level)).run();
    standard_grid();
}

}  // namespace nb
