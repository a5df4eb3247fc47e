// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard entry: the echoing line entry, its digits-only form, the
// blinking question mark, the bottom-line prompt, and the values of typed
// numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_wait.h"

namespace nb {

// Reads a line at (x, y), centred on x with its baseline at y, in the
// stroked font at built-in size s (0 keeps the user scaling). Ends at Enter
// (the line is erased) or when max_len + 1 characters stand in it (the line
// stays). Backspace leaves a blank that the next character overwrites. An
// extended key (0 and its scan code) is ignored whole. The line is an
// answer: the on-screen keys offer the digits.
std::string read_line(int16_t x, int16_t y, int16_t s, int16_t max_len);
// The same for a word: the on-screen keys offer the letters.
std::string read_text_line(int16_t x, int16_t y, int16_t s, int16_t max_len);
// An answer refusing every key code above 64 with two low tones.
std::string read_digit_line(int16_t x, int16_t y, int16_t s, int16_t max_len);

// The wait of a typed answer and of a typed word.
platform::KeyWait typed_number();
platform::KeyWait typed_text();

// Blinks a "?" at (x, y) until a key is waiting; leaves the key unread. It
// comes before a typed answer unless the wait says otherwise.
void blink_until_key(int16_t x, int16_t y, const platform::KeyWait& wait = typed_number());

// The bottom-line prompt: space goes on, Esc enters the main menu afresh,
// any other key shows the help screen on a cleared screen, then goes on.
void press_space_prompt(int16_t n);

// The help screen the prompt shows; set once at start-up.
void set_help_screen(void (*screen)());

// The whole-number value of a typed text: leading blanks, an optional sign,
// the digits up to the first other character; 0 when there are none.
int32_t whole_number_value(std::string_view text);
// The same with one decimal point allowed.
double decimal_value(std::string_view text);

}  // namespace nb
