// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL speaker, played offline through SDL's disk audio driver, which
// writes the samples to a file at the pace of a real device, and its wave
// computed sample by sample.
#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

class SdlSpeakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", samples_file.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        SDL_Quit();
    }
    int64_t now_ms() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    }
    static void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // Waits for the device to close after the last tone.
    static bool closes(platform::sdl::SdlSpeaker& speaker) {
        for (int i = 0; i < 300 && speaker.is_open(); ++i) {
            speaker.close_if_idle();
            sleep_ms(10);
        }
        return !speaker.is_open();
    }
    // The first and the last sounding sample of the file.
    std::pair<size_t, size_t> sounding() const {
        const auto bytes = testing_support::file_bytes(samples_file);
        const auto* samples = reinterpret_cast<const float*>(bytes.data());
        const size_t n = bytes.size() / sizeof(float);
        size_t first = n, last = 0;
        for (size_t i = 0; i < n; ++i) {
            if (samples[i] == 0.0f) continue;
            first = std::min(first, i);
            last = i;
        }
        return {first, last};
    }

    testing_support::TempFolder folder{"numbrook-speaker"};
    std::string samples_file = (folder.path() / "samples.raw").string();
    Clock::time_point start = Clock::now();
};

// The device opens at the first tone, plays it, and closes once the
// silence after the last tone has lasted; how the tone lies in time is
// the wave's own test below, free of the machine's scheduling.
TEST_F(SdlSpeakerTest, TheDeviceIsOpenOnlyWhileItSounds) {
    platform::sdl::SdlSpeaker speaker([this] { return now_ms(); });
    speaker.change(440);
    ASSERT_TRUE(speaker.is_open());
    sleep_ms(40);
    const int64_t silent_from = now_ms();
    speaker.change(0);
    EXPECT_GE(speaker.close_at_ms(), silent_from + platform::sdl::SdlSpeaker::linger_ms)
        << "closing waits for the silence after the tone";
    ASSERT_TRUE(closes(speaker)) << "the device closes once the tone has been played";
    const auto [first, last] = sounding();
    EXPECT_LT(first, last) << "the tone was played";
}

// The wave, sample by sample, from tone changes on its own clock: a tone
// starts at its own sample whatever the buffer, lasts its length (and a
// ramp to silence), and sounds at its frequency.
TEST(SquareWave, EachToneStartsAtItsSampleAndLastsItsLength) {
    constexpr int rate = 44100, buffer = 1024;
    for (const int tone_ms : {10, 40}) {
        SCOPED_TRACE(tone_ms);
        platform::sdl::SquareWave wave(rate);
        wave.change(100, 880);
        wave.change(100 + tone_ms, 0);
        std::vector<float> samples(rate / 2);
        for (size_t at = 0; at < samples.size(); at += buffer)
            wave.fill(samples.data() + at, static_cast<int>(std::min<size_t>(buffer, samples.size() - at)),
                      at * 1000.0 / rate);
        size_t first = samples.size(), last = 0, sign_changes = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (samples[i] == 0.0f) continue;
            first = std::min(first, i);
            if (last > 0 && (samples[i] > 0) != (samples[last] > 0)) ++sign_changes;
            last = i;
        }
        EXPECT_EQ(first, size_t{4410}) << "the first sample at 100 ms";
        const size_t end = static_cast<size_t>((100 + tone_ms) * 44.1);
        const auto ramp = static_cast<size_t>(platform::sdl::SquareWave::ramp_s * rate);
        EXPECT_GE(last, end - 1) << "sounds to its end";
        EXPECT_LE(last, end + ramp + 1) << "then fades within the ramp";
        // 880 Hz: two sign changes a wave.
        EXPECT_NEAR(static_cast<double>(sign_changes), 2 * 880 * (last - first) / static_cast<double>(rate), 2.0);
        const float loudest = *std::max_element(samples.begin(), samples.end());
        EXPECT_FLOAT_EQ(loudest, platform::sdl::SquareWave::volume);
    }
}

TEST_F(SdlSpeakerTest, SilenceNeverOpensTheDevice) {
    platform::sdl::SdlSpeaker speaker([this] { return now_ms(); });
    speaker.change(0);
    EXPECT_FALSE(speaker.is_open());
    EXPECT_EQ(speaker.close_at_ms(), -1);
}

}  // namespace
