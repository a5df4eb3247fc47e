// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "platform/graphics.h"
#include "platform/kernel_fixture.h"

namespace {

using testing_support::KernelTest;
using testing_support::lit_pixels;
using testing_support::open_screen;

// One expected detection result: the name given to select_adapter, the driver number that DETECT
// must turn into, and the highest x, y and colour number of that driver's default mode.
struct AdapterRow {
    const char* name;
    int driver, max_x, max_y, max_colour;
};

TEST(Adapters, DetectionGivesEachAdapterItsDriverAndResolution) {
    const AdapterRow rows[] = {
        {"vga", gfx::VGA, 639, 479, 15},      {"ega", gfx::EGA, 639, 349, 15},
        {"ega-mono", gfx::EGAMONO, 639, 349, 1}, {"cga", gfx::CGA, 639, 199, 1},
        {"hercules", gfx::HERCMONO, 719, 347, 1}, {"ibm8514", gfx::IBM8514, 1023, 767, 255},
        {"pcjr", gfx::MCGA, 639, 479, 1},
    };
    // Each row is its own detection from scratch, so a row passes or fails on its own, and
    // SCOPED_TRACE names the adapter in any failure inside the loop.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gfx::select_adapter(row.name);
        // initgraph takes driver and mode by reference; starting from DETECT, it writes the chosen
        // driver number back into driver, which the row then checks.
        int driver = gfx::DETECT, mode = 0;
        gfx::registerbgidriver(gfx::LinkedDriver::cga);
        gfx::registerbgidriver(gfx::LinkedDriver::hercules);
        gfx::registerbgidriver(gfx::LinkedDriver::ega_vga);
        gfx::registerbgidriver(gfx::LinkedDriver::ibm8514);
        gfx::initgraph(driver, mode, "");
        EXPECT_EQ(gfx::graphresult(), gfx::grOk);
        EXPECT_EQ(driver, row.driver);
        EXPECT_EQ(gfx::getmaxx(), row.max_x);
        EXPECT_EQ(gfx::getmaxy(), row.max_y);
        EXPECT_EQ(gfx::getmaxcolor(), row.max_colour);
    }
}

TEST(Adapters, AspectRatioFillsAFourByThreeMonitor) {
    for (const char* name : {"vga", "ega", "cga", "hercules", "ibm8514"}) {
        open_screen(name);
        int xasp = 0, yasp = 0;
        gfx::getaspectratio(xasp, yasp);
        // The drawn width times xasp/yasp, over the height, is the shape the screen shows. VGA's
        // 640 by 480 needs xasp/yasp of 1 to give 640 / 480 = 1.333. CGA's 640 by 200 needs about
        // 0.4167, since 640 × 0.4167 / 200 = 1.333.
        const double shown = (gfx::getmaxx() + 1) * (xasp / double(yasp)) / (gfx::getmaxy() + 1);
        EXPECT_NEAR(shown, 4.0 / 3.0, 0.001) << name;
    }
}

// The same colour number is stored differently by each screen. On VGA the rows match the colour
// mod 16 (57 gives 9, 20 gives 4, 63 gives 15). On CGA both 57 and 20 read back as 1. The IBM 8514
// keeps 57 as it is.
TEST(Adapters, ColourNumbersAsEachScreenStoresThem) {
    struct Row {
        const char* adapter;
        int colour, stored;
    } rows[] = {{"vga", 57, 9},  {"vga", 20, 4},     {"vga", 63, 15}, {"cga", 57, 1},
                {"cga", 20, 1},  {"hercules", 1, 1}, {"ibm8514", 57, 57}};
    for (const auto& r : rows) {
        open_screen(r.adapter);
        gfx::putpixel(5, 5, r.colour);
        EXPECT_EQ(gfx::getpixel(5, 5), r.stored) << r.adapter << " colour " << r.colour;
    }
}

TEST(Adapters, AnUnknownDriverNumberIsRefused) {
    gfx::select_adapter("vga");
    int driver = gfx::DETECT, mode = 0;
    // Overwriting DETECT makes initgraph take PC3270 as given, with no detection.
    driver = gfx::PC3270;
    gfx::initgraph(driver, mode, "");
    EXPECT_EQ(gfx::graphresult(), gfx::grInvalidDriver);
    EXPECT_FALSE(gfx::grapherrormsg(gfx::grInvalidDriver).empty());
    // graphresult reports the last error once and then goes back to grOk, so this second call must
    // see grOk even though nothing has succeeded since.
    EXPECT_EQ(gfx::graphresult(), gfx::grOk) << "reading the result resets it";
}

// The frame of a panel: a solid bar with an outline, and inside it a blanked
// bar with an outline, as the lessons draw their panels.
TEST_F(KernelTest, Bar3dFramesHaveTheirWidths) {
    gfx::setcolor(15);
    gfx::setfillstyle(gfx::SOLID_FILL, 15);
    gfx::bar3d(100, 100, 300, 200, 0, 1);
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    gfx::bar3d(108, 106, 290, 192, 0, 1);
    // Counts the pixels of colour 15 met in a row, starting at (x, y) and stepping by (dx, dy),
    // until it reaches a pixel of any other colour.
    auto run = [](int x, int y, int dx, int dy) {
        int n = 0;
        while (gfx::getpixel(x, y) == 15) x += dx, y += dy, ++n;
        return n;
    };
    // Each run is the frame plus the inner bar's outline.
    EXPECT_EQ(run(100, 150, 1, 0), 9);
    // Left side: 100..107 are the solid frame (8 pixels), and the inner outline at 108 makes 9.
    // Right side: 300..291 are 10, and the outline at 290 makes 11.
    EXPECT_EQ(run(300, 150, -1, 0), 11);
    // Top: 100..105 are 6, plus the inner outline at 106, giving 7. Bottom: 200..193 are 8, plus
    // the outline at 192, giving 9.
    EXPECT_EQ(run(200, 100, 0, 1), 7);
    EXPECT_EQ(run(200, 200, 0, -1), 9);
    // The inner bar's EMPTY_FILL with colour 0 blanks the middle that the outer solid bar had
    // filled.
    EXPECT_EQ(gfx::getpixel(200, 150), 0);
}

TEST_F(KernelTest, Bar3dWithoutTopLeavesTheTopEdgeOpen) {
    gfx::setcolor(15);
    gfx::setfillstyle(gfx::EMPTY_FILL, 0);
    // Depth 0 and a top flag of 0 give a plain rectangle with its top edge left undrawn. The
    // second call, with the flag at 1, adds that edge.
    gfx::bar3d(10, 10, 50, 50, 0, 0);
    EXPECT_EQ(gfx::getpixel(30, 10), 0);
    EXPECT_EQ(gfx::getpixel(10, 30), 15);
    EXPECT_EQ(gfx::getpixel(30, 50), 15);
    EXPECT_EQ(gfx::getpixel(50, 30), 15);
    gfx::bar3d(10, 10, 50, 50, 0, 1);
    EXPECT_EQ(gfx::getpixel(30, 10), 15);
}

TEST_F(KernelTest, FillPatternsAreDistinct) {
    std::set<std::vector<int>> seen;
    // Walks every fill style from EMPTY_FILL up to CLOSE_DOT_FILL. Each pass draws it into a 16 by
    // 16 bar on a cleared screen, so the sampled grid holds only that pattern.
    for (int f = gfx::EMPTY_FILL; f <= gfx::CLOSE_DOT_FILL; ++f) {
        gfx::cleardevice();
        gfx::setfillstyle(f, 14);
        gfx::bar(0, 0, 15, 15);
        std::vector<int> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) pixels.push_back(gfx::getpixel(x, y));
        // The set keeps each grid seen so far. insert reports false for a grid already in it,
        // which means two styles drew the same pattern.
        EXPECT_TRUE(seen.insert(pixels).second) << "pattern " << f << " repeats another";
        const int on = lit_pixels(14);
        // The bar is 16 by 16 inclusive, 256 pixels. Empty fill must light none of them, solid
        // fill all 256, and every other pattern at least one but not all.
        const int expected_min = f == gfx::EMPTY_FILL ? 0 : f == gfx::SOLID_FILL ? 256 : 1;
        const int expected_max = f == gfx::EMPTY_FILL ? 0 : f == gfx::SOLID_FILL ? 256 : 255;
        EXPECT_GE(on, expected_min) << "pattern " << f;
        EXPECT_LE(on, expected_max) << "pattern " << f;
    }
}

// Slices cut as the fraction pictures cut them: the remainder of 360 goes
// to the last pieces.
void expect_slices_cover_circle(int pieces, const char* adapter) {
    open_screen(adapter);
    const int cx = 200, cy = 120, r = 60;
    // One entry per screen pixel, row by row, holding the 1-based number of the slice that filled
    // it. Zero means no slice has filled it yet.
    std::vector<int> fill_owner(static_cast<size_t>(gfx::getmaxx() + 1) * (gfx::getmaxy() + 1), 0);
    int start = 0;
    for (int i = 0; i < pieces; ++i) {
        // Each slice takes an equal share of the angle still left, so the remainder falls to the
        // last slices. With 7 pieces the ends are 51, 102, 153, 204, 256, 308 and 360: the 3
        // degrees left over make the last three slices 52 degrees wide. At the last piece the
        // divisor is 1, so it always ends at 360.
        const int end = start + (360 - start) / (pieces - i);
        // Each slice is drawn alone on a cleared screen, so every pixel of fill colour 2 belongs
        // to it. Outlines are in colour 1 and are not counted, so shared edges do not count as
        // overlap.
        gfx::cleardevice();
        gfx::setcolor(1);
        gfx::setfillstyle(gfx::SOLID_FILL, 2);
        gfx::pieslice(cx, cy, start, end, r);
        for (int y = 0; y <= gfx::getmaxy(); ++y)
            for (int x = 0; x <= gfx::getmaxx(); ++x)
                if (gfx::getpixel(x, y) == 2) {
                    int& owner = fill_owner[static_cast<size_t>(y) * (gfx::getmaxx() + 1) + x];
                    // A pixel that already has an owner has been filled by two slices.
                    EXPECT_EQ(owner, 0) << "slices " << owner << " and " << i + 1 << " overlap at " << x << "," << y;
                    owner = i + 1;
                }
        start = end;
    }
    // All slices together, outlines included, leave no hole in the disc.
    gfx::cleardevice();
    // The second pass draws all the slices on one screen with the colour and fill still set from
    // the first pass. This time outlines count as covered too.
    start = 0;
    for (int i = 0; i < pieces; ++i) {
        const int end = start + (360 - start) / (pieces - i);
        gfx::pieslice(cx, cy, start, end, r);
        start = end;
    }
    int xasp = 0, yasp = 0;
    gfx::getaspectratio(xasp, yasp);
    // The vertical radius on screen is scaled by the aspect ratio, so on EGA the disc is an
    // ellipse and the hole check follows its shape.
    const double ry = r * double(xasp) / yasp;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const double dx = (x - cx) / double(r), dy = (y - cy) / ry;
            // Only points whose normalised distance squared is at most 0.95 are checked, which
            // leaves the rim of the disc out of the check.
            if (dx * dx + dy * dy <= 0.95) {
                EXPECT_NE(gfx::getpixel(x, y), 0) << "hole at " << x << "," << y;
            }
        }
}

TEST(PieSlices, SevenSlicesCoverTheCircleWithoutOverlap) { expect_slices_cover_circle(7, "vga"); }
TEST(PieSlices, ElevenSlicesCoverTheCircleWithoutOverlap) { expect_slices_cover_circle(11, "vga"); }
// EGA's aspect ratio is not 1, so this case runs the same checks on a squashed disc.
TEST(PieSlices, SlicesCoverAnEllipseOnEga) { expect_slices_cover_circle(7, "ega"); }

// A pie's inside, pixel by pixel, against the angle atan2 gives each pixel
// of the ellipse on the aspect-scaled offset: a pixel clearly inside the
// sweep is filled, one clearly outside is not, and the centre is filled;
// pixels within a hundredth of a degree of an edge are the kernel's own
// rounding to decide.
TEST(PieSlices, EachPixelOfTheFillIsInTheSweepByItsAngle) {
    // The fixed seed makes the 300 random pies the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    for (const char* adapter : {"vga", "cga"}) {
        open_screen(adapter);
        int xasp = 0, yasp = 0;
        gfx::getaspectratio(xasp, yasp);
        for (int n = 0; n < 300; ++n) {
            const int r = static_cast<int>(random() % 90), start = static_cast<int>(random() % 800) - 400;
            // Every fifth pie is a full turn (end = start + 360). Of the rest, every seventh has
            // end equal to start, an empty sweep. All other pies get a random end between -400 and
            // 399.
            const int end = n % 5 == 0 ? start + 360 : n % 7 == 0 ? start : static_cast<int>(random() % 800) - 400;
            const int cx = 160, cy = 100;
            gfx::cleardevice();
            gfx::setcolor(1);
            gfx::setfillstyle(gfx::SOLID_FILL, 2);
            gfx::pieslice(cx, cy, start, end, r);

            // The vertical radius in pixels, rounded to the nearest whole number by adding half of
            // yasp before the division.
            const int ry = (r * xasp + yasp / 2) / yasp;
            // Brings start into 0..359, negative values included: -400 % 360 is -40, +360 gives
            // 320, and % 360 leaves 320.
            const double from = (start % 360 + 360) % 360;
            int span = end - start;
            // A negative span wraps to a positive one: an end 100 degrees below start gives -100 %
            // 360 + 360 = 260 degrees.
            if (span < 0) span = span % 360 + 360;
            const double sweep = std::min(span, 360);
            constexpr double margin = 0.01;
            for (int dy = -ry; dy <= ry; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int64_t r2 = int64_t{r} * r, ry2 = int64_t{ry} * ry;
                    // The integer test for dx²/r² + dy²/ry² ≤ 1, multiplied through by r²·ry² so
                    // that no division is needed. Pixels outside the ellipse are skipped.
                    if (dx * dx * ry2 + dy * dy * r2 > r2 * ry2) continue;
                    // The angle of the pixel on the aspect-normalised offset. dy is negated
                    // because screen y grows downward, so angles turn anticlockwise from three
                    // o'clock. max(…, 1) keeps a zero radius from dividing by zero.
                    const double deg = std::atan2(-double(dy) / std::max(ry, 1), double(dx) / std::max(r, 1)) * 180.0 / M_PI;
                    // The pixel's angle measured from the start of the sweep, in 0..360. deg is at
                    // least -180 and from at most 359, so adding 720 keeps the argument of fmod
                    // positive.
                    const double off = std::fmod(deg - from + 720.0, 360.0);
                    const bool centre = dx == 0 && dy == 0;
                    const bool on_edge = std::abs(off) < margin || std::abs(off - sweep) < margin || 360.0 - off < margin;
                    // Pixels within a hundredth of a degree of either edge are skipped, but only
                    // for sweeps strictly between 0 and 360. Those have real edges; the centre is
                    // always checked.
                    if (!centre && sweep > 0 && sweep < 360 && on_edge) continue;
                    // An empty sweep fills nothing, not even the centre. A full sweep fills the
                    // whole ellipse. Otherwise a pixel is inside when its offset is below the
                    // sweep, or when it is the centre.
                    const bool inside = sweep > 0 && (centre || sweep >= 360 || off < sweep);
                    const int pixel = gfx::getpixel(cx + dx, cy + dy);
                    if (pixel == 1) continue;  // under the outline
                    // ASSERT stops the test at the first wrong pixel, so the output names a single
                    // pie and pixel instead of thousands.
                    ASSERT_EQ(pixel == 2, inside) << adapter << " pie " << start << ".." << end << " r " << r
                                                  << " at " << dx << "," << dy;
                }
        }
    }
}

TEST_F(KernelTest, PieSliceStartsAtThreeOClockAndTurnsAnticlockwise) {
    gfx::setcolor(1);
    gfx::setfillstyle(gfx::SOLID_FILL, 2);
    gfx::pieslice(100, 100, 0, 90, 40);
    // (120, 80) is up and to the right of the centre, inside the 0..90 quarter. The pixels to the
    // left and below are outside it.
    EXPECT_EQ(gfx::getpixel(120, 80), 2);  // upper right quarter
    EXPECT_EQ(gfx::getpixel(80, 80), 0);
    EXPECT_EQ(gfx::getpixel(120, 120), 0);
    gfx::ArcCoords a{};
    gfx::getarccoords(a);
    // The arc starts at angle 0, a radius to the right (100 + 40 = 140, 100). It ends at 90
    // degrees, a radius above the centre (100, 100 - 40 = 60), because up is smaller y.
    EXPECT_EQ(a.xstart, 140);
    EXPECT_EQ(a.ystart, 100);
    EXPECT_EQ(a.xend, 100);
    EXPECT_EQ(a.yend, 60);
}

TEST_F(KernelTest, ArcEndPointsAndCircleRadius) {
    gfx::setcolor(15);
    gfx::arc(300, 200, 90, 180, 50);
    gfx::ArcCoords a{};
    gfx::getarccoords(a);
    // Angle 90 lies straight above the centre (300, 200 - 50 = 150) and angle 180 to its left (300
    // - 50 = 250, 200). The point at angle 0 is not part of a 90..180 arc.
    EXPECT_EQ((std::vector{a.x, a.y, a.xstart, a.ystart, a.xend, a.yend}),
              (std::vector{300, 200, 300, 150, 250, 200}));
    EXPECT_EQ(gfx::getpixel(300, 150), 15);
    EXPECT_EQ(gfx::getpixel(250, 200), 15);
    EXPECT_EQ(gfx::getpixel(350, 200), 0) << "outside the arc";
    gfx::circle(100, 100, 30);
    // The four compass points at radius 30 from (100, 100) must all be on the circle.
    for (auto [x, y] : {std::pair{130, 100}, {70, 100}, {100, 70}, {100, 130}}) EXPECT_EQ(gfx::getpixel(x, y), 15);
}

TEST_F(KernelTest, InvertingABlockTwiceRestoresIt) {
    gfx::setcolor(57);
    gfx::setfillstyle(gfx::HATCH_FILL, 60);
    gfx::bar(10, 10, 60, 40);
    gfx::line(0, 0, 70, 50);
    std::vector<int> before;
    for (int y = 5; y < 45; ++y)
        for (int x = 5; x < 65; ++x) before.push_back(gfx::getpixel(x, y));
    // imagesize gives the buffer size for the inclusive box 5..64 by 5..44. That is 60 by 40
    // pixels, the same area the before and after loops read.
    std::vector<unsigned char> image(gfx::imagesize(5, 5, 64, 44));
    gfx::getimage(5, 5, 64, 44, image.data());
    gfx::putimage(5, 5, image.data(), gfx::NOT_PUT);
    // NOT_PUT writes the inverse of the stored image, so the blank colour 0 becomes 15.
    EXPECT_EQ(gfx::getpixel(5, 5), 15) << "the background turns white";
    // (14, 10) lies on the line from (0, 0) to (70, 50). Its colour 57 reads back as 9 here, so
    // the inverse is 15 - 9 = 6.
    EXPECT_EQ(gfx::getpixel(14, 10), 15 - 9) << "the line in hue 57 turns into 15 - 9";
    // The inverted area is captured and inverted again. This must give back exactly the pixels
    // recorded before.
    gfx::getimage(5, 5, 64, 44, image.data());
    gfx::putimage(5, 5, image.data(), gfx::NOT_PUT);
    std::vector<int> after;
    for (int y = 5; y < 45; ++y)
        for (int x = 5; x < 65; ++x) after.push_back(gfx::getpixel(x, y));
    EXPECT_EQ(before, after);
}

TEST_F(KernelTest, PutImageModes) {
    gfx::putpixel(0, 0, 6);
    std::vector<unsigned char> image(gfx::imagesize(0, 0, 0, 0));
    // A one-pixel image holding colour 6 (binary 0110), laid over a different colour by each row.
    gfx::getimage(0, 0, 0, 0, image.data());
    const struct {
        int op, under, result;
    } rows[] = {{gfx::COPY_PUT, 9, 6}, {gfx::XOR_PUT, 3, 5}, {gfx::OR_PUT, 9, 15}, {gfx::AND_PUT, 12, 4}, {gfx::NOT_PUT, 0, 9}};
    for (const auto& r : rows) {
        gfx::putpixel(1, 1, r.under);
        gfx::putimage(1, 1, image.data(), r.op);
        EXPECT_EQ(gfx::getpixel(1, 1), r.result) << "op " << r.op;
    }
}

TEST_F(KernelTest, LineThicknessAndStyles) {
    struct Row {
        int style, thickness;
        int rows;      // rows a horizontal line covers
        int lit_of_16; // pixels drawn of every 16 along it
    } rows[] = {{gfx::SOLID_LINE, 1, 1, 16},  {gfx::SOLID_LINE, 3, 3, 16},  {gfx::DOTTED_LINE, 1, 1, 8},
                {gfx::DOTTED_LINE, 3, 3, 8}, {gfx::DASHED_LINE, 1, 1, 10}, {gfx::DASHED_LINE, 3, 3, 10}};
    for (const auto& r : rows) {
        gfx::cleardevice();
        gfx::setcolor(15);
        gfx::setlinestyle(r.style, 0, r.thickness);
        // The line covers x 100..163, 64 pixels, which is four repeats of a 16-pixel pattern.
        gfx::line(100, 100, 163, 100);
        // The lit total is 4 repeats × pixels lit per 16 × rows covered. A thick dotted line gives
        // 4 × 8 × 3 = 96.
        EXPECT_EQ(lit_pixels(), 4 * r.lit_of_16 * r.rows) << "style " << r.style << " thickness " << r.thickness;
        EXPECT_EQ(gfx::getpixel(100, 100), 15);
        // A thickness-3 line also covers the row below; a thin line leaves it blank.
        EXPECT_EQ(gfx::getpixel(100, 101), r.thickness == 3 ? 15 : 0);
    }
    gfx::cleardevice();
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    gfx::line(50, 10, 50, 40);  // a steep line thickens sideways
    // Both side neighbours must be 15, so their sum is 30. Checking only one of them would not
    // show the line thickened on both sides.
    EXPECT_EQ(gfx::getpixel(49, 20) + gfx::getpixel(51, 20), 30);
}

TEST_F(KernelTest, LinetoAndLinerelMoveTheCurrentPosition) {
    gfx::setcolor(15);
    gfx::moveto(10, 10);
    gfx::lineto(20, 10);
    gfx::linerel(0, 5);
    EXPECT_EQ(gfx::getx(), 20);
    EXPECT_EQ(gfx::gety(), 15);
    EXPECT_EQ(gfx::getpixel(15, 10), 15);
    // (20, 13) lies on the segment linerel drew from (20, 10) down to the new current position
    // (20, 15).
    EXPECT_EQ(gfx::getpixel(20, 13), 15);
}

TEST_F(KernelTest, ShapesCrossingTheEdgesAreClipped) {
    gfx::setcolor(15);
    gfx::setfillstyle(gfx::SOLID_FILL, 15);
    // The bar is clipped to x and y 0..9, which leaves 10 × 10 = 100 pixels.
    gfx::bar(-20, -20, 9, 9);
    EXPECT_EQ(lit_pixels(), 100);
    gfx::cleardevice();
    // Only 630..639 by 470..479 is on this 640 by 480 screen, again 100 pixels.
    gfx::bar(630, 470, 700, 700);
    EXPECT_EQ(lit_pixels(), 100);
    gfx::cleardevice();
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    gfx::circle(639, 479, 100);
    // Shapes reaching far beyond the screen must still draw their on-screen parts. The two corners
    // checked are covered by the circle, the pie, the diagonal line and the rectangle's edges.
    gfx::pieslice(0, 0, 0, 360, 2000);
    gfx::line(-5000, -5000, 5000, 5000);
    gfx::rectangle(-1, -1, 640, 480);
    EXPECT_EQ(gfx::getpixel(639, 479), 15);
    EXPECT_EQ(gfx::getpixel(0, 0), 15);
}

TEST_F(KernelTest, CleardeviceBlanksTheScreen) {
    gfx::setfillstyle(gfx::SOLID_FILL, 3);
    gfx::bar(0, 0, 639, 479);
    gfx::moveto(40, 40);
    gfx::cleardevice();
    EXPECT_EQ(lit_pixels(), 0);
    // cleardevice also moves the current position back to 0, away from the (40, 40) set just
    // before.
    EXPECT_EQ(gfx::getx(), 0);
    gfx::bar(0, 0, 9, 9);
    // clearviewport must blank a drawing just as cleardevice does.
    gfx::clearviewport();
    EXPECT_EQ(lit_pixels(), 0);
}

TEST(TextScreen, ClosingGraphicsShowsTheTextScreen) {
    open_screen("vga");
    EXPECT_EQ(gfx::current_frame().width, 640);
    EXPECT_EQ(gfx::current_frame().height, 480);
    gfx::restorecrtmode();
    EXPECT_FALSE(gfx::in_graphics_mode());
    EXPECT_EQ(gfx::current_frame().width, 640);
    // The text screen is 80 by 25 cells of 8 by 16 pixels: 80 × 8 = 640 wide and 25 × 16 = 400
    // high.
    EXPECT_EQ(gfx::current_frame().height, 400) << "80x25 cells of 8x16";
    open_screen("vga");
    // closegraph must also leave graphics mode, after the screen was opened again.
    gfx::closegraph();
    EXPECT_FALSE(gfx::in_graphics_mode());
}

}  // namespace
