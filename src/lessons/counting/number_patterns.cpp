// SPDX-License-Identifier: GPL-3.0-or-later
// Number patterns.
#include "lessons/counting/number_patterns.h"

#include <string>

#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Levels 1 to 7 count by one step; 8 to 17 by two in turn.
constexpr int16_t highest_single_step_level = 7;
constexpr int16_t highest_pattern_level = 17;

class PatternScreen {
public:
    PatternScreen(int16_t start, int16_t s1, int16_t s2) : p_(make_pattern(start, s1, s2)), s1_(s1), s2_(s2) {}

    void run() {
        gfx::cleardevice();
        lesson_banner(10, "Counting", "Number Patterns");
        banner_sample("2, 4, 6, 8", 2);
        set_text_size(6);
        unit_x = static_cast<int16_t>(max_x / 10);
        for (int k = 1; k <= 4; ++k) {
            gfx::outtextxy((2 * k - 1) * U(), 6 * u(), std::to_string(p_[k - 1]));
            beep(740, 40);
            pause(4 * pace);
        }
        answer_box();
        use_pen_colour();
        set_text_size(4);
        gfx::outtextxy(5 * U(), 9 * u(), "Enter the number that comes next...");
        first_try = 1;
        set_text_size(6);
        if (read_answer(true)) return right();
        first_try = 0;
        set_text_size(4);
        gfx::outtextxy(5 * U(), 8 * u(), "Please try again.");
        beep(320, 40);
        clear_box(static_cast<int16_t>(8 * U() + U() / 2), static_cast<int16_t>(5 * u() - u() / 4),
                  static_cast<int16_t>(10 * U() - U() / 2), static_cast<int16_t>(6 * u() + u() / 4));
        set_text_size(6);
        if (read_answer(false)) return right();
        show_the_pattern();
        press_space_prompt(3);
    }

private:
    int16_t U() const { return unit_x; }
    int16_t u() const { return unit_y; }
    std::string answer() const { return std::to_string(p_[4]); }

    void answer_box() const {
        set_hue(2);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        gfx::rectangle(8 * U() + U() / 3, 5 * u() - u() / 3, 10 * U() - U() / 3, 6 * u() + u() / 3);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    }

    // The answer typed in the box, shown for a second; whether it is right.
    bool read_answer(bool box_again) const {
        blink_until_key(static_cast<int16_t>(9 * U()), static_cast<int16_t>(6 * u()));
        const std::string typed = read_line(static_cast<int16_t>(9 * U()), static_cast<int16_t>(6 * u()), 0, 3);
        if (box_again) answer_box();
        use_pen_colour();
        gfx::outtextxy(9 * U(), 6 * u(), typed);
        pause(10 * pace);
        return whole_number_value(typed) == p_[4];
    }

    void right() const {
        beep(1020, 40);
        ++round_correct;
        raise_the_stroke();
        leap();
    }

    // The box's corner stroke rises in five steps.
    void raise_the_stroke() const {
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        const int px = 10 * U() - U() / 3, py = 5 * u() - u() / 3;
        for (int k = 1; k <= 5; ++k) {
            gfx::setcolor(0);
            gfx::line(px, py, px + k * (U() / 8) - U() - U() / 3, py - k * (u() / 3));
            if (colour_mode == 1)
                gfx::setcolor(2);
            else
                use_pen_colour();
            gfx::line(px, py, px + (k + 1) * (U() / 8) - U() - U() / 3, py - (k + 1) * (u() / 3));
        }
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        use_pen_colour();
    }

    // The answer leaps out of its box in nine hops up and nine down.
    void leap() const {
        const std::string text = answer();
        gfx::setcolor(0);
        gfx::outtextxy(9 * U(), 6 * u(), text);
        int x = 9 * U(), y = 6 * u() - (u() / 2 + u());
        const auto hop = [&](int dy, int16_t hz) {
            x -= U() / 5;
            y += dy;
            use_pen_colour();
            gfx::outtextxy(x, y, text);
            pause(2 * pace);
            gfx::setcolor(0);
            gfx::outtextxy(x, y, text);
            beep(hz, 30);
            pause(2 * pace);
        };
        for (int k = 0; k < 9; ++k) hop(-(u() / 5), static_cast<int16_t>(500 + 20 * k));
        for (int k = 0; k < 9; ++k) hop(u() / 4, static_cast<int16_t>(660 - 20 * k));
        use_pen_colour();
    }

    // After two misses: a flat V under each gap and the steps under them;
    // the answer itself is never shown.
    void show_the_pattern() const {
        set_text_size(6);
        clear_box(0, static_cast<int16_t>(6 * u() + u() / 2), max_x, static_cast<int16_t>(9 * u()));
        set_hue(60);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        const int a = (2 * u() + u() / 8) / 5;
        for (int c : {2 * U(), 4 * U(), 6 * U(), 8 * U()}) {
            gfx::moveto(c, 7 * u());
            gfx::lineto(c - 4 * a, 7 * u() - a);
            gfx::lineto(c, 7 * u());
            gfx::lineto(c + 4 * a, 7 * u() - a);
        }
        use_pen_colour();
        const int steps_y = 8 * u() + u() / 3;
        gfx::outtextxy(2 * U(), steps_y, std::to_string(s1_));
        gfx::outtextxy(4 * U(), steps_y, std::to_string(s2_));
        gfx::outtextxy(6 * U(), steps_y, std::to_string(s1_));
        set_text_size(4);
        set_hue(60);
        gfx::outtextxy(5 * U(), 4 * u(), "Look at the pattern.");
        set_text_size(6);
        use_pen_colour();
    }

    std::array<int16_t, 5> p_;
    int16_t s1_, s2_;
};

}  // namespace

// Levels outside 1 to 17 (only a damaged file holds them, as the Counting
// level has no cap) count as the nearest of them.
PatternSteps steps_for_level(int32_t level) {
    const int16_t l = lesson_level(level, 1, highest_pattern_level);
    if (l <= highest_single_step_level) {
        const int16_t step = pattern_steps[static_cast<size_t>(l - 1)];
        return {step, step, step};
    }
    const int16_t step = pattern_steps[static_cast<size_t>(l - highest_single_step_level - 1)];
    return {step, step, static_cast<int16_t>(step + 1)};
}

// The table entry numbered by the level itself exists for levels 1 to 9.
// Above them the practice counts by the first step of the level's own
// pattern, which is always in the table.
int16_t practice_step_for_level(int32_t level) {
    const int16_t l = lesson_level(level, 1, highest_pattern_level);
    if (l < static_cast<int16_t>(pattern_steps.size())) return pattern_steps[static_cast<size_t>(l)];
    return steps_for_level(l).s1;
}

std::array<int16_t, 5> make_pattern(int16_t start, int16_t s1, int16_t s2) {
    std::array<int16_t, 5> p{start};
    for (size_t k = 1; k < p.size(); ++k) p[k] = static_cast<int16_t>(p[k - 1] + (k % 2 == 1 ? s1 : s2));
    return p;
}

void number_patterns_round() {
    const PatternSteps steps = steps_for_level(tally_of(0).level);
    for (int16_t i = 1; i < 2 * round_total; i += 2)
        number_pattern(static_cast<int16_t>(steps.step * i), steps.s1, steps.s2);
}

void number_pattern(int16_t start, int16_t s1, int16_t s2) { PatternScreen(start, s1, s2).run(); }

}  // namespace nb
