// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker of the SDL host.
#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

namespace platform::sdl {
namespace {

// The sound libraries under SDL print their own complaints on standard
// error when a computer has no sound device; the program says it in one
// line of its own instead.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

constexpr int buffer_samples = 1024;

}  // namespace

void SquareWave::fill(float* out, int count, double window_ms) {
    const double ms_per_sample = 1000.0 / sample_rate_;
    const float step = volume / (ramp_s * static_cast<float>(sample_rate_));
    for (int i = 0; i < count; ++i) {
        const double t = window_ms + i * ms_per_sample;
        while (!changes_.empty() && static_cast<double>(changes_.front().at_ms) <= t) {
            wanted_hz_ = changes_.front().hz;
            changes_.pop_front();
        }
        if (playing_hz_ == 0 || level_ == 0) playing_hz_ = wanted_hz_;
        const float target = (wanted_hz_ > 0 && playing_hz_ > 0) ? volume : 0.0f;
        level_ = level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
        if (playing_hz_ > 0) {
            const double before = phase_;
            phase_ += static_cast<double>(playing_hz_) / sample_rate_;
            if (phase_ >= 1) phase_ -= 1;
            const bool half_done = (before < 0.5 && phase_ >= 0.5) || phase_ < before;
            if (half_done && wanted_hz_ > 0) playing_hz_ = wanted_hz_;
        }
        out[i] = playing_hz_ > 0 ? (phase_ < 0.5 ? level_ : -level_) : 0.0f;
    }
}

void SquareWave::reset() {
    changes_.clear();
    wanted_hz_ = playing_hz_ = 0;
    phase_ = 0;
    level_ = 0;
}

// Tone changes are played back a fixed latency after they happened.
struct SdlSpeaker::Impl {
    enum class State { closed, open, unavailable };

    std::function<int64_t()> clock_ms;
    State state = State::closed;
    SDL_AudioDeviceID device = 0;
    int last_hz = 0;
    int64_t last_change_ms = 0;

    // Shared with the audio thread.
    std::mutex mutex;
    SquareWave wave{44100};
    double latency_ms = 50;
    double shift_ms = 0;  // how long the device took to open

    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
    }

    // Plays the stretch of the tone timeline that lies a latency of two
    // buffers, and the time the device took to open, behind the clock:
    // the first tone after a silence starts a latency after it was asked
    // for and keeps its length.
    void fill(float* out, int count) {
        std::lock_guard lock(mutex);
        wave.fill(out, count, static_cast<double>(clock_ms()) - latency_ms - shift_ms);
    }

    void open() {
        const int64_t asked_ms = clock_ms();
        std::string error;
        {
            const QuietStandardError quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = SDL_GetError();
            } else {
                SDL_AudioSpec want{}, have{};
                want.freq = 44100;
                want.format = AUDIO_F32SYS;
                want.channels = 1;
                want.samples = buffer_samples;
                want.callback = callback;
                want.userdata = this;
                device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
                if (device == 0) {
                    error = SDL_GetError();
                    SDL_QuitSubSystem(SDL_INIT_AUDIO);
                } else {
                    wave = SquareWave(have.freq);
                    latency_ms = 2000.0 * have.samples / have.freq;
                }
            }
        }
        if (device == 0) {
            std::cerr << "numbrook: playing without sound: " << error << "\n";
            state = State::unavailable;
            return;
        }
        shift_ms = static_cast<double>(clock_ms() - asked_ms);
        wave.reset();
        state = State::open;
        SDL_PauseAudioDevice(device, 0);
    }

    // Closing the device stops its thread; quitting the subsystem stops the
    // one that watches for devices being plugged in.
    void close() {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
        wave.reset();
        state = State::closed;
    }

    int64_t close_at_ms() const {
        if (state != State::open || last_hz != 0) return -1;
        return last_change_ms + static_cast<int64_t>(latency_ms + shift_ms) + linger_ms;
    }
};

SdlSpeaker::SdlSpeaker(std::function<int64_t()> clock_ms) : impl_(std::make_unique<Impl>()) {
    impl_->clock_ms = std::move(clock_ms);
}

SdlSpeaker::~SdlSpeaker() {
    if (impl_->state == Impl::State::open) impl_->close();
}

void SdlSpeaker::change(int hz) {
    Impl& m = *impl_;
    const int64_t now = m.clock_ms();
    hz = std::max(hz, 0);
    if (m.state == Impl::State::unavailable || (m.state == Impl::State::closed && hz == 0)) return;
    if (m.state == Impl::State::closed) m.open();
    if (m.state != Impl::State::open) return;
    {
        std::lock_guard lock(m.mutex);
        m.wave.change(now, hz);
    }
    m.last_hz = hz;
    m.last_change_ms = now;
}

int64_t SdlSpeaker::close_at_ms() const { return impl_->close_at_ms(); }

void SdlSpeaker::close_if_idle() {
    const int64_t at = impl_->close_at_ms();
    if (at >= 0 && impl_->clock_ms() >= at) impl_->close();
}

bool SdlSpeaker::is_open() const { return impl_->state == Impl::State::open; }

}  // namespace platform::sdl
