// SPDX-License-Identifier: GPL-3.0-or-later
// The old PC's keyboard, speaker, clocks and random generator, reached
// through the attached host.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/key_wait.h"

namespace platform {

// Keyboard: one byte a key; an extended key arrives as 0, then its scan code.
// Each wait tells the host what it takes.
int getch(const KeyWait& wait);    // blocking, without echo
int getche(const KeyWait& wait);   // blocking, echoed at the text cursor
bool kbhit(const KeyWait& wait);   // whether a key is waiting

// Speaker.
void sound(int freq_hz);
void nosound();

// Clocks: ticks at 18.2 a second since start; a millisecond delay; waiting
// for a tick; the time of day in seconds.
int64_t ticks();
void delay_ms(int64_t ms);
void wait_for_tick(int64_t tick);
int64_t time_of_day_s();
// A moment of the calendar clock as local time, in strftime's format.
std::string local_time_text(std::time_t time, const char* format);

// The random generator: values 0 to 32767.
void random_seed(uint32_t seed);
int random_value();
// The next random value reduced modulo n ("random mod n").
int random_mod(int n);
// Seeds the generator from the time of day in seconds.
void seed_random_from_clock();

}  // namespace platform
