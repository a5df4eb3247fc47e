// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/devices.h"
#include "support/scenario.h"
#include "toolkit/sound.h"

namespace {

using testing_support::Event;
using testing_support::trace_of;

// Keeps only "tone" events, in their order, as (hz, ms) pairs; every other event is dropped.
std::vector<std::pair<int64_t, int64_t>> tones_of(const std::vector<Event>& events) {
    std::vector<std::pair<int64_t, int64_t>> tones;
    for (const auto& e : events)
        if (e.ev() == "tone") tones.emplace_back(e.number("hz"), e.number("ms"));
    return tones;
}

TEST(Pause, WaitsWholeTicks) {
    const struct {
        double ms;
        int64_t ticks;
    } rows[] = {{3 * 100, 5}, {5 * 100, 9}, {50 * 100, 91}, {40 * 100, 72}, {50, 0}};
    for (const auto& r : rows) {
        int64_t after = -1;
        trace_of([&] {
            nb::pause(r.ms);
            // Each row expects an absolute count, so the tick clock starts at zero in every trace.
            after = platform::ticks();
        });
        EXPECT_EQ(after, r.ticks) << r.ms << " ms";
    }
}

TEST(Tunes, NotesEndOnTheDocumentedTicks) {
    const struct {
        double duration;
        int64_t ticks;
    } rows[] = {{85, 2}, {127.5, 3}, {170, 5}, {255, 7}, {340, 10}, {510, 15}};
    for (const auto& r : rows) {
        const nb::Note note[] = {{440, r.duration}};
        int64_t after = -1;
        const auto events = trace_of([&] {
            nb::play_tune(note);
            after = platform::ticks();
        });
        EXPECT_EQ(after, r.ticks) << r.duration;
        ASSERT_EQ(tones_of(events).size(), 1u);
        EXPECT_EQ(tones_of(events)[0].first, 440);
    }
}

TEST(Tunes, RestsAreSilentAndReversedPlaysBackwards) {
    const auto forward = tones_of(trace_of([] { nb::play_tune(nb::menu_tune); }));
    const auto backward = tones_of(trace_of([] { nb::play_tune_reversed(nb::menu_tune); }));
    // menu_tune gives 10 tones forward, and reversing swaps its first (261) and last (523) tones.
    ASSERT_EQ(forward.size(), 10u) << "fifteen notes, five of them rests";
    EXPECT_EQ(forward.front().first, 261);
    EXPECT_EQ(forward.back().first, 523);
    EXPECT_EQ(backward.front().first, 523);
    EXPECT_EQ(backward.back().first, 261);
    EXPECT_EQ(tones_of(trace_of([] { nb::play_tune(nb::title_tune); })).size(), 25u);
}

TEST(Tones, BeepsAndChirpsLastTheirMilliseconds) {
    const auto tones = tones_of(trace_of([] {
        nb::beep(280, 40);
        nb::chirp(440, 40);
        nb::beep(15, 40);  // too low to sound
    }));
    // chirp(440, 40) becomes four 40 ms tones rising by 60 Hz, and beep(15, 40) adds no tone at
    // all.
    EXPECT_EQ(tones, (std::vector<std::pair<int64_t, int64_t>>{{280, 40}, {440, 40}, {500, 40}, {560, 40}, {620, 40}}));
}

TEST(Tones, WithSoundOffNothingSoundsButPausesTakeTheirTime) {
    int64_t after = -1;
    const auto events = trace_of([&] {
        // Set back to 1 before the lambda ends, so tests that follow have sound on.
        nb::sound_on = 0;
        nb::beep(280, 40);
        nb::chirp(440, 40);
        nb::play_tune(nb::menu_tune);
        nb::pause(3 * 100);
        after = platform::ticks();
        nb::sound_on = 1;
    });
    EXPECT_TRUE(tones_of(events).empty());
    // 5 is what pause(300) alone reaches, so with sound off the beep, chirp and tune add no whole
    // tick.
    EXPECT_EQ(after, 5);
}

}  // namespace
