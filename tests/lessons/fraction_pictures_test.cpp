// SPDX-License-Identifier: GPL-3.0-or-later
// The fraction pictures.
#include <gtest/gtest.h>

#include "lessons/fractions/fraction_pictures.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "support/scenario.h"
#include "toolkit/screen.h"

namespace {

using testing_support::Event;
using testing_support::program_screen;
using testing_support::trace_of;

TEST(FractionPictures, PiecesFillTheCircleExactly) {
    for (int16_t pieces : {1, 2, 3, 7, 11, 24, 100}) {
        const auto angles = nb::piece_angles(pieces);
        ASSERT_EQ(angles.size(), static_cast<size_t>(pieces));
        EXPECT_EQ(angles.front().start, 0);
        EXPECT_EQ(angles.back().end, 360) << pieces;
        for (size_t i = 1; i < angles.size(); ++i) EXPECT_EQ(angles[i].start, angles[i - 1].end);
    }
    std::vector<int> sizes;
    for (const auto& a : nb::piece_angles(7)) sizes.push_back(a.end - a.start);
    EXPECT_EQ(sizes, (std::vector<int>{51, 51, 51, 51, 52, 52, 52}));
}

std::vector<int64_t> tones(const std::vector<Event>& trace) {
    std::vector<int64_t> out;
    for (const auto& e : trace)
        if (e.ev() == "tone") out.push_back(e.number("hz"));
    return out;
}

// Nothing shaded: each piece appears with its own rising tone; shaded
// circles are drawn at once, the shaded pieces over the background.
TEST(FractionPictures, CirclesAppearPieceByPieceOnlyWhenNothingIsShaded) {
    const auto one_by_one = trace_of([] {
        program_screen();
        nb::fraction_circle(200, 200, 80, 0, 4);
    });
    EXPECT_EQ(tones(one_by_one), (std::vector<int64_t>{880, 920, 960, 1000}));
    // One of two pieces: the upper half (0 to 180 degrees) shaded.
    int upper = 0, lower = 0;
    trace_of([&] {
        program_screen();
        gfx::setcolor(63);
        gfx::bar(100, 100, 300, 300);  // something under the circle, which it wipes
        nb::fraction_circle(200, 200, 80, 1, 2);
        for (int y = 150; y < 190; ++y)
            for (int x = 170; x < 230; ++x) upper += gfx::getpixel(x, y) != 0;
        for (int y = 210; y < 250; ++y)
            for (int x = 170; x < 230; ++x) lower += gfx::getpixel(x, y) != 0;
    });
    EXPECT_GT(upper, 300) << "the shaded piece";
    EXPECT_EQ(lower, 0) << "an unshaded piece shows the background";
}

}  // namespace
