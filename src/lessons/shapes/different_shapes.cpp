// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration of five shapes in three sizes.
#include "lessons/shapes/different_shapes.h"

#include <array>
#include <string_view>

#include "lessons/shapes/shape_drawing.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

int16_t I(int value) { return static_cast<int16_t>(value); }

// One column of the demonstration: its shape in three sizes.
struct ShapeColumn {
    // Gives the column's centre from the horizontal unit. The heading and all three caption lines
    // use it.
    int16_t (*x)(int16_t u);
    std::string_view heading;
    int16_t hue;
    // Each shape is drawn from u and v. They are called largest first, with beeps of 880, 1080 and
    // 1260 Hz.
    void (*large)(int16_t u, int16_t v);
    void (*middle)(int16_t u, int16_t v);
    void (*small)(int16_t u, int16_t v);
    // Three caption lines, drawn at 15v, 16.5v and 18v.
    std::array<std::string_view, 3> captions;
};

// Captureless lambdas convert to plain function pointers, which lets the table be constexpr. Each
// column has its own hue, which the loop applies to its shapes.
constexpr std::array<ShapeColumn, 5> shape_columns = {{
    {[](int16_t u) { return u; }, "Triangles", 58,
     [](int16_t u, int16_t v) { draw_triangle(10, I(14 * v), 2 * u); },
     [](int16_t u, int16_t v) { draw_triangle(I(u - u / 3), I(9 * v), u); },
     [](int16_t u, int16_t v) { draw_triangle(I(u - u / 8), I(6 * v + v / 3), u / 2); },
     {"have", "3", "sides"}},
    {[](int16_t u) { return I(4 * u); }, "Squares", 59,
     [](int16_t u, int16_t v) { draw_square(I(3 * u), I(10 * v - v / 4), I(2 * u)); },
     [](int16_t u, int16_t v) { draw_square(I(3 * u + u / 2), I(7 * v), u); },
     [](int16_t u, int16_t v) { draw_square(I(4 * u - u / 4), I(6 * v - v / 2), I(u / 2)); },
     {"have", "4 equal", "sides"}},
    {[](int16_t u) { return I(7 * u); }, "Rectangles", 60,
     [](int16_t u, int16_t v) { draw_rectangle(I(6 * u), I(12 * v - v / 4), I(2 * u), u); },
     [](int16_t u, int16_t v) { draw_rectangle(I(6 * u + u / 2), I(7 * v), I(u / 2), I(u / 2 + u)); },
     [](int16_t u, int16_t v) { draw_rectangle(I(7 * u - u / 4), I(6 * v - v / 2), u, I(u / 4)); },
     {"2 equal long", "and 2 equal", "short sides"}},
    {[](int16_t u) { return I(10 * u); }, "Pentagons", 62,
     [](int16_t u, int16_t v) { draw_pentagon(I(9 * u + u / 4), I(14 * v), u / 3 + u); },
     [](int16_t u, int16_t v) { draw_pentagon(I(10 * u), I(9 * v), u / 2); },
     [](int16_t u, int16_t v) { draw_pentagon(I(10 * u - u / 4), I(7 * v - v / 2), u / 4); },
     {"have", "5", "sides"}},
    {[](int16_t u) { return I(13 * u - u / 2); }, "Hexagons", 57,
     [](int16_t u, int16_t v) { draw_hexagon(I(12 * u), I(14 * v), u); },
     [](int16_t u, int16_t v) { draw_hexagon(I(13 * u - u / 3), I(9 * v), u / 2); },
     [](int16_t u, int16_t v) { draw_hexagon(I(12 * u), I(7 * v), u / 4); },
     {"have", "6", "sides"}},
}};

}  // namespace

void different_shapes() {
    lesson_banner(5, "Shapes & Sizes", "Different Shapes");
    shapes_emblem();
    // Text is centred on both axes, so headings and captions centre on column.x.
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    const auto u = I(max_x / 14), v = I(max_y / 20);
    // unit_x and unit_y keep these values for the closing prompt.
    unit_x = u;
    unit_y = v;
    set_text_size(3);
    for (size_t i = 0; i < shape_columns.size(); ++i) {
        const ShapeColumn& column = shape_columns[i];
        const int16_t x = column.x(u);
        gfx::outtextxy(x, 4 * v, column.heading);
        pause(10 * pace);
        set_hue(column.hue);
        column.large(u, v);
        beep(880, 80);
        pause(5 * pace);
        column.middle(u, v);
        beep(1080, 80);
        pause(5 * pace);
        column.small(u, v);
        // The pen colour is restored before the captions so they are not drawn in the shape hue.
        use_pen_colour();
        beep(1260, 80);
        pause(5 * pace);
        gfx::outtextxy(x, 15 * v, column.captions[0]);
        gfx::outtextxy(x, 16 * v + v / 2, column.captions[1]);
        gfx::outtextxy(x, 18 * v, column.captions[2]);
        // There is no pause after the last column; the longer pause that follows takes its place.
        if (i + 1 < shape_columns.size()) pause(30 * pace);
    }
    pause(50 * pace);
    set_text_size(3);
    standard_grid();
    gfx::outtextxy(unit_x, 10 * unit_y - unit_y / 4, "(Press space-bar to continue.)");
    set_text_size(4);
    platform::getch(platform::any_key());
}

}  // namespace nb
