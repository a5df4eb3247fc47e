// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics kernel: an 8-bit framebuffer with the drawing operations of
// the old PC graphics library, under their classic names. Coordinates are
// pixels, (0, 0) at the top left; everything outside the screen is clipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace gfx {

// Driver numbers as adapter detection reports them.
enum Driver : int {
    DETECT = 0,
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMONO = 5,
    IBM8514 = 6,
    HERCMONO = 7,
    ATT400 = 8,
    VGA = 9,
    PC3270 = 10,
};

enum GraphResult : int {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
};

// The drivers and the font that can be linked into the program.
enum class LinkedDriver { cga, hercules, ega_vga, ibm8514 };
enum class LinkedFont { triplex };

enum LineStyle : int { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3 };
enum LineWidth : int { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum FillPattern : int {
    EMPTY_FILL = 0,
    SOLID_FILL = 1,
    LINE_FILL = 2,
    LTSLASH_FILL = 3,
    SLASH_FILL = 4,
    BKSLASH_FILL = 5,
    LTBKSLASH_FILL = 6,
    HATCH_FILL = 7,
    XHATCH_FILL = 8,
    INTERLEAVE_FILL = 9,
    WIDE_DOT_FILL = 10,
    CLOSE_DOT_FILL = 11,
};

enum Font : int { DEFAULT_FONT = 0, TRIPLEX_FONT = 1 };
enum Direction : int { HORIZ_DIR = 0, VERT_DIR = 1 };
enum Justify : int {
    LEFT_TEXT = 0,
    CENTER_TEXT = 1,
    RIGHT_TEXT = 2,
    BOTTOM_TEXT = 0,
    TOP_TEXT = 2,
};
inline constexpr int USER_CHAR_SIZE = 0;

enum PutOp : int { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

struct ArcCoords {
    int x, y, xstart, ystart, xend, yend;
};

// The adapter that detection finds: one of "vga" (the default), "ega",
// "ega-mono", "cga", "hercules", "ibm8514"; any other name is detected as a
// driver outside that set. Returns whether the name is one of the six.
bool select_adapter(std::string_view name);
std::string_view selected_adapter();

int registerbgidriver(LinkedDriver driver);
int registerbgifont(LinkedFont font);

void initgraph(int& driver, int& mode, const std::string& path);
int graphresult();
std::string grapherrormsg(int code);
void closegraph();
void restorecrtmode();

int getmaxx();
int getmaxy();
int getmaxcolor();
void getaspectratio(int& xasp, int& yasp);

void setcolor(int colour);
int getcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
void setfillstyle(int pattern, int colour);

void moveto(int x, int y);
void lineto(int x, int y);
void linerel(int dx, int dy);
int getx();
int gety();
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void circle(int x, int y, int radius);
void arc(int x, int y, int start_angle, int end_angle, int radius);
void getarccoords(ArcCoords& coords);
void pieslice(int x, int y, int start_angle, int end_angle, int radius);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);

void settextstyle(int font, int direction, int size);
void setusercharsize(int mult_x, int div_x, int mult_y, int div_y);
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, std::string_view text);
int textwidth(std::string_view text);
int textheight(std::string_view text);

void cleardevice();
void clearviewport();

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
void putimage(int left, int top, const void* buffer, int op);

// The screen as the host should show it: the graphics framebuffer, or the
// text screen once graphics mode is closed.
platform::Frame current_frame();
bool in_graphics_mode();

}  // namespace gfx
