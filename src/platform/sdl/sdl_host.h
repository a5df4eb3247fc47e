// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host: a resizable window that keeps the old monitor's 4:3 shape,
// the keyboard mapped to the old PC's key codes, and the speaker as a square
// wave through SDL audio.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace platform::sdl {

class SdlHost final : public Host {
public:
    // Opens the window; empty with a message when there is no display.
    static std::unique_ptr<SdlHost> open(const std::string& title, std::string& error);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void present(const Frame& frame) override;
    int read_key() override;
    bool key_waiting() override;
    int64_t now_ms() override;
    void wait_until_ms(int64_t t) override;
    int64_t time_of_day_s() override;
    void set_tone(int hz) override;
    void console_line(const std::string& line) override;

    struct Impl;

private:
    explicit SdlHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
