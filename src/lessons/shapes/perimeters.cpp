// SPDX-License-Identifier: GPL-3.0-or-later
// Perimeters: four problems, one per shape.
#include "lessons/shapes/perimeters.h"

#include <array>
#include <string>
#include <string_view>

#include "lessons/shapes/shape_drawing.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

using platform::random_mod;

// Narrows an int to int16_t. Grid arithmetic on int16_t values is done in int, and this passes the
// result back to the int16_t drawing calls.
int16_t I(int value) { return static_cast<int16_t>(value); }

// Sets the hue to 57 plus random_mod(6), so the shape and the praise vary in colour between
// problems.
void random_hue() { set_hue(I(random_mod(6) + 57)); }

// Indexed by Shape, so the order here must stay square, pentagon, rectangle, hexagon, as in the
// enum; sides_around follows the same order.
constexpr std::array<std::string_view, 4> shape_names = {"Square", "Pentagon", "Rectangle", "Hexagon"};
// Sides of a units around each shape; the rectangle's are a, a, 2a, 2a.
constexpr std::array<int16_t, 4> sides_around = {4, 5, 6, 6};

// Only exactly 1 takes the singular: units_text(1) is "1 Unit" and units_text(3) is "3 Units".
std::string units_text(int16_t n) { return std::to_string(n) + (n == 1 ? " Unit" : " Units"); }

// The shape with its measuring ticks and side texts, in the grid u, v.
void draw_problem_shape(Shape shape, int16_t a, int16_t u, int16_t v) {
    // Built once for the square, pentagon and hexagon labels; the rectangle builds its own two
    // labels from 2a and a.
    const std::string side = units_text(a);
    switch (shape) {
        case square:
            // The square is a fixed 3u pixels wide whatever a is; draw_square scales its height by
            // the aspect ratio so it looks square, and only the ticks and text carry the number a.
            draw_square(I(3 * u - u / 4), I(7 * v), I(3 * u));
            gfx::moveto(3 * u - u / 4, 15 * v - u / 7);
            // Spreads a divisions over 3u pixels, so each tick marks one unit of the side; with u
            // = 45 and a = 5 that is 135 pixels in 27-pixel steps.
            mark_side_horizontal(I(3 * u), a);
            gfx::outtextxy(4 * u + u / 2, 16 * v, side);
            break;
        case pentagon:
            draw_pentagon(I(3 * u), I(14 * v), 2 * u - u / 8);
            gfx::moveto(3 * u, 16 * v - v / 4);
            mark_side_horizontal(I(2 * u), a);
            gfx::outtextxy(4 * u, 17 * v, side);
            break;
        case rectangle: {
            // X is the long side, twice the short side a; the outline itself is a fixed size and
            // does not depend on a.
            const auto X = I(2 * a);
            gfx::rectangle(3 * u - u / 2, 9 * v, 6 * u - u / 8, 13 * v);
            gfx::moveto(3 * u - u / 2, 15 * v - u / 6);
            mark_side_horizontal(I(3 * u + u / 2), X);
            // X is even, so it is never 1 and always takes the plural " Units".
            gfx::outtextxy(4 * u + u / 2, 16 * v, std::to_string(X) + " Units");
            gfx::moveto(7 * u - u / 3, 9 * v);
            // The vertical ticks count X / 2 divisions, which is a again, down a 4v-pixel side
            // starting at row 9v.
            mark_side_vertical(I(4 * v), I(X / 2));
            // The short side's label is written vertically at size 3; size 3 is then set again so
            // the later horizontal text is not left in the vertical style.
            set_text_size_vertical(3);
            gfx::outtextxy(7 * u, 13 * v, units_text(I(X / 2)));
            set_text_size(3);
            break;
        }
        case hexagon:
            // The hexagon is drawn like the pentagon, with its base on row 14v and a side of 2u -
            // u/8. Its ticks sit a quarter v lower than the pentagon's.
            draw_hexagon(I(3 * u), I(14 * v), 2 * u - u / 8);
            gfx::moveto(3 * u, 16 * v);
            mark_side_horizontal(I(2 * u), a);
            gfx::outtextxy(4 * u, 17 * v, side);
            break;
    }
}

// Blinks, reads and shows the pupil's answer; returns what was typed.
std::string read_answer(int16_t x, int16_t y) {
    blink_until_key(x, y);
    // The typed text is drawn back at (x, y) so it stays on screen while it is judged, and so
    // erase_text can later remove exactly that text.
    const std::string typed = read_digit_line(x, y, 0, 3);
    gfx::outtextxy(x, y, typed);
    return typed;
}

void second_try_hint(Shape shape, int16_t v) {
    // The hint column starts three quarters of the way across the screen, to the right of the
    // shape and its labels.
    const auto x = I(3 * (max_x / 4));
    set_text_size(3);
    gfx::outtextxy(x, 8 * v, "Remember -- a");
    gfx::outtextxy(x, 10 * v, std::string(shape_names[shape]) + " has");
    set_hue(60);
    switch (shape) {
        case square: gfx::outtextxy(x, 12 * v, "FOUR equal sides."); break;
        case pentagon: gfx::outtextxy(x, 12 * v, "FIVE sides."); break;
        case rectangle:
            gfx::outtextxy(x, 12 * v, "TWO equal short sides +");
            gfx::outtextxy(x, 14 * v, "TWO equal long sides.");
            break;
        case hexagon: gfx::outtextxy(x, 12 * v, "SIX sides."); break;
    }
    // Restores the pen colour after the hue-60 emphasis line, so the later answer text is not
    // drawn in the hint colour.
    use_pen_colour();
}

void worked_answer(Shape shape, int16_t a, int16_t u, int16_t v) {
    // Uses the same column as the hint, which the caller has already cleared after the second
    // read.
    const auto x = I(3 * (max_x / 4));
    const std::string A = std::to_string(a);
    set_text_size(3);
    switch (shape) {
        case square:
        case pentagon: {
            clear_box(I(8 * u), I(5 * v), max_x, I(16 * v));
            // Square and pentagon share one line built from sides_around; a pentagon with a = 3
            // shows "5 sides times 3 = 15".
            const int16_t n = sides_around[shape];
            gfx::outtextxy(x, 10 * v, std::to_string(n) + " sides times " + A + " = " + std::to_string(n * a));
            break;
        }
        case hexagon:
            clear_box(I(8 * u), I(6 * v), max_x, I(16 * v));
            gfx::outtextxy(x, 10 * v, "6 times " + A + " = " + std::to_string(6 * a));
            break;
        case rectangle: {
            // Works out 2·(2a) + 2·a = 6a in three lines. With a = 3 (X = 6) it shows "2 times 6 =
            // 12", "2 times 3 = 6" and "12 + 6 = 18", which equals perimeter_of(rectangle, 3).
            const int X = 2 * a;
            clear_box(I(8 * u - u / 5 - 3), I(6 * v), max_x, I(16 * v));
            gfx::outtextxy(x, 11 * v, "2 times " + std::to_string(X) + " = " + std::to_string(2 * X));
            gfx::outtextxy(x, 13 * v, "2 times " + std::to_string(X / 2) + " = " + std::to_string(X));
            gfx::outtextxy(x, 15 * v,
                           std::to_string(2 * X) + " + " + std::to_string(X) + " = " + std::to_string(3 * X));
            break;
        }
    }
}

void perimeter_problem(Shape shape, int16_t a) {
    lesson_banner(5, "Shapes & Sizes", "Perimeters");
    shapes_emblem();
    set_text_size(3);
    // shapes_emblem leaves unit_y at max_y/10 and unit_x at max_x/2. This puts unit_y back to
    // twentieths, so the definition line lands on row 5 of a 20-row grid, starting at the emblem's
    // unit_x.
    unit_y = I(max_y / 20);
    gfx::outtextxy(unit_x, 5 * unit_y, "Perimeter means the distance around the edges.");
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    const auto u = I(max_x / 14), v = I(max_y / 20);
    // The problem's own grid is 14 columns by 20 rows; unit_x is set to match it for code that
    // reads the shared units.
    unit_x = u;
    set_text_size(3);
    random_hue();
    draw_problem_shape(shape, a, u, v);
    use_pen_colour();
    gfx::outtextxy(4 * u + v / 2, 11 * v, shape_names[shape]);
    gfx::moveto(3 * u, 16 * v);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    gfx::outtextxy(9 * u, 18 * v, "Perimeter = ");
    gfx::outtextxy(13 * u - u / 4, 18 * v, " Units");

    // Perimeter_of gives the expected number. Both tries compare against it through
    // whole_number_value, so only whole-number entries can be right.
    const int32_t answer = perimeter_of(shape, a);
    const auto ax = I(12 * u - u / 2), ay = I(18 * v);
    const std::string first = read_answer(ax, ay);
    pause(20 * pace);
    if (whole_number_value(first) == answer) {
        random_hue();
        set_text_size(6);
        gfx::outtextxy(max_x - 4 * u, 9 * v, "* Correct ! *");
        use_pen_colour();
        set_text_size(4);
        ++round_correct;
        // When this answer brings round_correct to one short of round_total, the fanfare plays
        // instead of the short beep and pause.
        if (round_correct == round_total - 1) {
            play_tune(fanfare_tune);
        } else {
            beep(880, 120);
            pause(20 * pace);
        }
        return;
    }
    // On a first miss: a low beep, the typed text erased, and a reminder of the shape's sides
    // shown before the second try.
    beep(180, 80);
    erase_text(ax, ay, first);
    second_try_hint(shape, v);
    // The shared units are put back to this problem's grid before the second read.
    unit_x = u;
    set_text_size(4);
    unit_y = v;
    const std::string second = read_answer(ax, ay);
    // Clears the hint column before the second answer is judged, so the worked answer or the
    // praise has room.
    clear_box(I(8 * u - u / 5), I(6 * v), max_x, I(16 * v));
    // A second-try success still adds one to round_correct, but only with the plain beep and no
    // fanfare check.
    if (whole_number_value(second) == answer) {
        random_hue();
        gfx::outtextxy(max_x - 4 * u, 9 * v, "* Correct ! *");
        use_pen_colour();
        beep(880, 120);
        pause(20 * pace);
        ++round_correct;
        return;
    }
    // After two misses: the worked answer on the right, the pupil's entry replaced by the correct
    // number, and a wait for the space key.
    worked_answer(shape, a, u, v);
    beep(180, 80);
    set_text_size(4);
    erase_text(ax, ay, second);
    gfx::outtextxy(ax, ay, std::to_string(answer));
    press_space_prompt(3);
}

}  // namespace

// Widened to 32 bits before multiplying, so a large a still gives the right number; a hexagon with
// a = 10000 gives 60000, which would not fit in int16_t.
int32_t perimeter_of(Shape shape, int16_t a) { return int32_t{sides_around[shape]} * a; }

void perimeters_round(int16_t a) {
    // The four shapes are always given in enum order, with the standard grid redrawn after each
    // problem.
    for (const Shape shape : {square, pentagon, rectangle, hexagon}) {
        perimeter_problem(shape, a);
        set_text_size(4);
        standard_grid();
    }
}

}  // namespace nb
