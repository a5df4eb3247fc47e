// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host: keys from a script, a virtual clock that moves by
// exactly the time the program waits, a JSON Lines trace and PNG snapshots.
#pragma once

#include <deque>
#include <istream>
#include <ostream>
#include <string>

#include "platform/headless/script.h"
#include "platform/host.h"

namespace platform::headless {

// The virtual clock stops here, so script pauses never make it wrap.
inline constexpr int64_t max_clock_ms = int64_t{1} << 50;

// The read end of a pipe that becomes readable when a stop signal arrives.
int stop_wake_fd();

struct Options {
    std::string snapshot_dir = ".";
    int64_t clock_start_s = 0;  // the time of day at start, in seconds
};

class HeadlessHost final : public Host {
public:
    HeadlessHost(std::istream& script, std::ostream& trace_out, Options options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void present(const Frame& frame) override;
    void keys_wanted(const KeyWait& wait) override { wait_ = wait; }
    int read_key() override;
    bool key_waiting() override;
    int64_t now_ms() override { return now_ms_; }
    void wait_until_ms(int64_t t) override;
    int64_t time_of_day_s() override { return options_.clock_start_s + now_ms_ / 1000; }
    void set_tone(int) override {}
    void console_line(const std::string& line) override;
    void trace(std::string_view ev, std::initializer_list<TraceField> fields) override;

private:
    // Reads script lines until an item is queued; throws HostClosed at the
    // end of the script or when the process is asked to stop.
    void read_more();
    // Takes snapshots and starts pauses at the head of the queue.
    void run_non_keys();
    void snapshot(const std::string& name);
    void check_stop_request() const;

    std::istream& script_;
    std::ostream& out_;
    Options options_;
    std::deque<ScriptItem> queue_;
    int64_t now_ms_ = 0;
    int64_t no_key_until_ms_ = 0;  // a script pause: no key is waiting before then
    Frame frame_;
    KeyWait wait_;  // what the program's wait for a key takes
};

}  // namespace platform::headless
