// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, the frame every menu is drawn in, and the random digits
// and signs that decorate the menus.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace nb {

struct MenuText {
    std::string_view title;
    std::array<std::string_view, 7> items;
};

// Menu 0 is the main menu; menus 1 to 6 the topic menus in its order.
extern const std::array<MenuText, 7> menu_texts;

// Runs the main menu from the top: decorations, rising run, frame, tune,
// then its keys. Returns only when leaving the program did not end it.
void main_menu();
void draw_menu_frame(int16_t menu);
void scatter_decoration(std::string_view text);

}  // namespace nb
