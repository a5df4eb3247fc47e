// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker of the SDL host: a square wave through SDL audio that is only
// open while it sounds. The sound device is opened at the first tone after
// a silence and closed again soon after the last one has been played, so a
// screen that waits for a key costs no wake-ups at all; a computer without
// sound is tried once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace platform::sdl {

// The wave the speaker plays: tone changes are queued with the time they
// happened and each takes effect at its own sample, so that even a 10 ms
// tone lasts its 10 ms whatever the buffer size; the level ramps over a few
// milliseconds when a tone starts or stops, and the frequency changes only
// at the end of a half wave, so tone changes do not click.
class SquareWave {
public:
    explicit SquareWave(int sample_rate) : sample_rate_(sample_rate) {}

    void change(int64_t at_ms, int hz) { changes_.push_back({at_ms, hz}); }
    // Fills `count` samples, the first at window_ms on the changes' clock.
    void fill(float* out, int count, double window_ms);
    // Silence, and no changes waiting.
    void reset();

    static constexpr float volume = 0.18f;
    static constexpr float ramp_s = 0.003f;

private:
    struct Change {
        int64_t at_ms;
        int hz;
    };
    int sample_rate_;
    std::deque<Change> changes_;
    int wanted_hz_ = 0;
    int playing_hz_ = 0;
    double phase_ = 0;  // 0 to 1 over one wave
    float level_ = 0;
};

class SdlSpeaker {
public:
    // `clock_ms` is the program's clock, the one tone changes are timed by.
    explicit SdlSpeaker(std::function<int64_t()> clock_ms);
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // A square wave at hz from now on, or silence for 0.
    void change(int hz);

    // When the device should be closed if nothing sounds before then, on
    // the program's clock; -1 while it is closed or still sounding.
    int64_t close_at_ms() const;
    // Closes the device once close_at_ms has passed.
    void close_if_idle();

    bool is_open() const;

    // Silence after the last tone before the device is closed.
    static constexpr int64_t linger_ms = 500;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
