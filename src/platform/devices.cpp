// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard, speaker, clocks and random generator on top of the host.
#include "platform/devices.h"

#include "platform/console.h"
#include "platform/host.h"

namespace platform {
namespace {

struct Speaker {
    int freq_hz = 0;  // 0 while silent
    int64_t since_ms = 0;
};

Speaker speaker;
uint32_t random_state = 1;

// The clock has 182 ticks in 10 seconds.
constexpr int64_t ticks_per_10s = 182;

}  // namespace

int getch(const KeyWait& wait) {
    present();
    host().keys_wanted(wait);
    const int code = host().read_key();
    host().trace("key", {{"code", int64_t{code}}});
    return code;
}

int getche(const KeyWait& wait) {
    const int code = getch(wait);
    if (code != 0) console::teletype(static_cast<char>(code));
    return code;
}

bool kbhit(const KeyWait& wait) {
    present();
    host().keys_wanted(wait);
    return host().key_waiting();
}

void sound(int freq_hz) {
    // What was drawn before the tone is on the screen while it sounds (and
    // before a sound device that is slow to open delays it).
    present();
    nosound();
    speaker = {freq_hz, host().now_ms()};
    host().set_tone(freq_hz);
}

void nosound() {
    if (speaker.freq_hz == 0) return;
    host().set_tone(0);
    host().trace("tone", {{"hz", int64_t{speaker.freq_hz}}, {"ms", host().now_ms() - speaker.since_ms}});
    speaker.freq_hz = 0;
}

int64_t ticks() { return host().now_ms() * ticks_per_10s / 10000; }

void delay_ms(int64_t ms) {
    present();
    host().wait_until_ms(host().now_ms() + ms);
}

void wait_for_tick(int64_t tick) {
    present();
    // The first millisecond at which the tick count reaches `tick`.
    host().wait_until_ms((tick * 10000 + ticks_per_10s - 1) / ticks_per_10s);
}

int64_t time_of_day_s() { return host().time_of_day_s(); }

void random_seed(uint32_t seed) { random_state = seed; }

int random_value() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<int>((random_state >> 16) & 0x7FFF);
}

int random_mod(int n) { return random_value() % n; }

void seed_random_from_clock() { random_seed(static_cast<uint32_t>(time_of_day_s())); }

std::string local_time_text(std::time_t time, const char* format) {
    std::tm local{};
    localtime_r(&time, &local);
    std::string text(64, '\0');
    text.resize(std::strftime(text.data(), text.size(), format, &local));
    return text;
}

}  // namespace platform
