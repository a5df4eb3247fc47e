// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh graphics screen for each kernel test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"

namespace testing_support {

inline void open_screen(const std::string& adapter) {
    gfx::select_adapter(adapter);
    for (auto d : {gfx::LinkedDriver::cga, gfx::LinkedDriver::hercules, gfx::LinkedDriver::ega_vga,
                   gfx::LinkedDriver::ibm8514})
        gfx::registerbgidriver(d);
    gfx::registerbgifont(gfx::LinkedFont::triplex);
    int driver = gfx::DETECT, mode = 0;
    gfx::initgraph(driver, mode, "");
    ASSERT_EQ(gfx::graphresult(), gfx::grOk);
}

// Counts the pixels of the screen, or of one colour.
inline int lit_pixels(int colour = -1) {
    int n = 0;
    for (int y = 0; y <= gfx::getmaxy(); ++y)
        for (int x = 0; x <= gfx::getmaxx(); ++x) {
            const int p = gfx::getpixel(x, y);
            n += colour < 0 ? (p != 0) : (p == colour);
        }
    return n;
}

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { open_screen("vga"); }
};

}  // namespace testing_support
