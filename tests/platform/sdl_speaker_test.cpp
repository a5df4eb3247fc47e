// The SDL speaker, played offline through SDL's disk audio driver, which
// writes the samples to a file at the pace of a real device.
#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

// The first tone after a silence long enough to close the device starts a
// latency of two buffers after it was asked for, however long the device
// took to open, and lasts its length.
TEST_F(SdlSpeakerTest, TheFirstToneAfterALongSilenceKeepsItsStartAndLength) {
    platform::sdl::SdlSpeaker speaker([this] { return now_ms(); });
    speaker.change(440);
    sleep_ms(40);
    speaker.change(0);
    ASSERT_TRUE(closes(speaker)) << "the device closes once the tone has been played";
    sleep_ms(300);

    const int64_t asked = now_ms();
    speaker.change(880);
    ASSERT_TRUE(speaker.is_open());
    while (now_ms() < asked + 40) sleep_ms(1);
    const int64_t length_ms = now_ms() - asked;
    speaker.change(0);
    EXPECT_GE(speaker.close_at_ms(), asked + 40) << "closing waits for the silence after the tone";
    ASSERT_TRUE(closes(speaker));

    constexpr double samples_per_ms = 44.1;
    const auto [first, last] = sounding();
    ASSERT_LT(first, last) << "the tone was played";
    // A busy machine may run the audio thread late, which only brings the
    // tone forward in the stream.
    const double latency_ms = 2 * 1024 / samples_per_ms;
    EXPECT_GT(first / samples_per_ms, latency_ms - 25) << "the tone starts a latency after it was asked for";
    EXPECT_LT(first / samples_per_ms, latency_ms + 6);
    EXPECT_NEAR((last - first) / samples_per_ms, static_cast<double>(length_ms), 4.0) << "and lasts its length";
}

TEST_F(SdlSpeakerTest, SilenceNeverOpensTheDevice) {
    platform::sdl::SdlSpeaker speaker([this] { return now_ms(); });
    speaker.change(0);
    EXPECT_FALSE(speaker.is_open());
    EXPECT_EQ(speaker.close_at_ms(), -1);
}

}  // namespace
