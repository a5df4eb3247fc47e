// SPDX-License-Identifier: GPL-3.0-or-later
// The browser host of the WebAssembly build: the frame on the page's
// canvas, keys from the page, tones through Web Audio, and the records file
// kept in the browser's storage. Its waits are waits on the browser's event
// loop (Asyncify), so the program keeps its blocking shape.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host.h"

namespace platform::web {

class WebHost final : public Host {
public:
    // With a clock start, the time of day runs from it as the headless
    // host's does (the same keys then draw the same screens). Fast, the
    // pauses and tunes take no real time, as on the headless host's
    // virtual clock; a screen that waits for a key still waits in real
    // time.
    WebHost(std::optional<int64_t> clock_start_s, bool fast);

    void present(const Frame& frame) override;
    void keys_wanted(const KeyWait& wait) override;
    int read_key() override;
    bool key_waiting() override;
    int64_t now_ms() override;
    void wait_until_ms(int64_t t) override;
    int64_t time_of_day_s() override;
    void set_tone(int hz) override;
    void console_line(const std::string& line) override;
    void trace(std::string_view ev, std::initializer_list<TraceField> fields) override;

private:
    double start_ms_;
    std::optional<int64_t> clock_start_s_;
    bool fast_;
    int64_t skipped_ms_ = 0;    // the time fast waits did not take
    bool polling_ = false;      // the program found no key waiting and has not read one since
    uint64_t shown_generation_ = 0;
    std::optional<KeyWait> told_;  // the wait the page was last told of
    std::vector<uint8_t> rgba_;
};

// Keeps the records file in the browser's storage: called after every
// write of it.
void keep_records_file(const std::string& name);

}  // namespace platform::web
