// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen.
#include "toolkit/title_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// The signs scattered with the digits, one picked at random in each round.
constexpr std::array<std::string_view, 10> title_signs = {"+", "-", "X", "/", "?", ".", "=", "A", "B", "C"};
// The maker's notice, in the light bar under the logo.
constexpr std::array<std::string_view, 2> maker_notice = {"Numbrook 3+4 v" NUMBROOK_VERSION, "Free software"};

using platform::random_mod;

// On a colour screen the hue; elsewhere the pen colour.
int16_t fill_hue(int16_t hue) { return colour_mode == 1 ? hue : pen_colour; }

void solid_fill(int16_t colour) { gfx::setfillstyle(gfx::SOLID_FILL, colour); }

// The light bar behind the logo and the logo standing dark in it.
void logo_bar() {
    // Filled with whatever fill style is set, which callers make solid in the pen. At 639 by 479
    // the bar covers x 51 to 216 and y 15 to 134, and the logo is drawn over it in colour 0.
    const int u = max_x / 10, v = max_y / 10;
    gfx::bar(u - u / 5, v / 3, 3 * u + u / 3 + u / 10, 3 * v - v / 6);
    draw_maker_logo(0);
}

void scatter_digits_and_signs() {
    // Seeding from the clock makes each start scatter differently.
    platform::seed_random_from_clock();
    for (int i = 0; i < 5; ++i) {
        // Five rounds, each a beep 40 Hz higher, a random digit, then a random sign, with a pause
        // after each.
        beep(static_cast<int16_t>(330 + 40 * i), 40);
        auto size = static_cast<int16_t>(random_mod(3) + 8);
        auto x = static_cast<int16_t>(random_mod(max_x - max_x / 5) + max_x / 10);
        auto y = static_cast<int16_t>(random_mod(max_y - max_y / 4) + max_y / 5);
        set_hue(static_cast<int16_t>(random_mod(6) + 57));
        draw_bold_text(x, y, size, std::to_string(random_mod(10)));
        pause(pace);
        size = static_cast<int16_t>(random_mod(4) + 7);
        x = static_cast<int16_t>(random_mod(max_x - max_x / 5) + max_x / 10);
        y = static_cast<int16_t>(random_mod(max_y - max_y / 4) + max_y / 10);
        set_hue(static_cast<int16_t>(random_mod(6) + 57));
        draw_bold_text(x, y, size, title_signs[random_mod(10)]);
        pause(pace);
        solid_fill(pen_colour);
        // The bar comes last, so on the final round it covers whatever fell on it and the logo
        // stands clear.
        if (i == 4) logo_bar();
    }
}

// Four rounds of a pie slice, a disc and a bar, each with a pause; the logo bar is drawn again
// after every round so it stays on top.
void scatter_shapes() {
    const int u = max_x / 10, v = max_y / 10;
    for (int i = 0; i < 4; ++i) {
        beep(static_cast<int16_t>(330 + 20 * i), 40);
        int x = random_mod(max_x - max_x / 3) + max_x / 4;
        int y = random_mod(max_y - max_y / 3) + max_y / 10;
        solid_fill(colour_mode == 1 ? static_cast<int16_t>(random_mod(7) + 56) : pen_colour);
        const int radius = random_mod(u);
        const int end = random_mod(360);
        gfx::pieslice(x, y, random_mod(30), end, radius);
        pause(pace);
        x = random_mod(max_x - max_x / 3) + max_x / 10;
        y = random_mod(max_y - max_y / 3) + max_y / 10;
        solid_fill(colour_mode == 1 ? static_cast<int16_t>(random_mod(6) + 57) : pen_colour);
        gfx::pieslice(x, y, 0, 360, random_mod(u));
        pause(pace);
        const int x0 = random_mod(3 * u) + 3 * u, y0 = random_mod(3 * v) + 2 * v;
        solid_fill(colour_mode == 1 ? static_cast<int16_t>(random_mod(6) + 57) : pen_colour);
        const int width = random_mod(3 * u);
        gfx::bar(x0, y0, x0 + width, y0 + random_mod(3 * v));
        pause(pace);
        solid_fill(pen_colour);
        use_pen_colour();
        logo_bar();
    }
}

void maker_notice_lines() {
    const int u = max_x / 10, v = max_y / 10;
    const int bar_bottom = 3 * v - v / 6;
    gfx::setcolor(0);
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    // The midpoint of the logo bar's left and right edges, 133 on a 639-wide screen, so the notice
    // lines up under the logo; its baselines sit 11 and 2 pixels above the bar's bottom.
    const int centre = (u - u / 5 + 3 * u + u / 3 + u / 10) / 2;
    gfx::outtextxy(centre, bar_bottom - 11, maker_notice[0]);
    gfx::outtextxy(centre, bar_bottom - 2, maker_notice[1]);
    use_pen_colour();
}

void title_panel() {
    // Units of max_x/14; at 639 by 479 they are 45 by 47.
    const int u = max_x / 14, v = max_y / 10;
    solid_fill(fill_hue(59));
    gfx::bar(u, 3 * v, 13 * u, 7 * v);
    set_hue(62);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    gfx::rectangle(u, 3 * v, 13 * u, 7 * v);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    use_pen_colour();
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    gfx::bar(6 * u, 4 * v, 8 * u, 6 * v);
    // Each background-filled bar is larger than the last; the twelfth spans x 60 to 570 and y 155
    // to 315 at 639 by 479, opening a dark window inside the coloured panel.
    for (int i = 0; i < 12; ++i) gfx::bar(5 * u - i * (u / 3), 4 * v - i * (v / 12), 9 * u + i * (u / 3), 6 * v + i * (v / 12));
    set_text_size(7);
    const auto arrow_y = static_cast<int16_t>(5 * v - v / 2);
    // The left arrowhead widens to the right and the right one to the left, so both widen towards
    // the title between them.
    dot_arrowhead(1, static_cast<int16_t>(2 * u), arrow_y, fill_hue(61));
    dot_arrowhead(0, static_cast<int16_t>(12 * u - u / 5), arrow_y, fill_hue(61));
    set_hue(61);
    draw_bold_text(static_cast<int16_t>(7 * u), static_cast<int16_t>(5 * v), 0, "Numbrook 3+4");
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
    gfx::outtextxy(7 * u, 6 * v + v / 6, "Version 1.2");
    // A group's pupils see at once whose records these are.
    if (!group_name.empty()) {
        // How many characters as wide as "M" fit in 10 units, less 6 for "Group "; with u 45 and
        // an 8-pixel "M", 56 fit and a name keeps 50.
        const size_t fits = static_cast<size_t>(10 * u / gfx::textwidth("M")) - 6;
        gfx::outtextxy(7 * u, 6 * v + v / 6 + gfx::textheight("M") + 1, "Group " + group_name.substr(0, fits));
    }
    use_pen_colour();
    // The tune plays only once the panel is complete.
    play_tune(title_tune);
}

}  // namespace

void draw_maker_logo(int16_t colour) {
    unit_x = static_cast<int16_t>(max_x / 10);
    unit_y = static_cast<int16_t>(max_y / 10);
    const int u = unit_x, v = unit_y;
    // The same midpoint logo_bar uses, so the name and the brook sit centred on that bar.
    const int centre = (u - u / 5 + 3 * u + u / 3 + u / 10) / 2;
    gfx::setcolor(colour);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    draw_bold_text(static_cast<int16_t>(centre), static_cast<int16_t>(v + v / 2), 0, "Numbrook");
    // A brook under the name: two wavy lines, as wide as the name.
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    // The amplitude is at least one pixel; points every 3 pixels on sin(0.15 x) give waves about
    // 42 pixels long, and the second line lies v/8 + 2 below the first.
    const int half_width = u + u / 4, amplitude = std::max(v / 16, 1);
    for (int line = 0; line < 2; ++line) {
        const int y = v + v / 2 + v / 6 + line * (v / 8 + 2);
        gfx::moveto(centre - half_width, y);
        for (int x = -half_width; x <= half_width; x += 3)
            gfx::lineto(centre + x, y + static_cast<int>(std::lround(amplitude * std::sin(x * 0.15))));
    }
}

void dot_arrowhead(int16_t direction, int16_t x, int16_t y, int16_t colour) {
    // Each dot is 2 by 2 pixels and the columns stand 3 pixels apart, so column 7 lies 21 pixels
    // from the apex and spans y - 21 to y + 21.
    const int step = direction == 1 ? 3 : -3;
    auto dot = [&](int dx, int dy) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) gfx::putpixel(dx + i, dy + j, colour);
    };
    dot(x, y);
    for (int k = 1; k <= 7; ++k) {
        // Column k holds k + 1 dots 6 pixels apart, centred on y.
        for (int d = 0; d <= k; ++d) dot(x + k * step, y - 3 * k + 6 * d);
    }
}

void title_screen() {
    // The logo bar is drawn during the scattering, and it has to be in place before the notice
    // lines, which are written dark on it.
    gfx::cleardevice();
    draw_maker_logo(fill_hue(58));
    pause(2 * pace);
    scatter_digits_and_signs();
    scatter_shapes();
    maker_notice_lines();
    title_panel();
}

}  // namespace nb
