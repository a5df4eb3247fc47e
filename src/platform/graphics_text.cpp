// SPDX-License-Identifier: GPL-3.0-or-later
// Text of the graphics kernel: the stroked Triplex font, freely scalable,
// and the 8x8 bitmap font, each horizontal or running upwards.
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"

namespace gfx {
namespace {

using detail::kernel;
using detail::TextSettings;

// Pixels per font unit of the stroked font at user factors 1:1; built-in
// size n is n/4 of it. Just under 0.9, so that the widest bottom-line text
// fits its box even on the Hercules screen, whose centre column lies right
// of its box's centre.
constexpr double stroke_unit_px = 0.86;
// The height from cap top to baseline in font units; textheight scales it, and centred text puts
// the middle of this span on y.
constexpr double stroke_cap_height = fonts::stroke_baseline - fonts::stroke_cap_top;

// Pixels per font unit, x along the text and y across it.
struct Scale {
    double x, y;
};

// Size USER_CHAR_SIZE (0) takes the setusercharsize ratios, whose divisors are always positive;
// sizes 1 to 10 give size/4 units, so size 4 is 0.86 px per unit on both axes and size 2 is 0.43.
Scale stroke_scale() {
    const TextSettings& t = kernel().text;
    if (t.size == USER_CHAR_SIZE)
        return {stroke_unit_px * t.mult_x / t.div_x, stroke_unit_px * t.mult_y / t.div_y};
    return {stroke_unit_px * t.size / 4, stroke_unit_px * t.size / 4};
}

// Size 0 draws the bitmap font at 1:1; settextstyle keeps sizes within 0 to 10.
int bitmap_scale() { return std::max(kernel().text.size, 1); }

const fonts::StrokeGlyph& stroke_glyph(unsigned char ch) {
    // Bytes outside 32..127 draw as '?', so the glyph index ch - 32 stays within 0..95.
    if (ch < 32 || ch > 127) ch = '?';
    return fonts::triplex.glyphs[ch - 32];
}

// The unscaled width: the sum of each glyph's right minus left, which the callers multiply by the
// x scale.
double stroke_units(std::string_view text) {
    double units = 0;
    for (unsigned char ch : text) units += stroke_glyph(ch).right - stroke_glyph(ch).left;
    return units;
}

// Offset of the start of the text along its direction, from justification.
double along_offset(double length) {
    // CENTER_TEXT moves the start back by half the length, so a 100-pixel run starts at -50;
    // RIGHT_TEXT ends it at the reference point.
    switch (kernel().text.horiz) {
        case CENTER_TEXT: return -length / 2;
        case RIGHT_TEXT: return -length;
        default: return 0;
    }
}

// Each glyph is a polyline of font points, broken wherever a pen_up point appears; pen adds up the
// glyph advances in font units, so glyphs join edge to edge.
void stroke_text(int x, int y, std::string_view text) {
    const TextSettings& t = kernel().text;
    const Scale s = stroke_scale();
    const double start = along_offset(stroke_units(text) * s.x);
    // The font row that lands on y: the cap top for TOP_TEXT, the middle of the cap height for
    // CENTER_TEXT, or the baseline otherwise.
    const double reference = t.vert == TOP_TEXT      ? fonts::stroke_cap_top
                             : t.vert == CENTER_TEXT ? fonts::stroke_baseline - stroke_cap_height / 2
                                                     : fonts::stroke_baseline;
    const bool vertical = t.direction == VERT_DIR;
    const int colour = kernel().colour;
    double pen = 0;
    for (unsigned char ch : text) {
        const fonts::StrokeGlyph& g = stroke_glyph(ch);
        bool down = false;
        int last_x = 0, last_y = 0;
        // Points are stored as x, y pairs starting at g.offset.
        for (int i = 0; i < g.count; ++i) {
            const int gx = fonts::triplex.points[g.offset + 2 * i];
            const int gy = fonts::triplex.points[g.offset + 2 * i + 1];
            if (gx == fonts::pen_up) {
                down = false;
                continue;
            }
            const double along = start + (pen + gx - g.left) * s.x;
            const double across = (gy - reference) * s.y;
            // Vertical text is turned a quarter turn: along runs up the screen (minus y) and
            // across runs right (plus x); each point is rounded on its own.
            const int px = static_cast<int>(std::lround(vertical ? x + across : x + along));
            const int py = static_cast<int>(std::lround(vertical ? y - along : y + across));
            // The first point after a pen-up only places the pen; each later point draws a thin
            // line from the one before.
            if (down) detail::thin_line(last_x, last_y, px, py, colour);
            down = true;
            last_x = px, last_y = py;
        }
        pen += g.right - g.left;
    }
}

void bitmap_text(int x, int y, std::string_view text) {
    const TextSettings& t = kernel().text;
    const int s = bitmap_scale();
    // Each character is 8 * s pixels long, so "ab" at size 2 is 32 pixels.
    const int length = 8 * s * static_cast<int>(text.size());
    const int height = 8 * s;
    const int start = static_cast<int>(along_offset(length));
    // For BOTTOM_TEXT the last glyph row ends on y: at s = 1 the rows run from -7 to 0.
    const int across0 = t.vert == TOP_TEXT ? 0 : t.vert == CENTER_TEXT ? -height / 2 : -height + 1;
    const bool vertical = t.direction == VERT_DIR;
    const int colour = kernel().colour;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto& glyph = fonts::bitmap8x8[static_cast<unsigned char>(text[i])];
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                // Bit 7 is the leftmost column.
                if (!(glyph[row] & (0x80 >> col))) continue;
                const int along = start + (static_cast<int>(i) * 8 + col) * s;
                const int across = across0 + row * s;
                // Each set bit becomes an s by s block.
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx) {
                        if (vertical)
                            detail::plot(x + across + dy, y - along - dx, colour);
                        else
                            detail::plot(x + along + dx, y + across + dy, colour);
                    }
            }
        }
    }
}

}  // namespace

void settextstyle(int font, int direction, int size) {
    detail::Kernel& k = kernel();
    // An unregistered Triplex and an unknown font number both fall back to the 8x8 font with an
    // error code; a valid call leaves result as it was.
    if (font == TRIPLEX_FONT && !k.triplex_linked) {
        k.result = grFontNotFound;
        font = DEFAULT_FONT;
    } else if (font != DEFAULT_FONT && font != TRIPLEX_FONT) {
        k.result = grInvalidFontNum;
        font = DEFAULT_FONT;
    }
    k.text.font = font;
    k.text.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    // Size 0 selects the user character size.
    k.text.size = std::clamp(size, 0, 10);
}

void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    TextSettings& t = kernel().text;
    // A zero or negative factor is refused with grError and the previous factors stay, so
    // stroke_scale never divides by zero.
    if (mult_x <= 0 || div_x <= 0 || mult_y <= 0 || div_y <= 0) {
        kernel().result = grError;
        return;
    }
    t.mult_x = mult_x, t.div_x = div_x, t.mult_y = mult_y, t.div_y = div_y;
}

void settextjustify(int horiz, int vert) {
    TextSettings& t = kernel().text;
    // Vertical values map as BOTTOM_TEXT 0, CENTER_TEXT 1, TOP_TEXT 2; anything out of range is
    // clamped to the nearest.
    t.horiz = std::clamp(horiz, 0, 2);
    t.vert = std::clamp(vert, 0, 2);
}

void outtextxy(int x, int y, std::string_view text) {
    const TextSettings& t = kernel().text;
    // Each call is traced before drawing, even text clipped entirely off the screen.
    platform::host().trace("text", {{"x", int64_t{x}},
                                    {"y", int64_t{y}},
                                    {"s", std::string(text)},
                                    {"font", std::string(t.font == TRIPLEX_FONT ? "triplex" : "8x8")},
                                    {"colour", int64_t{kernel().colour}},
                                    {"dir", std::string(t.direction == VERT_DIR ? "v" : "h")}});
    if (t.font == TRIPLEX_FONT)
        stroke_text(x, y, text);
    else
        bitmap_text(x, y, text);
}

int textwidth(std::string_view text) {
    if (kernel().text.font == TRIPLEX_FONT)
        return static_cast<int>(std::lround(stroke_units(text) * stroke_scale().x));
    return 8 * bitmap_scale() * static_cast<int>(text.size());
}

int textheight(std::string_view) {
    // The height ignores the text; for Triplex it is the cap height only.
    if (kernel().text.font == TRIPLEX_FONT) return static_cast<int>(std::lround(stroke_cap_height * stroke_scale().y));
    return 8 * bitmap_scale();
}

}  // namespace gfx
