// SPDX-License-Identifier: GPL-3.0-or-later
// The answer line.
#include "lessons/word_problems/answer_entry.h"

#include <cmath>
#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Within 0.01, the limit included whatever binary fractions make of it.
constexpr double tolerance = 0.01 + 1e-9;

// Skips leading spaces only to look for "$". So "  $4.50" becomes "4.50", while "4$" and an
// all-space or empty entry come back unchanged.
std::string_view past_dollar_sign(std::string_view typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first != std::string_view::npos && typed[first] == '$') return typed.substr(first + 1);
    return typed;
}

// Holds one question's expected answers and texts. run gives at most two tries, using the global
// first_try to know which try this is.
class AnswerLine {
public:
    // Only plain_layout gives the plain line; any other layout value is treated as the money
    // layout.
    AnswerLine(int16_t layout, int16_t whole, double exact, std::string_view praise, std::string_view units)
        : plain_(layout == plain_layout), whole_(whole), exact_(exact), praise_(praise), units_(units) {}

    void run() {
        for (;;) {
            // Each pass clears the old entry area, shows the label and box, then reads, echoes and
            // judges one entry.
            platform::seed_random_from_clock();
            gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
            label_and_box(true);
            const std::string typed = read_answer();
            clear_box(static_cast<int16_t>(U() - U() / 20), static_cast<int16_t>(8 * u()), max_x,
                      static_cast<int16_t>(9 * u() + u() / 2));
            clear_box(static_cast<int16_t>(U() - U() / 8), static_cast<int16_t>(8 * u() - u() / 6), max_x, max_y);
            gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
            gfx::outtextxy(typed_x(), 9 * u(), typed);
            // The money layout waits longer before judging.
            if (!plain_) pause(10 * pace);
            pause(3 * pace);
            if (answer_right(typed, whole_, exact_)) return right(typed);
            gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
            clear_box(0, static_cast<int16_t>(8 * u() - u() / 6), max_x, max_y);
            // The box is redrawn in hue 58 unless this is the money layout with no_dollar_sign.
            label_and_box(whole_ != no_dollar_sign || plain_);
            // Only a first_try of exactly 1 earns a second pass; it is set to 2 here, so the next
            // miss sets answer_missed and returns. Callers set first_try to 1 before calling.
            if (first_try != 1) {
                answer_missed = 1;
                return;
            }
            first_try = 2;
            gfx::outtextxy(U() - U() / 15, 9 * u(), "Please try again.");
            for (int16_t hz : {880, 660, 440}) {
                pause(4 * pace);
                beep(hz, 80);
            }
            clear_box(static_cast<int16_t>(U() - U() / 15), static_cast<int16_t>(8 * u()), max_x,
                      static_cast<int16_t>(9 * u() + u() / 2));
        }
    }

private:
    // The units are read from the globals on every call, so drawing always follows the caller's
    // current grid.
    static int16_t U() { return unit_x; }
    static int16_t u() { return unit_y; }
    // The entry is echoed centred here; with U = 200 that is x = 125 in the plain layout and x =
    // 128 in the money one.
    int16_t typed_x() const { return static_cast<int16_t>(U() / 2 + (plain_ ? U() / 8 : U() / 7)); }

    void label_and_box(bool hued) const {
        const int top = 8 * u() + u() / 8, bottom = 9 * u() + u() / 3;
        if (plain_) {
            gfx::outtextxy(U() / 30, 9 * u(), "Answer =");
        } else {
            // The money label ends in "$" unless the whole answer is no_dollar_sign, so decimals
            // and percents show no dollar sign.
            gfx::outtextxy(U() / 55, 9 * u(), whole_ == no_dollar_sign ? "Answer =  " : "Answer = $");
        }
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        if (hued) set_hue(58);
        if (plain_)
            gfx::rectangle(U() / 2, top, U() / 2 + U() / 4, bottom);
        else
            gfx::rectangle(U() / 2 - U() / 18, top, U() / 2 + U() / 3, bottom);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        use_pen_colour();
    }

    // An empty entry is never judged: a notice and two tones, and again.
    std::string read_answer() const {
        // An empty entry is never judged: it shows a notice and two tones, then reads again.
        for (;;) {
            blink_until_key(static_cast<int16_t>(U() / 2 + U() / 8), static_cast<int16_t>(9 * u()));
            const std::string typed =
                read_digit_line(static_cast<int16_t>(U() / 2 + U() / 7), static_cast<int16_t>(9 * u()), 0, 6);
            if (!typed.empty()) return typed;
            gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
            set_text_size(3);
            gfx::outtextxy(U() + U() / 5, 9 * u(), "(Enter a number.)");
            set_text_size(4);
            beep(660, 80);
            pause(4 * pace);
            beep(440, 80);
            pause(5 * pace);
        }
    }

    void right(const std::string& typed) const {
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        set_hue(static_cast<int16_t>(57 + platform::random_mod(6)));
        gfx::outtextxy(U() + U() / 2, 9 * u(), praise_);
        use_pen_colour();
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        draw_thick_text(typed_x(), static_cast<int16_t>(9 * u()), 0, typed);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        // The units text follows the entry only in the plain layout; money-layout callers pass an
        // empty or ignored units text.
        if (plain_) gfx::outtextxy(U() - U() / 15, 9 * u(), units_);
        // round_correct goes up before the check, so the answer that brings it to round_total - 1
        // gets the fanfare instead of the two tones.
        if (++round_correct == round_total - 1) {
            play_tune(fanfare_tune);
        } else {
            beep(660, 40);
            beep(880, 40);
            pause(30 * pace);
        }
    }

    bool plain_;
    int16_t whole_;
    double exact_;
    std::string_view praise_, units_;
};

}  // namespace

bool answer_right(std::string_view typed, int16_t whole_answer, double exact_answer) {
    const std::string_view number = past_dollar_sign(typed);
    // Two readings are tried. Callers pass an impossible whole or exact value to leave one reading
    // deciding. With exact 12.34, "$12.34" and "12.35" are right and "12.36" is not.
    return whole_number_value(number) == whole_answer || std::fabs(exact_answer - decimal_value(number)) <= tolerance;
}

void answer_entry(int16_t layout, int16_t whole_answer, double exact_answer, std::string_view praise_text,
                  std::string_view units_text) {
    // The temporary lives until the end of this statement, so praise and units need only outlast
    // the call.
    AnswerLine(layout, whole_answer, exact_answer, praise_text, units_text).run();
}

}  // namespace nb
