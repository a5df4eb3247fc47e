// SPDX-License-Identifier: GPL-3.0-or-later
// Equal areas: four questions on pairs of rectangles.
#include "lessons/shapes/equal_areas.h"

#include <string>

#include "lessons/shapes/shape_drawing.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {

// Some pairs have equal areas and some do not, so both answers occur. For example, 2×2 and 1×4
// both give 4, while 5×3 and 4×4 give 15 and 16.
constexpr std::array<RectanglePair, 16> equal_area_pairs = {{
    {2, 2, 1, 4}, {4, 1, 2, 2}, {2, 6, 4, 3}, {5, 3, 4, 4}, {3, 3, 5, 2}, {4, 4, 3, 5}, {4, 3, 6, 2}, {2, 3, 1, 6},
    {3, 2, 1, 5}, {3, 4, 2, 5}, {4, 3, 2, 5}, {2, 4, 4, 2}, {4, 2, 3, 3}, {4, 4, 7, 2}, {5, 5, 4, 6}, {6, 1, 2, 3},
}};

namespace {

int16_t I(int value) { return static_cast<int16_t>(value); }

// Ends every question: it prompts, waits for a key, then draws the standard grid.
void continue_on_any_key(int16_t u, int16_t v) {
    gfx::outtextxy(9 * u, 19 * v, "(press space-bar to continue)");
    platform::getch(platform::any_key());
    standard_grid();
}

// The equal-areas grid: u = max_x/18, v = max_y/20.
int16_t grid_u() { return I(max_x / 18); }
int16_t grid_v() { return I(max_y / 20); }

}  // namespace

void equal_areas_round() {
    platform::seed_random_from_clock();
    // Each pair is drawn independently, so the same pair can come up twice in a round.
    for (int i = 0; i < 4; ++i) {
        const RectanglePair& p = equal_area_pairs[static_cast<size_t>(platform::random_mod(16))];
        equal_areas_problem(p.a, p.b, p.d, p.e);
    }
}

void equal_areas_problem(int16_t a, int16_t b, int16_t d, int16_t e) {
    const int16_t u = grid_u(), v = grid_v();
    // same is computed once and used for both tries and the praise kind.
    const bool same = a * b == d * e;
    lesson_banner(5, "Shapes & Sizes", "Equal Areas?");
    shapes_emblem();
    set_text_size(3);
    unit_y = v;
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    gfx::outtextxy(1, 4 * v + v / 2, "These shapes look different.");
    gfx::outtextxy(1, 5 * v + v / 2, "Do they have the same area");
    gfx::outtextxy(max_x / 2, 5 * v + v / 2, "  ( y = yes     n = no )");
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    unit_x = u;
    set_text_size(3);
    measured_rectangle(u, I(7 * v), a, b, u, v);
    measured_rectangle(I(9 * u), I(7 * v), d, e, u, v);

    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    // Only y or n is accepted. The answer is right when y matches equal areas or n matches unequal
    // ones.
    const auto answer = [&] {
        const auto yes_no = platform::choice("y n");
        blink_until_key(I(9 * u - u / 8), I(5 * v + v / 2), yes_no);
        const int key = platform::getch(yes_no);
        return (key == 'y' && same) || (key == 'n' && !same);
    };
    // equal_areas_praise returns void, so returning its call ends the question after a right
    // answer.
    if (answer()) return equal_areas_praise(same ? 1 : 0);

    // After a miss, unit grids appear in both rectangles so the squares can be counted.
    draw_unit_grid(u, I(7 * v), I(a * u), I(b * u), a, b);
    draw_unit_grid(I(9 * u), I(7 * v), I(d * u), I(e * u), d, e);
    clear_box(I(9 * u), I(4 * v), max_x, I(6 * v));
    set_hue(62);
    gfx::outtextxy(14 * u, 5 * v, "Look closely and try again.");
    use_pen_colour();
    beep(440, 80);
    beep(220, 80);
    if (answer()) return equal_areas_praise(same ? 1 : 0);

    // After two misses both products are shown, for example "5 X 3 = 15   4 X 4 = 16".
    clear_box(I(9 * u), I(4 * v), max_x, I(6 * v));
    gfx::outtextxy(13 * u, 5 * v,
                   std::to_string(a) + " X " + std::to_string(b) + " = " + std::to_string(a * b) + "   " +
                       std::to_string(d) + " X " + std::to_string(e) + " = " + std::to_string(d * e));
    continue_on_any_key(u, v);
}

void equal_areas_praise(int16_t kind) {
    const int16_t u = grid_u(), v = grid_v();
    // The increment comes first, so the fanfare test below sees the new count.
    ++round_correct;
    // This clears from 8.5u, a little wider than the 9u used in equal_areas_problem.
    clear_box(I(8 * u + u / 2), I(4 * v), max_x, I(6 * v));
    set_hue(I(platform::random_mod(6) + 57));
    if (kind == 1)
        gfx::outtextxy(13 * u, 5 * v, " YES,    * Correct ! *");
    else
        gfx::outtextxy(14 * u, 5 * v, "* Correct ! * they do not.");
    use_pen_colour();
    // If round_total were 10, the fanfare would play when round_correct reached 9; otherwise a
    // beep and a pause are used.
    if (round_correct == round_total - 1) {
        play_tune(fanfare_tune);
    } else {
        beep(880, 80);
        pause(20 * pace);
    }
    continue_on_any_key(u, v);
}

}  // namespace nb
