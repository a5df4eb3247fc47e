// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics kernel: adapters, mode set-up, colours, lines, bars, circles,
// arcs, pie slices and images on an 8-bit framebuffer.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/console.h"
#include "platform/graphics_internal.h"
#include "platform/palette.h"

namespace gfx {
namespace detail {

namespace {

// The pixel aspect (width : height, times 10000) is what makes the screen
// fill an old 4:3 monitor: 4·height / (3·width).
constexpr int aspect_for(int width, int height) { return (40000 * height + 3 * width / 2) / (3 * width); }

constexpr Adapter adapters[] = {
    {"vga", VGA, 2, 640, 480, 16, aspect_for(640, 480)},
    {"ega", EGA, 1, 640, 350, 16, aspect_for(640, 350)},
    {"ega-mono", EGAMONO, 3, 640, 350, 2, aspect_for(640, 350)},
    {"cga", CGA, 4, 640, 200, 2, aspect_for(640, 200)},
    {"hercules", HERCMONO, 0, 720, 348, 2, aspect_for(720, 348)},
    {"ibm8514", IBM8514, 1, 1024, 768, 256, aspect_for(1024, 768)},
};
// What detection finds for an adapter this program has no driver table for.
constexpr Adapter unsupported_adapter = {"unsupported", MCGA, 5, 640, 480, 2, aspect_for(640, 480)};

// Fill patterns, 8 rows of 8 pixels, bit 7 leftmost; aligned to the screen.
constexpr uint8_t fill_patterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // light slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // heavy slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // heavy back-slashes
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // light back-slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // light hatch
    {0x81, 0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3},  // heavy cross-hatch
    {0xF0, 0x00, 0x0F, 0x00, 0xF0, 0x00, 0x0F, 0x00},  // interleaving lines
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // widely spaced dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // closely spaced dots
};

// Line style bit patterns, read from bit 15 along the line.
constexpr unsigned line_patterns[4] = {0xFFFF, 0xCCCC, 0xFE38, 0xF8F8};

// 16-colour adapters show the low four bits; the IBM 8514's 256 entries
// repeat the same sixteen colours; two-colour screens show white on black.
const std::array<platform::Rgb, 256>& palette_for(int colours) {
    static const auto mono = [] {
        std::array<platform::Rgb, 256> p{};
        p.fill({255, 255, 255});
        p[0] = {0, 0, 0};
        return p;
    }();
    return colours == 2 ? mono : platform::standard_palette();
}

int family_of(int driver) {
    switch (driver) {
        case CGA:
        case MCGA: return static_cast<int>(LinkedDriver::cga);
        case HERCMONO: return static_cast<int>(LinkedDriver::hercules);
        case IBM8514: return static_cast<int>(LinkedDriver::ibm8514);
        default: return static_cast<int>(LinkedDriver::ega_vga);
    }
}

const Adapter* selected = &adapters[0];

void fill_pixel(int x, int y) {
    const Kernel& k = kernel();
    const bool on = fill_patterns[k.fill_pattern][y & 7] & (0x80 >> (x & 7));
    plot(x, y, on ? k.fill_colour : 0);
}

// Part of one framebuffer row, from x1 to x2 clipped to the screen, in the
// fill pattern: whole bytes of the pattern at a time.
void fill_row(int y, int x1, int x2) {
    Kernel& k = kernel();
    if (!k.graphics_mode || y < 0 || y >= k.adapter->height) return;
    const int width = k.adapter->width;
    x1 = std::max(x1, 0), x2 = std::min(x2, width - 1);
    if (x1 > x2) return;
    uint8_t* row = k.pixels.data() + static_cast<size_t>(y) * width;
    const uint8_t bits = fill_patterns[k.fill_pattern][y & 7];
    const uint8_t on = stored_colour(k.fill_colour), off = 0;
    if (bits == 0xFF || bits == 0x00) {
        std::fill(row + x1, row + x2 + 1, bits != 0 ? on : off);
    } else {
        for (int x = x1; x <= x2; ++x) row[x] = (bits & (0x80 >> (x & 7))) ? on : off;
    }
    ++k.generation;
}

// A solid horizontal run of pixels, clipped to the screen.
void solid_row(int y, int x1, int x2, int colour) {
    Kernel& k = kernel();
    if (!k.graphics_mode || y < 0 || y >= k.adapter->height) return;
    const int width = k.adapter->width;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0), x2 = std::min(x2, width - 1);
    if (x1 > x2) return;
    uint8_t* row = k.pixels.data() + static_cast<size_t>(y) * width;
    std::fill(row + x1, row + x2 + 1, stored_colour(colour));
    ++k.generation;
}

// One line of pixels, each drawn when the style pattern has its bit set.
void pattern_line(int x1, int y1, int x2, int y2, unsigned pattern, int colour) {
    if (y1 == y2 && (pattern & 0xFFFF) == 0xFFFF) return solid_row(y1, x1, x2, colour);
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (int step = 0;; ++step) {
        if (pattern & (0x8000u >> (step & 15))) plot(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

int y_radius(int radius) {
    const Adapter& a = *kernel().adapter;
    return static_cast<int>((static_cast<int64_t>(radius) * a.xasp + 5000) / 10000);
}

// Points of an ellipse outline (midpoint algorithm), four-way symmetric.
void ellipse_points(int rx, int ry, const std::function<void(int, int)>& point) {
    if (rx <= 0 || ry <= 0) {
        for (int x = -rx; x <= rx; ++x) point(x, 0);
        for (int y = -ry; y <= ry; ++y) point(0, y);
        return;
    }
    auto four = [&](int x, int y) {
        point(x, y), point(-x, y), point(x, -y), point(-x, -y);
    };
    const int64_t rx2 = static_cast<int64_t>(rx) * rx, ry2 = static_cast<int64_t>(ry) * ry;
    int64_t x = 0, y = ry;
    int64_t step_x = 0, step_y = 2 * rx2 * y;
    // Decision values are kept four times their size to stay whole numbers.
    int64_t d = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (step_x < step_y) {
        four(static_cast<int>(x), static_cast<int>(y));
        ++x, step_x += 2 * ry2;
        if (d < 0) {
            d += 4 * (step_x + ry2);
        } else {
            --y, step_y -= 2 * rx2;
            d += 4 * (step_x - step_y + ry2);
        }
    }
    d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        four(static_cast<int>(x), static_cast<int>(y));
        --y, step_y -= 2 * rx2;
        if (d > 0) {
            d += 4 * (rx2 - step_y);
        } else {
            ++x, step_x += 2 * ry2;
            d += 4 * (step_x - step_y + rx2);
        }
    }
}

// Angles are counter-clockwise from 3 o'clock; a pixel's angle is measured
// on the circle the ellipse stands for, in 1/4096 degree so that slices
// meeting at an angle share no pixel and leave none out.
constexpr int64_t angle_units = 4096;

int64_t pixel_angle(int dx, int dy, int rx, int ry) {
    double deg = std::atan2(-static_cast<double>(dy) / std::max(ry, 1), static_cast<double>(dx) / std::max(rx, 1)) *
                 180.0 / M_PI;
    if (deg < 0) deg += 360.0;
    const auto a = static_cast<int64_t>(std::floor(deg * angle_units));
    return std::min(a, 360 * angle_units - 1);
}

// An angle a is in the sweep when, turning anticlockwise from the start, it
// comes before start + span (a pie's inside) or not after it (an arc's
// outline); a span of 360 degrees holds every angle.
struct Sweep {
    int64_t start;  // in angle units, 0 to 360 degrees
    int64_t span;   // in angle units, 0 to 360 degrees
};

Sweep sweep_of(int start_angle, int end_angle) {
    int start = start_angle % 360;
    if (start < 0) start += 360;
    int span = end_angle - start_angle;
    if (span < 0) span = span % 360 + 360;
    span = std::min(span, 360);
    return {start * angle_units, span * angle_units};
}

void point_at_angle(int x, int y, int rx, int ry, int degrees, int& px, int& py) {
    const double r = degrees * M_PI / 180.0;
    px = x + static_cast<int>(std::lround(rx * std::cos(r)));
    py = y - static_cast<int>(std::lround(ry * std::sin(r)));
}

// Which pixels fall in a sweep by their pixel_angle, without an arctangent
// for each pixel. A pixel is past an edge
// when its angle, in whole units, is at least the edge's; that is when its
// angle in degrees is at least the edge's in degrees, both exact. A cross
// product with the edge's direction says so whenever the pixel is more than
// a hair away from the edge's ray; only the pixels on that hair, and the
// row through the centre, take the angle.
class SweepTest {
public:
    SweepTest(const Sweep& sweep, int rx, int ry)
        : sweep_(sweep), rx_(std::max(rx, 1)), ry_(std::max(ry, 1)), start_(sweep.start),
          end_((sweep.start + sweep.span) % full), closed_end_(closed_end(sweep)) {}

    // Which of the two edges of the open sweep the pixel is past, as two bits.
    int sides(int dx, int dy) const { return (past(start_, dx, dy) ? 1 : 0) | (past(end_, dx, dy) ? 2 : 0); }

    // Whether a pixel past these edges is in the open sweep (a pie's inside).
    bool inside(int sides) const {
        if (sweep_.span == 0) return false;
        if (sweep_.span >= full) return true;
        const bool past_start = sides & 1, past_end = sides & 2;
        if (sweep_.start + sweep_.span <= full) return past_start && (end_.units == 0 || !past_end);
        return past_start || !past_end;
    }

    // Whether a pixel is in the closed sweep (an arc's outline).
    bool closed_contains(int dx, int dy) const {
        if (sweep_.span >= full) return true;
        const bool past_start = past(start_, dx, dy), past_end = past(closed_end_, dx, dy);
        return sweep_.start + sweep_.span < full ? past_start && !past_end : past_start || !past_end;
    }

private:
    static constexpr int64_t full = 360 * angle_units, half_turn = 180 * angle_units;

    struct Edge {
        explicit Edge(int64_t angle) : units(angle) {
            const double radians = static_cast<double>(angle) / angle_units * M_PI / 180.0;
            cos = std::cos(radians), sin = std::sin(radians);
        }
        int64_t units;
        double cos, sin;
    };

    // The first angle past the closed sweep's end.
    static int64_t closed_end(const Sweep& sweep) {
        const int64_t end = sweep.start + sweep.span;
        return end < full ? end + 1 : end - full + 1;
    }

    bool past(const Edge& e, int dx, int dy) const {
        if (e.units <= 0) return true;
        if (e.units >= full) return false;
        if (dy != 0) {
            // Rows above the centre hold the angles from 0 to 180 degrees,
            // rows below those from 180 to 360; within a half, the order of
            // two angles is the sign of their cross product.
            if (dy < 0 && e.units >= half_turn) return false;
            if (dy > 0 && e.units <= half_turn) return true;
            const double cross = e.cos * (-static_cast<double>(dy) / ry_) - e.sin * (static_cast<double>(dx) / rx_);
            if (cross > 1e-9) return true;
            if (cross < -1e-9) return false;
        }
        return pixel_angle(dx, dy, rx_, ry_) >= e.units;
    }

    Sweep sweep_;
    int rx_, ry_;
    Edge start_, end_, closed_end_;
};

// The outline of an arc in the current colour, thick lines as three rings.
void arc_outline(int x, int y, int radius, const Sweep& sweep) {
    const Kernel& k = kernel();
    const int colour = k.colour;
    const int rings = k.thickness == THICK_WIDTH ? 1 : 0;
    for (int d = -rings; d <= rings; ++d) {
        const int rx = radius + d, ry = y_radius(radius + d);
        if (rx < 0) continue;
        const SweepTest test(sweep, rx, ry);
        ellipse_points(rx, ry, [&](int px, int py) {
            if (test.closed_contains(px, py)) plot(x + px, y + py, colour);
        });
    }
}

// The pixels of one row of a pie, from..to, that fall in the sweep; the
// centre is left to the caller. Along a row off the centre the angle only
// grows or only shrinks, so a stretch whose two ends are past the same
// edges lies wholly in or wholly out, and only stretches across an edge
// are split: a pie of many slices costs its area, not its area per slice.
void fill_pie_row(int x, int y, int dy, int from, int to, const SweepTest& test) {
    const auto fill = [&](int a, int b) {
        for (int dx = a; dx <= b; ++dx)
            if (dx != 0 || dy != 0) fill_pixel(x + dx, y + dy);
    };
    if (dy == 0) {  // the angle turns from 180 to 0 degrees at the centre
        for (int dx = from; dx <= to; ++dx)
            if (dx != 0 && test.inside(test.sides(dx, 0))) fill(dx, dx);
        return;
    }
    const std::function<void(int, int, int, int)> split = [&](int a, int b, int sides_a, int sides_b) {
        if (sides_a == sides_b) {
            if (test.inside(sides_a)) fill(a, b);
        } else if (b - a <= 1) {
            if (test.inside(sides_a)) fill(a, a);
            if (test.inside(sides_b)) fill(b, b);
        } else {
            const int mid = a + (b - a) / 2;
            split(a, mid, sides_a, test.sides(mid, dy));
            split(mid + 1, b, test.sides(mid + 1, dy), sides_b);
        }
    };
    split(from, to, test.sides(from, dy), test.sides(to, dy));
}

void remember_arc(int x, int y, int radius, int start_angle, int end_angle) {
    Kernel& k = kernel();
    const int ry = y_radius(radius);
    k.arc.x = x, k.arc.y = y;
    point_at_angle(x, y, radius, ry, start_angle, k.arc.xstart, k.arc.ystart);
    point_at_angle(x, y, radius, ry, end_angle, k.arc.xend, k.arc.yend);
}

}  // namespace

Kernel kernel_state;

void thin_line(int x1, int y1, int x2, int y2, int colour) { pattern_line(x1, y1, x2, y2, 0xFFFF, colour); }

void draw_line(int x1, int y1, int x2, int y2) {
    const Kernel& k = kernel();
    const unsigned pattern = k.line_style <= DASHED_LINE ? line_patterns[k.line_style] : (k.line_pattern & 0xFFFF);
    pattern_line(x1, y1, x2, y2, pattern, k.colour);
    if (k.thickness != THICK_WIDTH) return;
    // Thick lines are three lines side by side, across the line's main direction.
    const bool shallow = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int d : {-1, 1}) {
        if (shallow)
            pattern_line(x1, y1 + d, x2, y2 + d, pattern, k.colour);
        else
            pattern_line(x1 + d, y1, x2 + d, y2, pattern, k.colour);
    }
}

}  // namespace detail

using detail::kernel;

bool select_adapter(std::string_view name) {
    for (const auto& a : detail::adapters) {
        if (a.name == name) {
            detail::selected = &a;
            return true;
        }
    }
    detail::selected = &detail::unsupported_adapter;
    return false;
}

std::string_view selected_adapter() { return detail::selected->name; }

int registerbgidriver(LinkedDriver driver) {
    kernel().drivers_linked[static_cast<size_t>(driver)] = true;
    return static_cast<int>(driver);
}

int registerbgifont(LinkedFont) {
    kernel().triplex_linked = true;
    return TRIPLEX_FONT;
}

void initgraph(int& driver, int& mode, const std::string&) {
    detail::Kernel& k = kernel();
    const detail::Adapter* adapter = nullptr;
    if (driver == DETECT) {
        adapter = detail::selected;
    } else {
        for (const auto& a : detail::adapters)
            if (a.driver == driver) adapter = &a;
    }
    if (adapter == nullptr) {
        k.result = driver = grInvalidDriver;
        return;
    }
    // Drivers are never read from disk: one that was not linked is missing.
    if (!k.drivers_linked[detail::family_of(adapter->driver)]) {
        k.result = driver = grFileNotFound;
        return;
    }
    driver = adapter->driver;
    mode = adapter->mode;
    k.adapter = adapter;
    k.pixels.assign(static_cast<size_t>(adapter->width) * adapter->height, 0);
    k.graphics_mode = true;
    ++k.generation;
    k.result = grOk;
    k.colour = k.fill_colour = getmaxcolor();
    k.line_style = SOLID_LINE;
    k.thickness = NORM_WIDTH;
    k.fill_pattern = SOLID_FILL;
    k.cp_x = k.cp_y = 0;
    k.arc = {};
    k.text = {};
}

int graphresult() {
    const int r = kernel().result;
    kernel().result = grOk;
    return r;
}

std::string grapherrormsg(int code) {
    switch (code) {
        case grOk: return "No error";
        case grNoInitGraph: return "Graphics not initialised (call initgraph)";
        case grNotDetected: return "No graphics hardware detected";
        case grFileNotFound: return "Graphics driver not linked into the program";
        case grInvalidDriver: return "Invalid graphics driver";
        case grNoLoadMem: return "Not enough memory to load the driver";
        case grNoScanMem: return "Out of memory in scan fill";
        case grNoFloodMem: return "Out of memory in flood fill";
        case grFontNotFound: return "Font not linked into the program";
        case grNoFontMem: return "Not enough memory to load the font";
        case grInvalidMode: return "Invalid graphics mode for the selected driver";
        case grError: return "Graphics error";
        case grIOerror: return "Graphics input/output error";
        case grInvalidFont: return "Invalid font";
        case grInvalidFontNum: return "Invalid font number";
        default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

void closegraph() {
    detail::Kernel& k = kernel();
    k.graphics_mode = false;
    k.pixels.clear();
    k.pixels.shrink_to_fit();
}

void restorecrtmode() { kernel().graphics_mode = false; }

bool in_graphics_mode() { return kernel().graphics_mode; }

int getmaxx() { return kernel().adapter ? kernel().adapter->width - 1 : 0; }
int getmaxy() { return kernel().adapter ? kernel().adapter->height - 1 : 0; }
int getmaxcolor() { return kernel().adapter ? kernel().adapter->colours - 1 : 0; }

void getaspectratio(int& xasp, int& yasp) {
    xasp = kernel().adapter ? kernel().adapter->xasp : 10000;
    yasp = 10000;
}

void setcolor(int colour) { kernel().colour = colour; }
int getcolor() { return kernel().colour; }

void setlinestyle(int style, unsigned pattern, int thickness) {
    detail::Kernel& k = kernel();
    if (style < SOLID_LINE || style > 4 || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        k.result = grError;
        return;
    }
    k.line_style = style;
    k.line_pattern = pattern;
    k.thickness = thickness;
}

void setfillstyle(int pattern, int colour) {
    detail::Kernel& k = kernel();
    if (pattern < EMPTY_FILL || pattern > CLOSE_DOT_FILL) {
        k.result = grError;
        return;
    }
    k.fill_pattern = pattern;
    k.fill_colour = colour;
}

void moveto(int x, int y) { kernel().cp_x = x, kernel().cp_y = y; }
int getx() { return kernel().cp_x; }
int gety() { return kernel().cp_y; }

void lineto(int x, int y) {
    detail::draw_line(kernel().cp_x, kernel().cp_y, x, y);
    moveto(x, y);
}

void linerel(int dx, int dy) { lineto(kernel().cp_x + dx, kernel().cp_y + dy); }

void line(int x1, int y1, int x2, int y2) { detail::draw_line(x1, y1, x2, y2); }

void rectangle(int left, int top, int right, int bottom) {
    detail::draw_line(left, top, right, top);
    detail::draw_line(right, top, right, bottom);
    detail::draw_line(right, bottom, left, bottom);
    detail::draw_line(left, bottom, left, top);
}

void bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    for (int y = std::max(top, 0); y <= std::min(bottom, getmaxy()); ++y) detail::fill_row(y, left, right);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    bar(left, top, right, bottom);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    detail::draw_line(left, top, left, bottom);
    detail::draw_line(left, bottom, right, bottom);
    detail::draw_line(right, bottom, right, top);
    const int dy = depth * 3 / 4;  // the receding side slants up at 3/4 of its depth
    if (depth > 0) {
        detail::draw_line(right, bottom, right + depth, bottom - dy);
        detail::draw_line(right + depth, bottom - dy, right + depth, top - dy);
    }
    if (topflag) {
        detail::draw_line(left, top, right, top);
        if (depth > 0) {
            detail::draw_line(left, top, left + depth, top - dy);
            detail::draw_line(left + depth, top - dy, right + depth, top - dy);
            detail::draw_line(right, top, right + depth, top - dy);
        }
    }
}

void circle(int x, int y, int radius) { detail::arc_outline(x, y, radius, {0, 360 * detail::angle_units}); }

void arc(int x, int y, int start_angle, int end_angle, int radius) {
    detail::arc_outline(x, y, radius, detail::sweep_of(start_angle, end_angle));
    detail::remember_arc(x, y, radius, start_angle, end_angle);
}

void getarccoords(ArcCoords& coords) { coords = kernel().arc; }

void pieslice(int x, int y, int start_angle, int end_angle, int radius) {
    const detail::Sweep sweep = detail::sweep_of(start_angle, end_angle);
    const int rx = std::max(radius, 0), ry = detail::y_radius(rx);
    const int64_t rx2 = static_cast<int64_t>(rx) * rx, ry2 = static_cast<int64_t>(ry) * ry;
    const detail::SweepTest test(sweep, rx, ry);
    for (int dy = -ry; dy <= ry; ++dy) {
        // The row inside the ellipse is -half..half: a square root's guess,
        // put right by the exact test.
        const auto in_ellipse = [&](int h) { return h * h * ry2 + dy * dy * rx2 <= rx2 * ry2; };
        const double share = ry == 0 ? 1.0 : 1.0 - static_cast<double>(dy) * dy / static_cast<double>(ry2);
        int half = static_cast<int>(rx * std::sqrt(std::max(share, 0.0)));
        while (half < rx && in_ellipse(half + 1)) ++half;
        while (half >= 0 && !in_ellipse(half)) --half;
        if (half < 0) continue;
        if (dy == 0 && sweep.span > 0) detail::fill_pixel(x, y);  // the centre has no angle
        if (sweep.span > 0) detail::fill_pie_row(x, y, dy, -half, half, test);
    }
    detail::arc_outline(x, y, rx, sweep);
    detail::remember_arc(x, y, rx, start_angle, end_angle);
    if (sweep.span >= 360 * detail::angle_units) return;
    // The two radii, solid whatever the line style.
    detail::Kernel& k = kernel();
    const int style = k.line_style;
    k.line_style = SOLID_LINE;
    detail::draw_line(x, y, k.arc.xstart, k.arc.ystart);
    detail::draw_line(x, y, k.arc.xend, k.arc.yend);
    k.line_style = style;
}

void putpixel(int x, int y, int colour) { detail::plot(x, y, colour); }

int getpixel(int x, int y) {
    const detail::Kernel& k = kernel();
    if (!k.graphics_mode || x < 0 || y < 0 || x > getmaxx() || y > getmaxy()) return 0;
    return k.pixels[static_cast<size_t>(y) * k.adapter->width + x];
}

void cleardevice() {
    detail::Kernel& k = kernel();
    std::fill(k.pixels.begin(), k.pixels.end(), 0);
    ++k.generation;
    k.cp_x = k.cp_y = 0;
    platform::host().trace("clear", {});
}

// The viewport is always the whole screen.
void clearviewport() { cleardevice(); }

// An image is its width and height as two 16-bit words, then one byte a pixel.
unsigned imagesize(int left, int top, int right, int bottom) {
    const unsigned w = static_cast<unsigned>(std::abs(right - left) + 1);
    const unsigned h = static_cast<unsigned>(std::abs(bottom - top) + 1);
    return 4 + w * h;
}

void getimage(int left, int top, int right, int bottom, void* buffer) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    auto* out = static_cast<uint8_t*>(buffer);
    const int w = right - left + 1, h = bottom - top + 1;
    out[0] = static_cast<uint8_t>(w), out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(h), out[3] = static_cast<uint8_t>(h >> 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[4 + y * w + x] = static_cast<uint8_t>(getpixel(left + x, top + y));
}

void putimage(int left, int top, const void* buffer, int op) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    const int w = in[0] | (in[1] << 8), h = in[2] | (in[3] << 8);
    const auto mask = static_cast<uint8_t>(getmaxcolor());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t src = in[4 + y * w + x];
            const auto dst = static_cast<uint8_t>(getpixel(left + x, top + y));
            uint8_t v = src;
            switch (op) {
                case XOR_PUT: v = dst ^ src; break;
                case OR_PUT: v = dst | src; break;
                case AND_PUT: v = dst & src; break;
                case NOT_PUT: v = static_cast<uint8_t>(~src) & mask; break;
                default: break;
            }
            detail::plot_stored(left + x, top + y, v);
        }
    }
}

platform::Frame current_frame() {
    const detail::Kernel& k = kernel();
    if (!k.graphics_mode) return console::current_frame();
    return {k.adapter->width, k.adapter->height, k.pixels.data(), &detail::palette_for(k.adapter->colours),
            k.generation};
}

}  // namespace gfx
