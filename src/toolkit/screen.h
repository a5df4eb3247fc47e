// SPDX-License-Identifier: GPL-3.0-or-later
// The screen set up for the adapter and the values fixed then, the layout grid, and
// the drawing primitives every screen shares: hues, panels, text sizes, bold
// and thick text, inverted cells, the arrow, the lesson banner and the
// pencil-and-paper notice.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

// Fixed by start-up for the adapter; Settings may change colour_mode and
// pen_colour.
inline int16_t max_x = 0;
inline int16_t max_y = 0;
inline int16_t pen_colour = 15;
inline int16_t colour_mode = 0;  // 1 colour screen, 2 CGA, 0 monochrome
inline int16_t text_scale_x = 9;
inline int16_t text_scale_y = 13;
inline int16_t aspect_percent = 100;

// The layout units every screen sets for itself; max_x/2 and max_y/10 is
// the standard grid.
inline int16_t unit_x = 0;
inline int16_t unit_y = 0;
inline int16_t text_size = 0;  // the last step given to set_text_size

// Sets up the screen and the adapter's values for the program and for the
// teacher's graph pictures alike; ends the program when the adapter cannot
// be used.
void graphics_setup();

// The standard grid.
void standard_grid();

// Drawing colour back to the adapter's ordinary colour.
void use_pen_colour();

void set_hue(int16_t hue);
void draw_panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill);
void draw_hued_panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t hue);
// The panel in the middle of the standard grid that offers a demonstration,
// with text size 3 centred on the grid's column for its question.
void offer_panel(int16_t fill, int16_t hue);
void clear_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws the text again in colour 0, then goes back to the pen.
void erase_text(int16_t x, int16_t y, std::string_view text);
void set_text_size(int16_t n);
void set_text_size_vertical(int16_t n);
void draw_bold_text(int16_t x, int16_t y, int16_t size, std::string_view text);
void draw_thick_text(int16_t x, int16_t y, int16_t size, std::string_view text);
void invert_cell(int16_t x, int16_t y);
void draw_arrow(int16_t x, int16_t y, int16_t length);
void lesson_banner(int16_t fill, std::string_view topic, std::string_view title);
void banner_sample(std::string_view text, int16_t n);
void pencil_notice();

}  // namespace nb
