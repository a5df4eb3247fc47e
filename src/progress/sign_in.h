// SPDX-License-Identifier: GPL-3.0-or-later
// Student sign-in: the walk over the occupied records asking "Is this" for
// each pupil, the name entry for a new pupil, and the hand-over to the
// menus. Every path ends by entering the main menu afresh.
#pragma once

#include <cstdint>
#include <string>

namespace nb {

inline std::string student_first_name;
inline std::string student_last_name;
// Set by Settings after deleting a pupil: the name prompts ask for a new name.
inline int16_t new_name_pending = 0;

inline constexpr int16_t name_length = 17;

// Beginner's mode, which the pupil may choose after the greeting; set once
// at start-up.
void set_beginners_mode(void (*mode)(int16_t step));

[[noreturn]] void sign_in();
[[noreturn]] void offer_next_student();
[[noreturn]] void enter_student_names();
bool confirm_student_names();
std::string read_name();

}  // namespace nb
