// SPDX-License-Identifier: GPL-3.0-or-later
// The animated title screen shown once at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace nb {

// The group whose records these are (the launcher's --group), shown on the
// title screen; empty for none.
inline std::string group_name;

void title_screen();

// The maker's logo in the upper left part of the screen; leaves the units
// at max_x/10 by max_y/10 and the text centred with its baseline at y.
void draw_maker_logo(int16_t colour);

// A triangle of dots with its apex at (x, y), widening to the right when
// direction is 1 and to the left when 0.
void dot_arrowhead(int16_t direction, int16_t x, int16_t y, int16_t colour);

}  // namespace nb
