// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/kernel_fixture.h"

namespace {

using testing_support::KernelTest;
using testing_support::lit_pixels;
using testing_support::open_screen;

// The box starts inverted, with left and top past any screen and right and bottom at -1, so the
// first lit pixel sets all four edges; on a blank screen it stays inverted and right is still -1.
struct Box {
    int left = 100000, top = 100000, right = -1, bottom = -1;
};

// Reads every pixel with getpixel and widens the box by each nonzero one, so the result is the ink
// of everything drawn since the last cleardevice, in any colour.
Box lit_box() {
    Box b;
    for (int y = 0; y <= gfx::getmaxy(); ++y)
        for (int x = 0; x <= gfx::getmaxx(); ++x)
            if (gfx::getpixel(x, y)) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Sets the stroked font at USER_CHAR_SIZE with both ratios over 40; for example, n = 3 with
// scale_x = 9 draws at 27/40 of the font's user width.
void user_size(int n, int scale_x, int scale_y) {
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, gfx::USER_CHAR_SIZE);
    gfx::setusercharsize(n * scale_x, 40, n * scale_y, 40);
}

// "HEH" has no descender: its box is the text's width and capital height.
TEST_F(KernelTest, SixJustificationsPlaceTheTextAroundThePoint) {
    // Every row draws at this one point, and its expected edges are offsets from it by the
    // measured width and height.
    const int x = 320, y = 240;
    struct Row {
        int horiz, vert;
        int expect_left, expect_right, expect_top, expect_bottom;  // -1: not checked
    };
    // Measured once at size 4, before the loop; each row draws "HEH" at this same style, so w and
    // h hold for all six rows.
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 4);
    const int w = gfx::textwidth("HEH"), h = gfx::textheight("HEH");
    // An expected edge of -1 is skipped. For example, LEFT_TEXT with BOTTOM_TEXT checks only left
    // = 320 and bottom = 240, while CENTER_TEXT with CENTER_TEXT checks all four edges at 320 ±
    // w/2 and 240 ± h/2.
    const Row rows[] = {
        {gfx::LEFT_TEXT, gfx::BOTTOM_TEXT, x, -1, -1, y},
        {gfx::CENTER_TEXT, gfx::BOTTOM_TEXT, x - w / 2, x + w / 2, -1, y},
        {gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT, -1, x, -1, y},
        {gfx::LEFT_TEXT, gfx::TOP_TEXT, x, -1, y, -1},
        {gfx::CENTER_TEXT, gfx::CENTER_TEXT, x - w / 2, x + w / 2, y - h / 2, y + h / 2},
        {gfx::RIGHT_TEXT, gfx::TOP_TEXT, -1, x, y, -1},
    };
    for (const auto& r : rows) {
        // The screen is cleared before each row so that lit_box sees only this row's text.
        gfx::cleardevice();
        gfx::settextjustify(r.horiz, r.vert);
        gfx::outtextxy(x, y, "HEH");
        const Box b = lit_box();
        SCOPED_TRACE("justify " + std::to_string(r.horiz) + "," + std::to_string(r.vert));
        // Glyphs keep a little side bearing, so the ink sits up to a few pixels inside.
        const auto near = [](int actual, int expected, int slack) { return expected < 0 || std::abs(actual - expected) <= slack; };
        // Horizontal edges get 4 pixels of slack for side bearings; vertical edges get only 1,
        // because these capitals fill the text height exactly.
        EXPECT_TRUE(near(b.left, r.expect_left, 4)) << b.left;
        EXPECT_TRUE(near(b.right, r.expect_right, 4)) << b.right;
        EXPECT_TRUE(near(b.top, r.expect_top, 1)) << b.top;
        EXPECT_TRUE(near(b.bottom, r.expect_bottom, 1)) << b.bottom;
    }
}

TEST_F(KernelTest, StrokedFontScalesWithBuiltInAndUserSizes) {
    // The size-4 width is the reference: size 8 must come to twice it and size 2 to half, each
    // within one pixel of rounding.
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 4);
    const int w4 = gfx::textwidth("Numbrook");
    EXPECT_EQ(gfx::textheight("H"), 18) << "capitals are 21 units of 0.86 pixel";
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 8);
    EXPECT_NEAR(gfx::textwidth("Numbrook"), 2 * w4, 1);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, gfx::USER_CHAR_SIZE);
    // A user ratio of 1 across and 2 down must give the size-4 width exactly and twice the size-4
    // capital height, 18 to 36.
    gfx::setusercharsize(1, 1, 2, 1);
    EXPECT_EQ(gfx::textwidth("Numbrook"), w4);
    EXPECT_EQ(gfx::textheight("H"), 36);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 2);
    EXPECT_NEAR(gfx::textwidth("Numbrook"), w4 / 2, 1);
}

// The longest bottom-line text must fit its box on every screen, at the
// text size the lessons use.
TEST(TextCalibration, BottomPromptFitsItsBoxOnEveryAdapter) {
    // Each row pairs an adapter with the user scale that the lessons use on it and its rightmost
    // column; Hercules is the one screen 720 pixels wide.
    const struct {
        const char* adapter;
        int scale_x, scale_y, max_x;
    } rows[] = {{"vga", 9, 13, 639}, {"ega", 9, 10, 639}, {"cga", 9, 6, 639}, {"hercules", 10, 10, 719},
                {"ibm8514", 9, 13, 639}};
    const std::string prompt = "Press space-bar to continue, Esc to exit, F1 for Info";
    for (const auto& r : rows) {
        // This test reopens the screen for each adapter, which is why it uses TEST and not the
        // VGA-only fixture; getmaxy then changes from row to row.
        open_screen(r.adapter);
        user_size(3, r.scale_x, r.scale_y);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
        const int max_y = gfx::getmaxy();
        // The box bounds come from integer division: on a 639 screen, 639/30 = 21, so the box runs
        // from 21 to 609.
        const int box_left = r.max_x / 30, box_right = 29 * (r.max_x / 30);
        const int box_top = 9 * (max_y / 10) + max_y / 50, box_bottom = max_y - max_y / 50;
        EXPECT_LT(gfx::textwidth(prompt), box_right - box_left) << r.adapter;
        gfx::outtextxy(r.max_x / 2, max_y - max_y / 14, prompt);
        const Box b = lit_box();
        EXPECT_GT(b.left, box_left) << r.adapter;
        EXPECT_LT(b.right, box_right) << r.adapter;
        EXPECT_GT(b.top, box_top) << r.adapter;
        // The bottom edge may run 5 pixels past the box, which leaves room for descenders only.
        EXPECT_LT(b.bottom, box_bottom + 6) << r.adapter << ": only descenders may reach the frame";
    }
}

// Every glyph of both fonts keeps its ink inside its own advance (its last
// column may be the next glyph's first, which is never ink), so that no
// glyph is drawn over the next one; the stroked J once had no width.
TEST_F(KernelTest, EveryGlyphKeepsItsInkWithinItsAdvance) {
    // Codes start at 33, after space and the control codes. The stroked font stops at 126 and is
    // tried at two sizes; the bitmap font runs to 255.
    const struct {
        int font, size;
        int last;  // the last character code the font draws
    } fonts[] = {{gfx::TRIPLEX_FONT, 4, 126}, {gfx::TRIPLEX_FONT, 1, 126}, {gfx::DEFAULT_FONT, 1, 255}};
    for (const auto& f : fonts) {
        gfx::settextstyle(f.font, gfx::HORIZ_DIR, f.size);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        for (int code = 33; code <= f.last; ++code) {
            const std::string glyph(1, static_cast<char>(code));
            constexpr int x0 = 200, y0 = 200;
            gfx::cleardevice();
            gfx::setcolor(15);
            gfx::outtextxy(x0, y0, glyph);
            // ink_right starts at -1, so a glyph that draws nothing is skipped below rather than
            // failing the left check.
            int ink_left = gfx::getmaxx(), ink_right = -1;
            for (int y = 0; y <= gfx::getmaxy(); ++y)
                for (int x = 0; x <= gfx::getmaxx(); ++x)
                    if (gfx::getpixel(x, y) != 0) ink_left = std::min(ink_left, x), ink_right = std::max(ink_right, x);
            if (ink_right < 0) continue;  // a blank glyph
            EXPECT_GE(ink_left, x0) << "font " << f.font << " size " << f.size << " code " << code;
            // The ink may reach exactly origin plus advance, the column shared with the next
            // glyph.
            EXPECT_LE(ink_right, x0 + gfx::textwidth(glyph)) << "font " << f.font << " size " << f.size << " code " << code << " ink to " << ink_right - x0 << " advance " << gfx::textwidth(glyph);
        }
    }
}

TEST_F(KernelTest, VerticalTextRunsUpwards) {
    // In VERT_DIR the text's width runs up the screen from the point, so the box must be taller
    // than it is wide and must end at x = 300.
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::VERT_DIR, 4);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    const int w = gfx::textwidth("Side");
    gfx::outtextxy(300, 300, "Side");
    const Box b = lit_box();
    EXPECT_NEAR(b.bottom, 300, 4);
    EXPECT_NEAR(b.top, 300 - w, 4);
    EXPECT_LE(b.right, 300) << "the glyphs' tops face left";
    EXPECT_GT(b.bottom - b.top, b.right - b.left);
}

TEST_F(KernelTest, BitmapFontCellsAreEightByEight) {
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
    // The bitmap font uses 8-by-8 cells: 7 characters × 8 = 56 wide and 8 high, and at size 2 each
    // cell doubles, giving 112.
    EXPECT_EQ(gfx::textwidth("Level 3"), 56);
    EXPECT_EQ(gfx::textheight("Level 3"), 8);
    gfx::setcolor(15);
    gfx::outtextxy(16, 24, "Level 3");
    const Box b = lit_box();
    EXPECT_GE(b.left, 16);
    EXPECT_GE(b.top, 24);
    EXPECT_LT(b.right, 16 + 56);
    EXPECT_LT(b.bottom, 24 + 8);
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 2);
    EXPECT_EQ(gfx::textwidth("Level 3"), 112);
    // With right and bottom justification at (200, 100), "WW" at size 2 is 32 wide, so its ink
    // must lie within columns 168 to 199 and on or above row 100.
    gfx::settextjustify(gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT);
    gfx::cleardevice();
    gfx::outtextxy(200, 100, "WW");
    EXPECT_LE(lit_box().right, 199);
    EXPECT_GE(lit_box().left, 200 - 32);
    EXPECT_LE(lit_box().bottom, 100);
}

// Text is centred on two opposite corners and run vertically from near the origin, so much of it
// falls off screen.
TEST_F(KernelTest, TextCrossingTheEdgesIsClipped) {
    gfx::setcolor(15);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 10);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::outtextxy(0, 0, "Wide words at the corner");
    gfx::outtextxy(639, 479, "Wide words at the corner");
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::VERT_DIR, 4);
    gfx::outtextxy(2, 2, "edge");
    // The only check is that drawing past every edge returns and still leaves some ink on screen.
    EXPECT_GT(lit_pixels(), 0);
}

}  // namespace
