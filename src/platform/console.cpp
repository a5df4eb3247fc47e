// SPDX-License-Identifier: GPL-3.0-or-later
// The text console: an 80x25 character screen with attributes, copied line
// by line to standard output through the host.
#include "platform/console.h"

#include <array>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/palette.h"

namespace console {
namespace {

// The attribute byte holds the foreground in its low four bits and the background in its high
// four, so 0x07 is light grey on black.
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

// generation rises with each change to the cells, and rendered records the generation last drawn
// into pixels, so current_frame redraws only after a change. pixels holds one palette index for
// each pixel of the 640x400 frame.
struct Screen {
    std::array<Cell, columns * rows> cells{};
    int column = 0, row = 0;
    uint8_t attr = 0x07;
    std::string pending_line;  // standard output is written a line at a time
    uint64_t generation = 1;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(columns) * 8 * rows * 16);
    uint64_t rendered = 0;
};

Screen& screen() {
    static Screen s;
    return s;
}

void scroll_up() {
    Screen& s = screen();
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < columns; ++c) s.cells[(r - 1) * columns + c] = s.cells[r * columns + c];
    for (int c = 0; c < columns; ++c) s.cells[(rows - 1) * columns + c] = Cell{' ', s.attr};
}

void new_line() {
    Screen& s = screen();
    s.column = 0;
    // Reaching row 25 scrolls the screen and keeps the cursor on the last row.
    if (++s.row == rows) {
        scroll_up();
        s.row = rows - 1;
    }
}

void put(char ch, uint8_t attr) {
    Screen& s = screen();
    ++s.generation;
    // Only a newline sends the gathered line to standard output. A wrap at column 80 moves the
    // cursor to the next screen row but keeps the same output line.
    if (ch == '\n') {
        new_line();
        platform::host().console_line(s.pending_line);
        s.pending_line.clear();
        return;
    }
    // A carriage return moves the cursor back but leaves pending_line as it is.
    if (ch == '\r') {
        s.column = 0;
        return;
    }
    s.pending_line += ch;
    s.cells[s.row * columns + s.column] = Cell{static_cast<uint8_t>(ch), attr};
    if (++s.column == columns) new_line();
}

}  // namespace

void textcolor(int colour) {
    Screen& s = screen();
    // The background nibble is kept: attr 0x17 with colour 14 gives 0x1E.
    s.attr = static_cast<uint8_t>((s.attr & 0xF0) | (colour & 0x0F));
}

void textbackground(int colour) {
    Screen& s = screen();
    // Only three bits of background are kept, so colour 9 gives background 1, and bit 7 is always
    // cleared.
    s.attr = static_cast<uint8_t>((s.attr & 0x0F) | ((colour & 0x07) << 4));
}

void clrscr() {
    Screen& s = screen();
    s.cells.fill(Cell{' ', s.attr});
    s.column = s.row = 0;
    ++s.generation;
}

void gotoxy(int column, int row) {
    Screen& s = screen();
    // A position off the 80x25 screen is ignored and the cursor stays where it was.
    if (column < 1 || column > columns || row < 1 || row > rows) return;
    s.column = column - 1;
    s.row = row - 1;
}

void cputs(std::string_view text) {
    for (char ch : text) put(ch, screen().attr);
}

void print(std::string_view text) {
    // This always uses attribute 0x07, whatever textcolor or textbackground set.
    for (char ch : text) put(ch, 0x07);
}

void teletype(char ch) {
    Screen& s = screen();
    // The glyph is drawn on the graphics screen in the cursor's 8x8 cell, in the highest colour
    // over colour 0, before put moves the cursor on.
    if (gfx::in_graphics_mode() && ch != '\n' && ch != '\r') {
        const auto& glyph = gfx::fonts::bitmap8x8[static_cast<unsigned char>(ch)];
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                gfx::putpixel(s.column * 8 + col, s.row * 8 + row, (glyph[row] & (0x80 >> col)) ? gfx::getmaxcolor() : 0);
    }
    put(ch, s.attr);
}

void flush() {
    Screen& s = screen();
    if (s.pending_line.empty()) return;
    platform::host().console_line(s.pending_line);
    s.pending_line.clear();
}

platform::Frame current_frame() {
    Screen& s = screen();
    constexpr int width = columns * 8;
    if (s.rendered != s.generation) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const Cell cell = s.cells[r * columns + c];
                const auto& glyph = gfx::fonts::bitmap8x8[cell.ch];
                for (int gy = 0; gy < 16; ++gy) {
                    uint8_t* out = &s.pixels[static_cast<size_t>(r * 16 + gy) * width + c * 8];
                    for (int gx = 0; gx < 8; ++gx)
                        out[gx] = (glyph[gy / 2] & (0x80 >> gx)) ? (cell.attr & 0x0F) : (cell.attr >> 4);
                }
            }
        }
        s.rendered = s.generation;
    }
    return {width, rows * 16, s.pixels.data(), &platform::standard_palette(), s.generation};
}

}  // namespace console
