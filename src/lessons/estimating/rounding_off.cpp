// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding off.
#include "lessons/estimating/rounding_off.h"

#include <string>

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

// The lesson banner with its sample rounding; the demonstration and every problem screen begin
// with it, before any layout of their own.
void banner() {
    lesson_banner(8, "Estimate", "Rounding Off Numbers");
    banner_sample("11 --> 10", 2);
}

// A line of the demonstration at y = row·unit_y (and a half row when
// asked), then its tone and its wait.
void line(std::string_view text, int row, int16_t tone_ms = 0, int wait = 0, bool half_row = false) {
    // The x is always unit_x, so where the text lands depends on the justification that demo_text
    // set. A tone of 0 sounds no beep, and a wait of 0 still calls pause with 0.
    gfx::outtextxy(unit_x, row * unit_y + (half_row ? unit_y / 2 : 0), text);
    if (tone_ms > 0) beep(880, tone_ms);
    pause(wait * pace);
}

// The demonstration's text after a prompt: size 4, centred, on its baseline.
void demo_text() {
    standard_grid();
    set_text_size(4);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
}

// Wipes from the given row down to the bottom edge, then calls demo_text so the grid, the text
// size and the justification are set again for the next lines.
void clear_below(int rows) {
    clear_box(1, static_cast<int16_t>(rows * unit_y), max_x, max_y);
    demo_text();
}

// Four examples, the even or the odd entries at random, rounding to one,
// two, three and four units.
void example_screen(const std::array<int16_t, 10>& pairs, int unit, int16_t tone_ms) {
    clear_below(2);
    platform::seed_random_from_clock();
    // With parity 0 the tens screen shows 11, 18, 33 and 36, and with parity 1 it shows 9, 22, 27
    // and 44. Either way, entry 2·i+parity rounds to unit·(i+1), here 10 to 40.
    const int parity = random_mod(2);
    for (int i = 0; i < 4; ++i)
        line(std::to_string(pairs[static_cast<size_t>(2 * i + parity)]) + " can be rounded off to " +
                 std::to_string(unit * (i + 1)),
             3 + i, tone_ms, 30);
    press_space_prompt(3);
}

// One problem on its own screen: the number in a box, up to two typed answers, praise on a right
// answer and the worked answer after two misses.
class RoundingProblemScreen {
public:
    explicit RoundingProblemScreen(int16_t kind) : kind_(kind) {}

    void run() {
        banner();
        // U() reads unit_x, so every x below is in tenths of max_x. It is set after banner so the
        // layout uses this width.
        unit_x = static_cast<int16_t>(max_x / 10);
        set_text_size(4);
        // first_try is shared state: it is 1 while the first answer is read and is set to 0 just
        // before the second.
        first_try = 1;
        // A kind outside 1 to 3 leaves the screen with only the banner and asks nothing.
        if (kind_ < 1 || kind_ > 3) return;
        gfx::outtextxy(5 * U(), 3 * u(), kind_ == 3 ? "Round to the nearest 100 :" : "Round to the nearest 10 :");
        problem_ = make_rounding_problem(kind_);
        set_text_size(6);
        gfx::outtextxy(3 * U() + U() / 3, 5 * u(), std::to_string(problem_.shown));
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        use_pen_colour();
        gfx::rectangle(5 * U() + U() / 2, 3 * u() + U() / 4, 7 * U() + U() / 4, 5 * u() + u() / 2);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        platform::seed_random_from_clock();
        // The coin is tossed once per screen. A right first try plays the tune or the short beep
        // at random, and a right second try plays the tune only when round_total is at least 3.
        const bool tune = random_mod(2) == 0;
        blink_until_key(answer_x(), static_cast<int16_t>(5 * u()));
        if (answered_right()) return right(tune);
        first_try = 0;
        pause(10 * pace);
        beep(230, 40);
        pause(10 * pace);
        clear_answer();
        set_text_size(4);
        gfx::outtextxy(5 * U(), 7 * u(), "Please try again.");
        pause(10 * pace);
        set_text_size(6);
        blink_until_key(answer_x(), static_cast<int16_t>(5 * u()));
        // Wipes the "Please try again." line under the number before the second answer is judged.
        clear_box(static_cast<int16_t>(2 * U()), static_cast<int16_t>(6 * u()), static_cast<int16_t>(8 * U()),
                  static_cast<int16_t>(8 * u()));
        if (answered_right()) return right(round_total >= 3);
        show_answer();
    }

private:
    static int16_t U() { return unit_x; }
    static int16_t u() { return unit_y; }
    static int16_t answer_x() { return static_cast<int16_t>(6 * U() + U() / 3); }

    // Reads up to four characters at the answer place, writes them back there and compares their
    // whole-number value with the rounded answer.
    bool answered_right() {
        typed_ = read_line(answer_x(), static_cast<int16_t>(5 * u()), 0, 4);
        gfx::outtextxy(answer_x(), 5 * u(), typed_);
        return whole_number_value(typed_) == problem_.answer;
    }

    void clear_answer() const {
        clear_box(static_cast<int16_t>(5 * U() + 3 * U() / 4), static_cast<int16_t>(4 * u() - U() / 8),
                  static_cast<int16_t>(7 * U() - U() / 10), static_cast<int16_t>(5 * u() + u() / 6));
    }

    // Counts the answer toward round_correct, redraws it in bold and shows one of ten praise words
    // in one of six hues, 57 to 62.
    void right(bool tune) const {
        ++round_correct;
        draw_bold_text(answer_x(), static_cast<int16_t>(5 * u()), 0, typed_);
        set_text_size(4);
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(5 * U(), 7 * u(), praise_words[static_cast<size_t>(random_mod(10))]);
        use_pen_colour();
        if (tune) {
            play_tune(cheer_tune);
        } else {
            beep(880, 40);
            pause(30 * pace);
        }
    }

    // After two misses: the answer beside the number, an arrow between.
    void show_answer() const {
        clear_answer();
        set_text_size(6);
        gfx::outtextxy(answer_x(), 5 * u(), std::to_string(problem_.answer));
        draw_arrow(static_cast<int16_t>(4 * U() + U() / 5), static_cast<int16_t>(5 * u() - U() / 8), U());
        set_text_size(3);
        gfx::outtextxy(4 * U() + 2 * U() / 3, 4 * u() + u() / 4, "is close to");
        beep(230, 40);
        press_space_prompt(3);
    }

    int16_t kind_;
    RoundingProblem problem_{};
    std::string typed_;
};

}  // namespace

// b is the rounding unit and n the count of its multiples to choose from: kind 1 picks a from 10
// to 50, kind 2 from 10 to 80 and kind 3 from 100 to 800.
RoundingProblem make_rounding_problem(int16_t kind) {
    const int b = kind == 3 ? 100 : 10, n = kind == 1 ? 5 : 8;
    const int r1 = platform::random_value();
    const int r2 = platform::random_value();
    const int r3 = platform::random_value();
    const int a = b * (r1 % n + 1);
    // For tens the shown number is a + (1 to 4) − (0 to 4), that is a − 3 to a + 4, and all of
    // these round to a; for example a = 30, r2 % 4 = 0 and r3 % 5 = 4 give 27. For hundreds it is
    // a + (10 to 40) − (0 to 4), so 300 is shown as 306 to 340, always above a.
    return {static_cast<int16_t>((r2 % 4 + 1) * (b / 10) + a - r3 % 5), static_cast<int16_t>(a)};
}

// Three pages of explanation and rules, each ended by a space prompt, then the tens and the
// hundreds example screens.
void rounding_demo() {
    banner();
    demo_text();
    line("Sometimes, it is useful to know", 4);
    line("ABOUT how much a number is rather than", 5);
    line("exactly how much it is.", 6, 40, 30);
    press_space_prompt(3);
    clear_below(3);
    line("12 is close to 10", 3, 30, 30);
    line("so we can round it off to 10", 4, 0, 30);
    line("8 is close to 10", 5, 30, 30);
    line("so we can round it off to 10", 6, 0, 30);
    line("It is easier to add 10 + 10 = 20", 7, 0, 0, true);
    line("than to add 8 + 12 = 20", 8, 40, 40, true);
    press_space_prompt(3);
    clear_below(2);
    line("Numbers ending in 1 - 4 round DOWN", 3, 30, 30);
    line("Numbers ending in 5 - 9 round UP", 4, 30, 30);
    line("6 rounds UP to 10", 6, 0, 30);
    line("14 rounds DOWN to 10", 7, 0, 30);
    line("15 rounds UP to 20", 8, 0, 40);
    press_space_prompt(3);
    example_screen(rounding_pairs_10, 10, 30);
    example_screen(rounding_pairs_100, 100, 40);
    // Leaves the lower rows empty and the text size at 4 for the caller.
    clear_box(0, static_cast<int16_t>(8 * unit_y), max_x, max_y);
    set_text_size(4);
}

void rounding_round(int16_t kind) {
    // A new screen object for each problem, so the typed text and the problem start empty.
    // standard_grid afterwards undoes the unit_x that each run set.
    for (int16_t i = 0; i < round_total; ++i) RoundingProblemScreen(kind).run();
    standard_grid();
}

}  // namespace nb
