// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 text screen shown once the graphics screen is closed, with
// colour attributes. Everything written to it also goes to standard output
// (through the host, one line at a time).
#pragma once

#include <string_view>

#include "platform/host.h"

namespace console {

inline constexpr int columns = 80;
inline constexpr int rows = 25;

void textcolor(int colour);
void textbackground(int colour);
void clrscr();
void gotoxy(int column, int row);  // 1-based, as on the old PC
// Coloured output at the cursor ('\n' starts a new line).
void cputs(std::string_view text);
// Plain standard output: the same text screen, in light grey on black.
void print(std::string_view text);
// The echo of a typed key: written at the cursor of the text screen and,
// while graphics mode is on, drawn there on the graphics screen as well.
void teletype(char ch);
// Sends a line not yet ended by '\n' to standard output.
void flush();

// The text screen drawn with the 8x8 font, each glyph row doubled: 640x400.
platform::Frame current_frame();

}  // namespace console
