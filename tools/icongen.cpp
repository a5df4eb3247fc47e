// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Numbrook's icon with the program's own graphics kernel, at build
// time: "3+4" in the stroked font over a brook of two wavy lines, on the
// blue of the program's panels, at each size asked for (up to 768, the
// largest screen's height), written as DIR/NxN/apps/numbrook.png for the
// desktop's icon theme and the browser version's web app manifest.
//   icongen DIR SIZE...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/png_snapshot.h"

namespace {

constexpr int blue = 1, light_cyan = 11, yellow = 14;

// The VGA screen, or the IBM 8514's for an icon taller than it.
void open_screen_for(int size) {
    const bool large = size > 480;
    gfx::select_adapter(large ? "ibm8514" : "vga");
    gfx::registerbgidriver(large ? gfx::LinkedDriver::ibm8514 : gfx::LinkedDriver::ega_vga);
    gfx::registerbgifont(gfx::LinkedFont::triplex);
    int driver = gfx::DETECT, mode = 0;
    gfx::initgraph(driver, mode, "");
}

// The icon in the top left corner of the screen, `size` pixels square.
void draw_icon(int size) {
    gfx::cleardevice();
    gfx::setfillstyle(gfx::SOLID_FILL, blue);
    gfx::bar(0, 0, size - 1, size - 1);
    const int thickness = size >= 48 ? gfx::THICK_WIDTH : gfx::NORM_WIDTH;
    gfx::setlinestyle(gfx::SOLID_LINE, 0, thickness);

    // The name's numbers as wide as four fifths of the icon.
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, gfx::USER_CHAR_SIZE);
    gfx::setusercharsize(1, 1, 1, 1);
    const int natural = gfx::textwidth("3+4");
    gfx::setusercharsize(4 * size, 5 * natural, 4 * size, 5 * natural);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::setcolor(yellow);
    // Strokes as bold as the icon is large: the text drawn again a pixel
    // or more to each side.
    const int bold = size / 64;
    for (int dy = -bold; dy <= bold; ++dy)
        for (int dx = -bold; dx <= bold; ++dx) gfx::outtextxy(size / 2 + dx, size * 2 / 5 + dy, "3+4");

    // The brook: two wavy lines across the lower part.
    gfx::setcolor(light_cyan);
    const double amplitude = std::max(1.0, size / 32.0);
    for (int line = 0; line < 2; ++line) {
        const int y = size * 3 / 4 + line * std::max(2, size / 8);
        const int margin = size / 8;
        gfx::moveto(margin, y);
        for (int x = margin; x <= size - 1 - margin; ++x)
            gfx::lineto(x, y + static_cast<int>(std::lround(amplitude * std::sin((x - margin) * 12.0 / size))));
    }
}

bool write_icon(const std::filesystem::path& folder, int size) {
    draw_icon(size);
    const platform::Frame screen = gfx::current_frame();
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<size_t>(y) * size + x] = screen.pixels[static_cast<size_t>(y) * screen.width + x];
    platform::Frame icon = screen;
    icon.width = icon.height = size;
    icon.pixels = pixels.data();

    const auto dir = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    std::string error;
    if (platform::headless::write_png((dir / "numbrook.png").string(), icon, error)) return true;
    std::fprintf(stderr, "icongen: %s: %s\n", (dir / "numbrook.png").c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 768) return 1;
        open_screen_for(size);
        if (!write_icon(argv[1], size)) return 1;
    }
    return 0;
}
