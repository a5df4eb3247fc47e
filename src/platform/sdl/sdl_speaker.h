// The speaker of the SDL host: a square wave through SDL audio that is only
// open while it sounds. The sound device is opened at the first tone after
// a silence and closed again soon after the last one has been played, so a
// screen that waits for a key costs no wake-ups at all; a computer without
// sound is tried once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::sdl {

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
