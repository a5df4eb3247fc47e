// SPDX-License-Identifier: GPL-3.0-or-later
// Sound and pacing.
#include "toolkit/sound.h"

#include <array>
#include <cmath>

#include "platform/devices.h"

namespace nb {
namespace {

// The tick clock's rate converts note durations and pause milliseconds into ticks.
constexpr double ticks_per_second = 18.2;
// Notes at or below this frequency are rests.
constexpr double lowest_tone_hz = 18;

// A duration of 85 is 85/600 second, which is 85 * 18.2 / 600, about 2.58 ticks.
constexpr std::array<Note, 15> menu_notes = {{
    {261.6, 85}, {0, 85}, {261.6, 85}, {0, 127.5}, {329.6, 85}, {0, 85}, {329.6, 85}, {0, 127.5},
    {392, 85}, {370, 85}, {392, 85}, {0, 85}, {523.3, 85}, {493.9, 85}, {523.3, 85},
}};
constexpr std::array<Note, 7> praise_notes = {{
    {261.6, 85}, {349.2, 170}, {440, 170}, {523.3, 170}, {0, 85}, {440, 85}, {523.3, 340},
}};
constexpr std::array<Note, 25> title_notes = {{
    {329.6, 85}, {392, 85}, {440, 85}, {392, 85}, {523.3, 85}, {392, 85}, {440, 85}, {392, 85}, {659.3, 85},
    {392, 85}, {440, 85}, {392, 85}, {523.3, 85}, {392, 85}, {440, 85}, {392, 85}, {329.6, 85}, {392, 85},
    {440, 85}, {392, 85}, {523.3, 85}, {587.3, 85}, {659.3, 85}, {698.5, 85}, {784, 170},
}};
constexpr std::array<Note, 7> greeting_notes = {{
    {261.6, 255}, {261.6, 85}, {392, 170}, {440, 170}, {466.2, 170}, {440, 170}, {523.3, 510},
}};
constexpr std::array<Note, 16> fanfare_notes = {{
    {196, 170}, {220, 170}, {261.6, 170}, {293.7, 170}, {220, 170}, {261.6, 170}, {293.7, 170}, {329.6, 170},
    {261.6, 170}, {329.6, 170}, {392, 170}, {440, 170}, {329.6, 170}, {392, 170}, {440, 170}, {523.3, 170},
}};
constexpr std::array<Note, 10> cheer_notes = {{
    {196, 170}, {261.6, 510}, {196, 170}, {293.7, 510}, {261.6, 85}, {293.7, 85}, {329.6, 170}, {293.7, 170},
    {261.6, 170}, {392, 510},
}};
constexpr std::array<Note, 11> bright_notes = {{
    {261.6, 170}, {329.6, 85}, {349.2, 85}, {392, 170}, {329.6, 170}, {293.7, 170}, {329.6, 85}, {349.2, 85},
    {329.6, 85}, {349.2, 85}, {392, 340},
}};

// Waits until the tick clock reads at least the whole part of its reading
// now plus the given number of ticks.
void wait_ticks(double ticks) {
    // The fraction is dropped from the target: with the clock at 100 and 2.58 ticks asked for, the
    // wait ends at tick 102.
    const double target = static_cast<double>(platform::ticks()) + ticks;
    platform::wait_for_tick(static_cast<int64_t>(std::floor(target)));
}

// The previous note is silenced first so a rest stays silent; the new tone sounds through the wait
// and is stopped by the next note or by the caller.
void play_note(const Note& note) {
    platform::nosound();
    if (note.freq_hz > lowest_tone_hz) platform::sound(static_cast<int>(note.freq_hz));
    wait_ticks(note.duration * ticks_per_second / 600);
}

}  // namespace

const Tune menu_tune = menu_notes;
const Tune praise_tune = praise_notes;
const Tune title_tune = title_notes;
const Tune greeting_tune = greeting_notes;
const Tune fanfare_tune = fanfare_notes;
const Tune cheer_tune = cheer_notes;
const Tune bright_tune = bright_notes;

// Timed by the millisecond delay, not the tick clock, and always silent afterwards.
void beep(int16_t freq_hz, int16_t time_ms) {
    if (sound_on != 1) return;
    platform::nosound();
    if (freq_hz > lowest_tone_hz) platform::sound(freq_hz);
    platform::delay_ms(time_ms);
    platform::nosound();
}

void chirp(int16_t freq_hz, int16_t time_ms) {
    if (sound_on != 1) return;
    // Four rising beeps 60 Hz apart: a chirp at 440 plays 440, 500, 560 and 620 and lasts four
    // times time_ms.
    for (int step = 0; step < 4; ++step) beep(static_cast<int16_t>(freq_hz + 60 * step), time_ms);
}

void play_tune(Tune tune) {
    if (sound_on != 1) return;
    for (const Note& note : tune) play_note(note);
    // The last note is still sounding after its wait, so it is stopped here.
    platform::nosound();
}

void play_tune_reversed(Tune tune) {
    if (sound_on != 1) return;
    for (auto note = tune.rbegin(); note != tune.rend(); ++note) play_note(*note);
    platform::nosound();
}

// Runs whatever sound_on says; at pace 100 the wait is 1.82 ticks, floored as in wait_ticks.
void pause(double time_ms) { wait_ticks(time_ms / 1000 * ticks_per_second); }

void pause_during(double time_ms, const std::function<void()>& work) {
    // The target is fixed before the work runs, so the time the work takes counts towards the
    // pause.
    const double target = static_cast<double>(platform::ticks()) + time_ms / 1000 * ticks_per_second;
    work();
    platform::wait_for_tick(static_cast<int64_t>(std::floor(target)));
}

}  // namespace nb
