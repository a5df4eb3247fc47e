// SPDX-License-Identifier: GPL-3.0-or-later
// The attached host, the colour palette, and presenting frames before waits.
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/palette.h"

namespace platform {
namespace {

// In place until a real host is attached: silent, no keys, time stands still.
class NullHost final : public Host {
public:
    void present(const Frame&) override {}
    int read_key() override { throw HostClosed(); }
    bool key_waiting() override { throw HostClosed(); }
    int64_t now_ms() override { return 0; }
    void wait_until_ms(int64_t) override {}
    int64_t time_of_day_s() override { return 0; }
    void set_tone(int) override {}
    void console_line(const std::string&) override {}
};

Host* attached = nullptr;

}  // namespace

Host& host() {
    static NullHost null_host;
    return attached ? *attached : null_host;
}

void attach_host(Host* h) { attached = h; }

void present() { host().present(gfx::current_frame()); }

const std::array<Rgb, 256>& standard_palette() {
    static const auto palette = [] {
        static constexpr Rgb colours[16] = {
            {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
            {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
            {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
        };
        std::array<Rgb, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = colours[i & 15];
        return p;
    }();
    return palette;
}

}  // namespace platform
