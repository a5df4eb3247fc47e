// SPDX-License-Identifier: GPL-3.0-or-later
// The Host interface: everything the platform layer needs from the outside
// world (a window or a script), and the hooks that let a host trace events.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/key_wait.h"

namespace platform {

struct Rgb {
    uint8_t r, g, b;
};

// What the screen shows right now: one byte a pixel, a colour number, and
// the palette that turns colour numbers into true colours.
struct Frame {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;
    const std::array<Rgb, 256>* palette = nullptr;
    uint64_t generation = 0;  // changes whenever the pixels change
};

// Thrown by a host when its window is closed, its input ends or the process
// is asked to stop; the program unwinds, writes the records and ends.
struct HostClosed : std::runtime_error {
    HostClosed() : std::runtime_error("host closed") {}
};

using TraceValue = std::variant<int64_t, std::string>;
struct TraceField {
    std::string_view name;
    TraceValue value;
};

class Host {
public:
    virtual ~Host() = default;

    // Shows the frame; called before every wait, so a host may skip it when
    // the generation has not changed.
    virtual void present(const Frame& frame) = 0;

    // What the coming reads of keys take, told before each of them; a host
    // that offers keys on the screen shows these.
    virtual void keys_wanted(const KeyWait&) {}
    // Blocks until a key code (0 to 255) arrives; throws HostClosed.
    virtual int read_key() = 0;
    // Whether a key is waiting; never blocks for long; throws HostClosed.
    virtual bool key_waiting() = 0;

    // Milliseconds since the program started.
    virtual int64_t now_ms() = 0;
    // Blocks until now_ms() reaches t; throws HostClosed.
    virtual void wait_until_ms(int64_t t) = 0;
    // Seconds of the time of day, for seeding the random generator.
    virtual int64_t time_of_day_s() = 0;

    // Speaker: a square wave at hz, or silence for 0.
    virtual void set_tone(int hz) = 0;

    // A line the program wrote to its text console or standard output.
    virtual void console_line(const std::string& line) = 0;

    // One event of the trace; hosts that keep no trace ignore it.
    virtual void trace(std::string_view, std::initializer_list<TraceField>) {}
};

// The host the platform layer talks to; a silent one that has no keys is in
// place until attach_host is called.
Host& host();
void attach_host(Host* h);

// Hands the current frame to the host; called before every wait.
void present();

}  // namespace platform
