// SPDX-License-Identifier: GPL-3.0-or-later
// Settings, opened from the main menu with Alt-F9: the pupil's encouraging
// words and word-problem names, the pupils themselves, the sound, and on
// EGA and VGA the colour or monochrome display.
#pragma once

#include <cstdint>

namespace nb {

void settings_menu();

enum ListKind : int16_t { problem_names_list = 0, praise_words_list = 1, pupils_list = 2 };
void edit_list(int16_t which);

void sound_switch();
void display_switch();

}  // namespace nb
