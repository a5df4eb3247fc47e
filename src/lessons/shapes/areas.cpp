// SPDX-License-Identifier: GPL-3.0-or-later
// The area demonstration.
#include "lessons/shapes/areas.h"

#include <string>

#include "lessons/shapes/shape_drawing.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Narrows a computed int to the int16_t the drawing helpers take.
int16_t I(int value) { return static_cast<int16_t>(value); }

}  // namespace

void area_lesson(int16_t a, int16_t b) {
    lesson_banner(5, "Shapes & Sizes", "Area");
    shapes_emblem();
    set_text_size(3);
    // v = max_y/20 and u = max_x/14 are also stored in unit_y and unit_x.
    const auto v = I(max_y / 20);
    unit_y = v;
    gfx::outtextxy(max_x / 2, 4 * v + v / 4, "AREA means how many square units inside a shape.");
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    const auto u = I(max_x / 14);
    unit_x = u;
    // H is the drawn height of b units. It places the width label below the rectangle and centres
    // the height label beside it.
    const int16_t H = aspect_height(I(b * u));
    measured_rectangle(u, I(5 * v), a, b, u, v);
    draw_unit_grid(u, I(5 * v), I(a * u), I(b * u), a, b);

    gfx::outtextxy(a * u / 2 + u, 7 * v + H + v / 2, "side = " + std::to_string(a) + " units");
    set_text_size_vertical(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::outtextxy(u / 5, H / 2 + 5 * v, std::to_string(b) + " units");
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(3);

    pause(30 * pace);
    set_text_size(4);
    // The area is a × b, so 3 by 4 shows 12.
    gfx::outtextxy(11 * u, 12 * v, "Area = " + std::to_string(a * b));
    gfx::outtextxy(11 * u, 14 * v, "square units");
    pause(20 * pace);
    set_text_size(3);
    gfx::outtextxy(9 * u, 20 * v, "(press space-bar to continue)");
    // The standard grid is drawn before waiting for the key.
    standard_grid();
    platform::getch(platform::any_key());
}

}  // namespace nb
