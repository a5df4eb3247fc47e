// SPDX-License-Identifier: GPL-3.0-or-later
// What every topic menu shares: its frame, keys and decorations.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

// What happens to the screen when a key the menu does not use sends the
// pupil back to the main menu.
enum class OtherKey { clears, keeps_screen };

struct TopicMenu {
    int16_t number;        // for draw_menu_frame
    void (*decorate)();
    char return_key;
    OtherKey other_key;
    void (*on_entry)();    // a rule applied after the frame, or none
    // The items' screens, keys "1" up to the one before the return key.
    std::array<void (*)(), 6> items;
};

void run_topic_menu(const TopicMenu& menu);

// The decorations each menu scatters before its frame.
void counting_decorations();
void operations_decorations();
void estimating_decorations();
void word_problem_decorations();
void fractions_decorations();
void shapes_decorations();

}  // namespace nb
