// The kernel test screen, shown until the start-up screens exist.
#include "shell/kernel_test_screen.h"

#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"

namespace shell {
namespace {

void fill_pattern_row(int max_x, int max_y) {
    // The row is cut into fourteenths of the width. Pattern f's bar starts at (f + 1) * w and is 6
    // pixels narrower than w, and its number is printed 4 pixels below it.
    const int w = max_x / 14, top = max_y / 6, bottom = top + max_y / 10;
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::TOP_TEXT);
    // Covers every fill style from 0 through CLOSE_DOT_FILL, with fill colours cycling from 9 to
    // 14.
    for (int f = 0; f <= gfx::CLOSE_DOT_FILL; ++f) {
        const int left = w + f * w;
        gfx::setcolor(15);
        gfx::setfillstyle(f, 9 + f % 6);
        gfx::bar3d(left, top, left + w - 6, bottom, 0, 1);
        gfx::outtextxy(left + w / 2 - 3, bottom + 4, std::to_string(f));
    }
}

void line_style_block(int max_x, int max_y) {
    const int x1 = max_x / 14, x2 = max_x / 2 - max_x / 20;
    int y = max_y * 2 / 5;
    // Six lines, one for each style at each thickness, each one max_y/40 + 2 pixels below the
    // last.
    for (int thickness : {gfx::NORM_WIDTH, gfx::THICK_WIDTH}) {
        for (int style : {gfx::SOLID_LINE, gfx::DOTTED_LINE, gfx::DASHED_LINE}) {
            gfx::setcolor(14);
            gfx::setlinestyle(style, 0, thickness);
            gfx::line(x1, y, x2, y);
            y += max_y / 40 + 2;
        }
    }
    // Restores solid normal-width lines so the pie and any later drawing are not dotted or thick.
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
}

void pie_block(int max_x, int max_y) {
    const int cx = max_x * 3 / 4, cy = max_y / 2, r = max_y / 8;
    int start = 0;
    for (int i = 0; i < 7; ++i) {
        // Each slice takes an equal share of the angle still left. The first ends at 360/7 = 51
        // and the second at 51 + 309/6 = 102, and the last always ends at exactly 360 because it
        // divides by 1.
        const int end = start + (360 - start) / (7 - i);
        gfx::setcolor(15);
        // The slices use colours 57 to 63, one for each of the seven slices.
        gfx::setfillstyle(gfx::SOLID_FILL, 57 + i % 7);
        gfx::pieslice(cx, cy, start, end, r);
        start = end;
    }
    gfx::setcolor(62);
    gfx::circle(cx, cy, r + r / 4);
}

void text_block(int max_x, int max_y) {
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::setcolor(63);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 5);
    gfx::outtextxy(max_x / 2, max_y / 12, "Numbrook 3+4 kernel");
    gfx::setcolor(58);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::VERT_DIR, 3);
    gfx::outtextxy(max_x - max_x / 30, max_y / 2, "upwards");
    // The bottom prompt, as the lessons will draw it.
    const int top = 9 * (max_y / 10) + max_y / 50;
    gfx::setcolor(15);
    gfx::rectangle(max_x / 30, top, 29 * (max_x / 30), max_y - max_y / 50);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, gfx::USER_CHAR_SIZE);
    // Scales the triplex font to 27/40 of its width and 39/40 of its height so the long prompt
    // fits the box.
    gfx::setusercharsize(27, 40, 39, 40);
    gfx::outtextxy(max_x / 2, max_y - max_y / 14, "Press space-bar to continue, Esc to exit, F1 for Info");
    gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
    gfx::outtextxy(max_x / 2, max_y * 4 / 5, "Press any key.");
}

}  // namespace

void kernel_test_screen() {
    const int max_x = gfx::getmaxx(), max_y = gfx::getmaxy();
    // The text is drawn first, then the patterns, lines and pie; the screen stays until any key is
    // pressed.
    gfx::cleardevice();
    text_block(max_x, max_y);
    fill_pattern_row(max_x, max_y);
    line_style_block(max_x, max_y);
    pie_block(max_x, max_y);
    platform::getch();
}

}  // namespace shell
