// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics.h"
#include "platform/kernel_fixture.h"
#include "support/scenario.h"
#include "toolkit/screen.h"

namespace {

using testing_support::lit_pixels;
using testing_support::program_screen;

// Each row sets up the named adapter's screen, sets the hue through the pen colour, plots with
// gfx::getcolor() and reads the pixel back. Hue 59 reads 11 on VGA but 1 on the CGA and Hercules
// screens, and hue 0 reads 1 on ega-mono.
TEST(Hues, EachScreenShowsThemItsOwnWay) {
    const struct {
        const char* adapter;
        int16_t hue;
        int shown;
    } rows[] = {{"vga", 59, 11}, {"cga", 59, 1}, {"hercules", 59, 1}, {"ega-mono", 0, 1}};
    for (const auto& r : rows) {
        program_screen(r.adapter);
        nb::use_pen_colour();
        nb::set_hue(r.hue);
        gfx::putpixel(1, 1, gfx::getcolor());
        EXPECT_EQ(gfx::getpixel(1, 1), r.shown) << r.adapter;
    }
}

TEST(Panels, SolidInTheHueOnColourScreensAndPatternedElsewhere) {
    program_screen("vga");
    nb::use_pen_colour();
    nb::draw_hued_panel(10, 10, 110, 90, gfx::CLOSE_DOT_FILL, 58);
    EXPECT_EQ(gfx::getpixel(12, 50), 10) << "the frame is solid light green";
    EXPECT_EQ(gfx::getpixel(10, 50), 15) << "outlined in the drawing colour";
    EXPECT_EQ(gfx::getpixel(50, 50), 0) << "the inside is blank";
    // Besides drawing, draw_hued_panel leaves pen_colour at 63 after hue 58 on VGA.
    EXPECT_EQ(nb::pen_colour, 63);

    program_screen("hercules");
    nb::use_pen_colour();
    nb::draw_hued_panel(10, 10, 110, 90, gfx::SLASH_FILL, 58);
    // Sums a 7 by 8 block of the frame (x 11 to 17, y 20 to 27). A total above 0 but below 56
    // means some pixels are lit and some are not, which tells a pattern apart from a solid frame
    // or a blank one.
    int on = 0;
    for (int x = 11; x <= 17; ++x)
        for (int y = 20; y < 28; ++y) on += gfx::getpixel(x, y);
    EXPECT_GT(on, 0);
    EXPECT_LT(on, 7 * 8) << "the frame shows its pattern";
}

TEST(Text, SizesBoldAndThickText) {
    program_screen("vga");
    nb::set_text_size(4);
    EXPECT_EQ(nb::text_size, 4);
    // height4 is read right after set_text_size(4), and builtin4 after a plain triplex size 4.
    // Comparing the two isolates what set_text_size adds on VGA.
    const int height4 = gfx::textheight("H");
    nb::draw_bold_text(100, 100, 0, "Bold");
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 4);
    const int builtin4 = gfx::textheight("H");
    // set_text_size runs again so the second bold draw starts like the first. The height is then
    // equal to builtin4, so draw_bold_text leaves the plain size 4 font selected rather than the
    // scaled one.
    nb::set_text_size(4);
    nb::draw_bold_text(100, 200, 8, "Bold");
    EXPECT_EQ(gfx::textheight("H"), builtin4) << "bold text leaves the font at its size 4";
    EXPECT_GT(height4, builtin4) << "VGA's vertical scale of 13/10 makes user text taller";
    nb::draw_thick_text(100, 300, 2, "Thick");
    // Read right after draw_thick_text with size 2, then compared with a plain triplex size 2.
    const int thick_height = gfx::textheight("H");
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 2);
    EXPECT_EQ(thick_height, gfx::textheight("H")) << "thick text keeps the size it was given";
}

// Reads the rectangle row by row, left to right, with both edges included. Two calls on the same
// bounds therefore compare element for element: 90 to 140 by 90 to 130 gives 51 * 41 = 2091
// values.
std::vector<int> pixels_of(int left, int top, int right, int bottom) {
    std::vector<int> out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) out.push_back(gfx::getpixel(x, y));
    return out;
}

TEST(Cells, InvertingACellTwiceRestoresIt) {
    program_screen("vga");
    // With unit_x at 40, a cell at x 95 covers 95 to 135, so x 136 must stay 0.
    nb::unit_x = 40, nb::unit_y = 30;
    gfx::setfillstyle(gfx::SOLID_FILL, 60);
    gfx::bar(100, 100, 110, 110);
    const auto before = pixels_of(90, 90, 140, 130);
    nb::invert_cell(95, 95);
    EXPECT_EQ(gfx::getpixel(95, 95), 15) << "black turns white";
    // The inversion maps colour c to 15 - c. Black 0 becomes 15, and the bar's pixels, expected to
    // read 12, become 3.
    EXPECT_EQ(gfx::getpixel(105, 105), 15 - 12) << "light red turns cyan";
    EXPECT_EQ(gfx::getpixel(136, 95), 0) << "the cell is unit_x + 1 pixels wide";
    nb::invert_cell(95, 95);
    // The whole region around the cell must match, so two inversions of the same cell change no
    // pixel inside or outside it.
    EXPECT_EQ(pixels_of(90, 90, 140, 130), before);
}

TEST(Banner, BandAndTitleHuesByPattern) {
    const struct {
        int16_t fill, band, title;
    } rows[] = {{10, 62, 61}, {9, 61, 60}, {8, 60, 59}, {6, 5, 5}, {5, 57, 59}};
    for (const auto& r : rows) {
        const auto events = testing_support::trace_of([&] {
            program_screen("vga");
            nb::lesson_banner(r.fill, "Topic", "Title");
        });
        EXPECT_EQ(gfx::getpixel(3, 20), r.band & 15) << "band of pattern " << r.fill;
        const auto title = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.text("s") == "Title"; });
        ASSERT_NE(title, events.end());
        EXPECT_EQ(title->number("colour"), r.title) << "title of pattern " << r.fill;
        // These unit sizes are the same for every pattern on VGA.
        EXPECT_EQ(nb::unit_x, 319);
        EXPECT_EQ(nb::unit_y, 47);
    }
}

TEST(Banner, TheSampleAndTheTopicWordStandInverted) {
    const auto events = testing_support::trace_of([&] {
        program_screen("vga");
        nb::lesson_banner(10, "Counting", "Number Patterns");
        nb::banner_sample("2, 4, 6, 8", 2);
    });
    // The two corner cells turn the band's blank inside white.
    const int left = 639 / 5 / 10, right = 4 * (639 / 5) - 639 / 5 / 10, top = 479 / 20 - 479 / 20 / 6;
    EXPECT_EQ(gfx::getpixel(left + 1, top + 1), 15);
    EXPECT_EQ(gfx::getpixel(right + 1, top + 1), 15);
    // (497, 45) is 25 rows below top, past the inverted cell, and stays black.
    EXPECT_EQ(gfx::getpixel(right + 1, top + 479 / 20 + 2), 0) << "below the cell";
    int words = 0;
    // Exactly 2 means the topic word and the sample were each drawn once as text.
    for (const auto& e : events) words += e.text("s") == "Counting" || e.text("s") == "2, 4, 6, 8";
    EXPECT_EQ(words, 2);
}

}  // namespace
