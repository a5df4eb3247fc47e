// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes drawn true to the screen's pixel proportions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lessons/shapes/shape_drawing.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "toolkit/screen.h"

namespace {

using testing_support::program_screen;
using testing_support::trace_of;

// Starts inverted, with left and top huge and right and bottom at -1, so the first lit pixel sets
// all four through min and max; with nothing lit, width and height come out negative.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    // Counts are inclusive of both edges: a line from x 50 to x 200 is 151 wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The lit pixels' bounding box.
Box lit_box() {
    Box b;
    // Scans every pixel, up to and including getmaxx and getmaxy.
    for (int y = 0; y <= gfx::getmaxy(); ++y)
        for (int x = 0; x <= gfx::getmaxx(); ++x)
            if (gfx::getpixel(x, y) != 0) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Draws on a cleared screen of this adapter with one-pixel lines.
template <typename Draw>
Box drawn_box(const std::string& adapter, Draw draw) {
    Box box;
    trace_of([&] {
        program_screen(adapter);
        // A non-zero colour with one-pixel solid lines, so the lit box is exactly the shape's
        // outline.
        gfx::setcolor(15);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        draw();
        box = lit_box();
    });
    return box;
}

// The window shows every adapter's screen at 4:3.
TEST(ShapeDrawing, SquaresLookSquareOnEveryAdapter) {
    for (const std::string adapter : {"vga", "ega", "ega-mono", "cga", "hercules", "ibm8514"}) {
        SCOPED_TRACE(adapter);
        int max_x = 0, max_y = 0;
        const Box box = drawn_box(adapter, [&] {
            max_x = gfx::getmaxx(), max_y = gfx::getmaxy();
            nb::draw_square(50, 20, 150);
        });
        // The side of 150 is a move of 150 pixels, so 151 columns are lit whatever the adapter.
        EXPECT_EQ(box.width(), 151);
        // Each extent is scaled to the 4:3 window: on a 640 by 480 screen, 151 * 4 / 640 = 0.94
        // wide, and a square must also be about 0.94 high, or 151 rows.
        const double shown_width = box.width() * 4.0 / (max_x + 1), shown_height = box.height() * 3.0 / (max_y + 1);
        EXPECT_NEAR(shown_height / shown_width, 1.0, 0.02);
    }
}

// A 16-bit product of height and 100 would wrap past 327 pixels.
TEST(ShapeDrawing, TallRectanglesKeepTheirHeight) {
    // Height 400 times 100 is 40000, past a 16-bit 32767.
    const Box box = drawn_box("vga", [] { nb::draw_rectangle(10, 10, 73, 400); });
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.height(), 401);
}

TEST(ShapeDrawing, TrianglesRiseByTheAdaptersPercentOfTheirSide) {
    const Box vga = drawn_box("vga", [] { nb::draw_triangle(100, 300, 100); });
    EXPECT_EQ(vga.bottom, 300) << "the base on the starting row";
    // The rise is 100 rows, lit over 101 rows.
    EXPECT_EQ(vga.height(), 101);
    const Box cga = drawn_box("cga", [] { nb::draw_triangle(100, 150, 100); });
    // On CGA the same side rises only 42 rows.
    EXPECT_EQ(cga.height(), 43);
}

TEST(ShapeDrawing, PentagonsAndHexagonsCloseUpToTheTruncatedMoves) {
    for (const std::string adapter : {"vga", "cga", "hercules"})
        for (double side : {12.0, 45.0, 84.0}) {
            SCOPED_TRACE(adapter + " side " + std::to_string(side));
            trace_of([&] {
                program_screen(adapter);
                nb::draw_pentagon(200, 150, side);
                // Each of the five moves is truncated, so the pen may stop up to 4 pixels (x plus
                // y) from its start.
                EXPECT_LE(std::abs(gfx::getx() - 200) + std::abs(gfx::gety() - 150), 4);
                nb::draw_hexagon(400, 150, side);
                EXPECT_EQ(gfx::getx(), 400) << "the hexagon's moves cancel in pairs";
                EXPECT_LE(std::abs(gfx::gety() - 150), 1);
            });
        }
}

// The columns lit on the row of the ticks' tops: the start mark, then each
// division's tick, the last one under the end mark.
TEST(ShapeDrawing, SideMarksHaveOneTickADivision) {
    const struct {
        int16_t a, n;
        std::set<int> columns;
    } rows[] = {{100, 1, {100, 200}}, {100, 3, {100, 133, 166, 199}}, {90, 6, {100, 115, 130, 145, 160, 175, 190}}};
    for (const auto& r : rows) {
        trace_of([&] {
            program_screen();
            // The ticks are read on row 195, the row of their tops.
            gfx::moveto(100, 200);
            nb::mark_side_horizontal(r.a, r.n);
            EXPECT_EQ(gfx::getx(), *r.columns.rbegin()) << "ends at the last division";
            EXPECT_EQ(gfx::gety(), 200);
            std::set<int> lit;
            for (int x = 0; x <= gfx::getmaxx(); ++x)
                if (gfx::getpixel(x, 195) != 0) lit.insert(x);
            EXPECT_EQ(lit, r.columns) << r.n;
        });
    }
}

}  // namespace
