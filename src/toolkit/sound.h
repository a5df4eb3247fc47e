// SPDX-License-Identifier: GPL-3.0-or-later
// Tones, chirps, the seven tunes and the pauses that pace every screen.
// Pauses and tunes are measured on the 18.2-per-second tick clock, tones
// and chirps on the millisecond delay; only pauses sound when sound is off.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace nb {

inline int16_t sound_on = 1;  // only 1 lets sound out
inline int16_t pace = 100;    // milliseconds; every pause is a multiple of it

// A note: a frequency in hertz (18 or less is a rest) and a duration in
// units of 1/600 second.
struct Note {
    double freq_hz;
    double duration;
};
using Tune = std::span<const Note>;

extern const Tune menu_tune;
extern const Tune praise_tune;
extern const Tune title_tune;
extern const Tune greeting_tune;
extern const Tune fanfare_tune;
extern const Tune cheer_tune;
extern const Tune bright_tune;

void beep(int16_t freq_hz, int16_t time_ms);
void chirp(int16_t freq_hz, int16_t time_ms);
void play_tune(Tune tune);
void play_tune_reversed(Tune tune);
void pause(double time_ms);
// A pause that starts now and takes in the time the work takes, so work
// done while a screen is read never lengthens it.
void pause_during(double time_ms, const std::function<void()>& work);

}  // namespace nb
