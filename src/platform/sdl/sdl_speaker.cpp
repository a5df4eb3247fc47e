// The speaker of the SDL host.
#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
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
constexpr float volume = 0.18f;
constexpr float ramp_s = 0.003f;

}  // namespace

// The wave: its level ramps over a few milliseconds when it starts or
// stops, and its frequency changes only at the end of a half wave, so tone
// changes do not click. Tone changes are queued with the time they
// happened and played back a fixed latency later, each at its own sample,
// so that even a 10 ms tone lasts its 10 ms whatever the buffer size.
struct SdlSpeaker::Impl {
    struct Change {
        int64_t at_ms;
        int hz;
    };
    enum class State { closed, open, unavailable };

    std::function<int64_t()> clock_ms;
    State state = State::closed;
    SDL_AudioDeviceID device = 0;
    int last_hz = 0;
    int64_t last_change_ms = 0;

    // Shared with the audio thread.
    std::mutex mutex;
    std::deque<Change> changes;
    int sample_rate = 44100;
    double latency_ms = 50;
    double shift_ms = 0;  // how long the device took to open
    int wanted_hz = 0;
    int playing_hz = 0;
    double phase = 0;  // 0 to 1 over one wave
    float level = 0;

    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
    }

    // Plays the stretch of the tone timeline that lies a latency of two
    // buffers, and the time the device took to open, behind the clock:
    // the first tone after a silence starts a latency after it was asked
    // for and keeps its length.
    void fill(float* out, int count) {
        const double ms_per_sample = 1000.0 / sample_rate;
        const float step = volume / (ramp_s * static_cast<float>(sample_rate));
        std::lock_guard lock(mutex);
        const double window_ms = static_cast<double>(clock_ms()) - latency_ms - shift_ms;
        for (int i = 0; i < count; ++i) {
            const double t = window_ms + i * ms_per_sample;
            while (!changes.empty() && static_cast<double>(changes.front().at_ms) <= t) {
                wanted_hz = changes.front().hz;
                changes.pop_front();
            }
            if (playing_hz == 0 || level == 0) playing_hz = wanted_hz;
            const float target = (wanted_hz > 0 && playing_hz > 0) ? volume : 0.0f;
            level = level < target ? std::min(target, level + step) : std::max(target, level - step);
            if (playing_hz > 0) {
                const double before = phase;
                phase += static_cast<double>(playing_hz) / sample_rate;
                if (phase >= 1) phase -= 1;
                const bool half_done = (before < 0.5 && phase >= 0.5) || phase < before;
                if (half_done && wanted_hz > 0) playing_hz = wanted_hz;
            }
            out[i] = playing_hz > 0 ? (phase < 0.5 ? level : -level) : 0.0f;
        }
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
                    sample_rate = have.freq;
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
        wanted_hz = playing_hz = 0;
        phase = 0;
        level = 0;
        state = State::open;
        SDL_PauseAudioDevice(device, 0);
    }

    // Closing the device stops its thread; quitting the subsystem stops the
    // one that watches for devices being plugged in.
    void close() {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
        changes.clear();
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
        m.changes.push_back({now, hz});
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
