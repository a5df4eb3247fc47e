// SPDX-License-Identifier: GPL-3.0-or-later
// The shared drawing primitives.
#include "toolkit/screen.h"

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/program.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Records n as the current text size and picks the stroked font at user size, scaling each axis by
// n times the adapter's text scale over 40; with the scales 9 and 13 and n = 4, characters are
// drawn at 36/40 of their width and 52/40 of their height.
void user_text_size(int16_t n, int direction) {
    text_size = n;
    gfx::settextstyle(gfx::TRIPLEX_FONT, direction, gfx::USER_CHAR_SIZE);
    gfx::setusercharsize(n * text_scale_x, 40, n * text_scale_y, 40);
}

// The two hues lesson_banner uses: band for its panel and title for the title written over it.
struct BannerHues {
    int16_t band, title;
};

// Pattern 6 (fractions) is magenta throughout; otherwise the band takes the
// pattern plus 52 and the title one less, where dark grey turns light cyan.
BannerHues banner_hues(int16_t fill) {
    if (fill == 6) return {5, 5};
    // For fill 4 the band is 56 and the title 55; for fill 5 the title would be 56, so it becomes
    // 59 while the band stays 57.
    const auto title = static_cast<int16_t>(fill + 51);
    return {static_cast<int16_t>(fill + 52), title == 56 ? int16_t{59} : title};
}

// One row per supported driver; graphics_setup copies its fields into the shared values that
// screen.h declares.
struct AdapterValues {
    int driver;
    int16_t pen_colour;
    int16_t colour_mode;
    bool max_x_639;  // the screen is used 640 columns wide
    int16_t aspect_percent;
    int16_t text_scale_x;
    int16_t text_scale_y;
};

constexpr std::array<AdapterValues, 6> adapter_values = {{
    {gfx::CGA, 15, 2, false, 42, 9, 6},
    {gfx::EGA, 63, 1, true, 73, 9, 10},
    {gfx::EGAMONO, 63, 0, true, 79, 9, 10},
    {gfx::IBM8514, 63, 1, true, 100, 9, 13},
    {gfx::HERCMONO, 1, 0, false, 69, 10, 10},
    {gfx::VGA, 63, 1, true, 100, 9, 13},
}};

}  // namespace

// The linked drivers and the stroked font are registered before initgraph so detection can choose
// among them and text needs no font file; any failed registration ends the program with status 1.
void graphics_setup() {
    for (auto driver : {gfx::LinkedDriver::cga, gfx::LinkedDriver::hercules, gfx::LinkedDriver::ega_vga,
                        gfx::LinkedDriver::ibm8514})
        if (gfx::registerbgidriver(driver) < 0) platform::exit_program(1);
    if (gfx::registerbgifont(gfx::LinkedFont::triplex) < 0) platform::exit_program(1);
    // DETECT lets initgraph choose, and afterwards driver holds the detected driver, which selects
    // the adapter row below.
    int driver = gfx::DETECT, mode = 0;
    gfx::initgraph(driver, mode, "");
    if (const int result = gfx::graphresult(); result != gfx::grOk) {
        platform::diagnostic("graphics adapter error: " + gfx::grapherrormsg(result));
        console::print(" Graphics adapter error: " + gfx::grapherrormsg(result) + "\n");
        platform::exit_program(1);
    }
    // max_x is first read from the mode and then replaced by 639 for rows marked max_x_639, so
    // those adapters are laid out 640 columns wide whatever the mode reports.
    max_x = static_cast<int16_t>(gfx::getmaxx());
    max_y = static_cast<int16_t>(gfx::getmaxy());
    const AdapterValues* values = nullptr;
    for (const auto& v : adapter_values)
        if (v.driver == driver) values = &v;
    // A detected driver with no row in the table cannot be laid out, so the program ends here.
    if (values == nullptr) {
        console::print("Graphics system error: " + gfx::grapherrormsg(gfx::grOk) + "\n");
        console::print("or unsupported graphics adapter.\n");
        platform::exit_program(1);
    }
    pen_colour = values->pen_colour;
    colour_mode = values->colour_mode;
    if (values->max_x_639) max_x = 639;
    aspect_percent = values->aspect_percent;
    text_scale_x = values->text_scale_x;
    text_scale_y = values->text_scale_y;
    platform::host().trace("start", {{"adapter", std::string(gfx::selected_adapter())},
                                     {"max_x", int64_t{max_x}},
                                     {"max_y", int64_t{max_y}}});
}

// On a 639 by 479 screen this gives unit_x 319 and unit_y 47.
void standard_grid() {
    unit_x = static_cast<int16_t>(max_x / 2);
    unit_y = static_cast<int16_t>(max_y / 10);
}

void use_pen_colour() { gfx::setcolor(pen_colour); }

// When colour_mode is 0 the call changes nothing, so the next drawing stays in the current colour,
// normally the pen.
void set_hue(int16_t hue) {
    if (colour_mode > 0) gfx::setcolor(hue);
}

// The outer bar is filled with the pattern in the pen colour and outlined; the inner bar, 8 in
// from the left, 6 from the top, 10 from the right and 8 from the bottom, is filled with the
// background, leaving a patterned frame around an outlined blank box.
void draw_panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill) {
    gfx::setfillstyle(fill, pen_colour);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    gfx::bar3d(x1, y1, x2, y2, 0, 1);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    gfx::setfillstyle(gfx::EMPTY_FILL, pen_colour);
    gfx::bar3d(x1 + 8, y1 + 6, x2 - 10, y2 - 8, 0, 1);
}

void draw_hued_panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t hue) {
    // Only a colour screen takes the hue: the pen is swapped for the hue so draw_panel's fills and
    // outlines use it with a solid fill, then restored; other modes draw the patterned panel in
    // the pen and ignore hue.
    if (colour_mode != 1) return draw_panel(x1, y1, x2, y2, fill);
    const int16_t pen = pen_colour;
    pen_colour = hue;
    draw_panel(x1, y1, x2, y2, gfx::SOLID_FILL);
    pen_colour = pen;
}

void offer_panel(int16_t fill, int16_t hue) {
    standard_grid();
    // With unit_x 319 the panel runs from x 106 to 531, and from 3 to 8 grid rows down.
    const int16_t u = unit_x, v = unit_y;
    draw_hued_panel(static_cast<int16_t>(u / 3), static_cast<int16_t>(3 * v), static_cast<int16_t>(u + 2 * (u / 3)),
                    static_cast<int16_t>(8 * v), fill, hue);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
}

// Erasing only works when the text style and justification are the same as when the text was
// drawn.
void erase_text(int16_t x, int16_t y, std::string_view text) {
    gfx::setcolor(0);
    gfx::outtextxy(x, y, text);
    use_pen_colour();
}

void clear_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    gfx::bar(x1, y1, x2, y2);
    use_pen_colour();
}

void set_text_size(int16_t n) { user_text_size(n, gfx::HORIZ_DIR); }

void set_text_size_vertical(int16_t n) { user_text_size(n, gfx::VERT_DIR); }

// Seven copies, up to 2 pixels left and 2 down, thicken the strokes; size 0 keeps the user scaling
// set by set_text_size. The style is left at built-in size 4, not at size.
void draw_bold_text(int16_t x, int16_t y, int16_t size, std::string_view text) {
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, size);
    static constexpr int offsets[7][2] = {{0, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}, {-2, 1}, {-2, 2}};
    for (const auto& [dx, dy] : offsets) gfx::outtextxy(x + dx, y + dy, text);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 4);
}

// A 2 by 2 block of copies; unlike draw_bold_text the style stays at the given size.
void draw_thick_text(int16_t x, int16_t y, int16_t size, std::string_view text) {
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, size);
    static constexpr int offsets[4][2] = {{0, 0}, {-1, 0}, {0, 1}, {-1, 1}};
    for (const auto& [dx, dy] : offsets) gfx::outtextxy(x + dx, y + dy, text);
}

// The cell is unit_x by unit_y from the current units, so callers set the units first; putting the
// copy back with NOT_PUT inverts each pixel, and inverting the same cell twice restores it.
void invert_cell(int16_t x, int16_t y) {
    const int right = x + unit_x, bottom = y + unit_y;
    std::vector<unsigned char> image(gfx::imagesize(x, y, right, bottom));
    gfx::getimage(x, y, right, bottom, image.data());
    gfx::putimage(x, y, image.data(), gfx::NOT_PUT);
}

// For length 80 the tip is at x + 80 and the barbs run back to x + 60, 10 pixels above and below.
// The line style is left thick.
void draw_arrow(int16_t x, int16_t y, int16_t length) {
    set_hue(60);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    const int tip_x = x + length;
    gfx::line(x, y, tip_x, y);
    gfx::line(tip_x, y, tip_x - length / 4, y - length / 8);
    gfx::line(tip_x, y, tip_x - length / 4, y + length / 8);
    use_pen_colour();
}

// The band is the whole width and 1.5 grid rows high. Each later step sets its own units, and the
// function ends on the standard grid at size 4.
void lesson_banner(int16_t fill, std::string_view topic, std::string_view title) {
    gfx::clearviewport();
    standard_grid();
    set_text_size(4);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    const BannerHues hues = banner_hues(fill);
    draw_hued_panel(1, 1, static_cast<int16_t>(max_x - 1), static_cast<int16_t>(unit_y + unit_y / 2), fill, hues.band);
    set_hue(hues.title);
    gfx::outtextxy(unit_x, unit_y, title);
    use_pen_colour();
    set_text_size(2);
    // At 639 by 479 these units are 79 by 19, so the topic sits centred on x 79 with its baseline
    // at y 38.
    unit_x = static_cast<int16_t>(max_x / 8);
    unit_y = static_cast<int16_t>(max_y / 24);
    gfx::outtextxy(unit_x, 2 * unit_y, topic);
    // Here the units become 127 by 23, so the inverted cell starts at (12, 20) near the left end
    // of the band.
    unit_x = static_cast<int16_t>(max_x / 5);
    unit_y = static_cast<int16_t>(max_y / 20);
    invert_cell(static_cast<int16_t>(unit_x / 10), static_cast<int16_t>(unit_y - unit_y / 6));
    standard_grid();
    set_text_size(4);
}

void banner_sample(std::string_view text, int16_t n) {
    // The sample goes near the right end, at 6 and a fifth columns of max_x/7; the inverted cell
    // starts at 4 * unit_x - unit_x / 10, 496 on a 639-wide screen, mirroring the one
    // lesson_banner inverts at the left.
    unit_x = static_cast<int16_t>(max_x / 7);
    unit_y = static_cast<int16_t>(max_y / 28);
    set_text_size(n);
    gfx::outtextxy(6 * unit_x + unit_x / 5, 2 * unit_y + unit_y / 2, text);
    unit_x = static_cast<int16_t>(max_x / 5);
    unit_y = static_cast<int16_t>(max_y / 20);
    invert_cell(static_cast<int16_t>(4 * unit_x - unit_x / 10), static_cast<int16_t>(unit_y - unit_y / 6));
    standard_grid();
    set_text_size(4);
}

void pencil_notice() {
    // The units are taken as they stand, so the text centred on u lands in the middle only on the
    // standard grid.
    const int16_t u = unit_x, v = unit_y;
    gfx::cleardevice();
    draw_hued_panel(static_cast<int16_t>(u / 3), static_cast<int16_t>(2 * v), static_cast<int16_t>(2 * (u / 3) + u),
                    static_cast<int16_t>(8 * v), 6, 63);
    chirp(440, 40);
    draw_hued_panel(static_cast<int16_t>(u / 2), static_cast<int16_t>(3 * v), static_cast<int16_t>(u / 2 + u),
                    static_cast<int16_t>(7 * v), 4, 57);
    chirp(880, 40);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(4);
    set_hue(63);
    gfx::outtextxy(u, 4 * v - v / 4, "Pencil and Paper");
    gfx::outtextxy(u, 5 * v - v / 4, "will help you");
    gfx::outtextxy(u, 6 * v - v / 4, "do these problems");
    use_pen_colour();
    // Forty paces, four seconds at the default pace; the screen is then cleared and left-justified
    // text is left in force.
    pause(40 * pace);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
    gfx::cleardevice();
}

}  // namespace nb
