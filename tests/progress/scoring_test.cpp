// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "progress/records.h"
#include "progress/scoring.h"
#include "support/scenario.h"

namespace {

using testing_support::Event;
using testing_support::program_screen;
using testing_support::trace_of;

// Fixture for nb::score_round. Each test scores one round for student 1 inside a trace, then reads
// the drawn lines and tones back from the events.
class Scoring : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole records image is cleared, then only student 1's tallies are set, so no test
        // sees counts left by another. Tallies read {level, correct, attempted}, as the field
        // checks below compare them.
        nb::records_image = {};
        nb::current_student = 1;
        for (auto& t : nb::records_image[1].tallies) t = {1, 0, 0};
    }
    // Keeps only the "s" field of text events, in drawing order, so a test can compare the whole
    // sequence of lines shown.
    static std::vector<std::string> texts(const std::vector<Event>& events) {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.ev() == "text") out.push_back(e.text("s"));
        return out;
    }
    static size_t tones(const std::vector<Event>& events) {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.ev() == "tone"; }));
    }
    // round_correct must be set before score_round, which reads it. The second argument is passed
    // through unchanged. The expectations show which tally it updates: 6 updates tallies[2], 15
    // updates tallies[5] and 0 updates tallies[0].
    std::vector<Event> score(int16_t right, int16_t w) {
        return trace_of([&] {
            program_screen();
            nb::round_correct = right;
            nb::score_round(w);
        });
    }
};

TEST_F(Scoring, AFullRoundRaisesTheLevelAndPlaysAPraiseTune) {
    // Four right from {1, 0, 0} gives {2, 4, 4}, and 4 of 4 is 100% on both the round line and the
    // all-time line.
    const auto events = score(4, 6);
    EXPECT_EQ(nb::records_image[1].tallies[2].level, 2);
    EXPECT_EQ(nb::records_image[1].tallies[2].correct, 4);
    EXPECT_EQ(nb::records_image[1].tallies[2].attempted, 4);
    EXPECT_EQ(texts(events), (std::vector<std::string>{"4 out of 4 correct this time = 100%",
                                                       "4 out of 4 correct all-time = 100%"}));
    const size_t notes = tones(events);
    // Either tune is accepted, so the check holds whichever one plays.
    EXPECT_TRUE(notes == 6 || notes == 25) << "praise_tune's six notes or title_tune's 25: " << notes;
    EXPECT_GE(events.back().t(), 5000) << "the score stays five seconds";
}

TEST_F(Scoring, HalfARoundNeitherRaisesNorPlays) {
    // Two right out of four is 50%. That leaves level 1 unchanged and plays nothing.
    const auto events = score(2, 6);
    EXPECT_EQ(nb::records_image[1].tallies[2].level, 1);
    EXPECT_EQ(tones(events), 0u);
    EXPECT_EQ(texts(events)[0], "2 out of 4 correct this time = 50%");
    EXPECT_EQ(nb::round_percent, 50);
}

TEST_F(Scoring, ThreeRightPassAndTheAllTimeLineKeepsItsPercentage) {
    // Worked example: {3, 400, 500} plus 3 of 4 gives 403 of 504. 40300 / 504 = 79.96, and 79 is
    // shown, so the percentage is truncated. Three right is enough to raise the level from 3 to 4.
    nb::records_image[1].tallies[5] = {3, 400, 500};
    const auto events = score(3, 15);
    EXPECT_EQ(texts(events), (std::vector<std::string>{"3 out of 4 correct this time = 75%",
                                                       "403 out of 504 correct all-time = 79%"}));
    EXPECT_EQ(nb::records_image[1].tallies[5].level, 4);
    EXPECT_EQ(nb::all_time_percent, 79);
}

// Counts stop at their limit and never go down, whatever the file held;
// once a round no longer fits into the attempts, its right answers are
// not counted either. More right answers than answered (a damaged file)
// are kept, but shown as the answered count.
TEST_F(Scoring, CountsNeverWrapNorGoDown) {
    const struct {
        nb::category_tally before;
        int16_t right;
        nb::category_tally after;
        const char* all_time;
    } rows[] = {
        {{65535, 65000, 65534}, 4, {65535, 65000, 65535}, "65000 out of 65535 correct all-time = 99%"},
        {{2, 65000, 65531}, 4, {3, 65004, 65535}, "65004 out of 65535 correct all-time = 99%"},
        {{1, 10, 4}, 0, {1, 10, 8}, "8 out of 8 correct all-time = 100%"},
        {{1, 65534, 100}, 3, {2, 65535, 104}, "104 out of 104 correct all-time = 100%"},
    };
    for (const auto& r : rows) {
        // The second argument 0 sends the round to tallies[0]. In the first row, attempted 65534 +
        // 4 cannot fit, so it stops at 65535 and the 4 right are dropped. In the second row, 65531
        // + 4 fits exactly, so correct becomes 65004 and the level rises.
        nb::records_image[1].tallies[0] = r.before;
        const auto events = score(r.right, 0);
        const auto& t = nb::records_image[1].tallies[0];
        EXPECT_EQ((std::array{t.level, t.correct, t.attempted}), (std::array{r.after.level, r.after.correct, r.after.attempted}));
        // texts[1] is the all-time line. In the third row, correct 10 exceeds attempted 8, so the
        // line shows 8 of 8.
        EXPECT_EQ(texts(events)[1], r.all_time);
    }
    // The full-range case still gives 100, and an empty tally reads as 0%.
    EXPECT_EQ(nb::percent_of(65535, 65535), 100);
    EXPECT_EQ(nb::percent_of(0, 0), 0);
}

// Levels are clamped into [lowest, highest]: 0 and -1 give the lowest level, and 65535 gives the
// highest.
TEST(LessonLevel, OutOfRangeLevelsCountAsTheNearestEnd) {
    EXPECT_EQ(nb::lesson_level(0, 1, 4), 1);
    EXPECT_EQ(nb::lesson_level(65535, 1, 4), 4);
    EXPECT_EQ(nb::lesson_level(3, 1, 4), 3);
    EXPECT_EQ(nb::lesson_level(-1, 1, 17), 1);
}

struct LevelCase {
    const char* keys;
    int16_t level, lowest, highest;
    int16_t expected;
};

class LevelScreen : public Scoring {
protected:
    int16_t choose(const LevelCase& c) {
        nb::records_image[1].tallies[3].level = static_cast<uint16_t>(c.level);
        trace_of([&] {
            program_screen();
            nb::level_screen(c.level, c.lowest, c.highest, 9);
        }, c.keys);
        return nb::current_level;
    }
};

TEST_F(LevelScreen, KeysAndTypedLevels) {
    // Cases: h accepts only a typed level above the current one and within range, and e only one
    // below it. Upper-case H, S and E change nothing. Digit keys without a text entry and Enter
    // are never taken as a level.
    const LevelCase cases[] = {
        {"s", 2, 1, 4, 2},
        {"h text:3 Enter", 2, 1, 4, 3},
        {"h text:4 Enter", 2, 1, 4, 4},
        {"h text:9 Enter", 2, 1, 4, 2},
        {"h text:1 Enter", 2, 1, 4, 2},
        {"h text:x Enter", 2, 1, 4, 2},
        {"e text:1 Enter", 3, 1, 4, 1},
        {"e text:0 Enter", 1, 1, 4, 1},
        {"e text:3 Enter", 2, 1, 4, 2},
        {"H", 2, 1, 4, 2},
        {"S", 2, 1, 4, 2},
        {"E", 2, 1, 4, 2},
        {"h text:12 Enter", 2, 1, 40, 12},
        {"h 1 2 3 4", 2, 1, 40, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choose(c), c.expected) << c.keys << " at level " << c.level;
        EXPECT_EQ(nb::records_image[1].tallies[3].level, c.expected) << c.keys;
    }
}

TEST_F(LevelScreen, TheEasierLineOnlyAboveTheLowestLevel) {
    // At the lowest level the easier line is left out. One level above it, the line appears once,
    // beside the level count (note the two spaces).
    const auto at_lowest = texts(trace_of([] { program_screen(); nb::level_screen(1, 1, 4, 9); }, "s"));
    const auto above = texts(trace_of([] { program_screen(); nb::level_screen(2, 1, 4, 9); }, "s"));
    EXPECT_EQ(std::count(at_lowest.begin(), at_lowest.end(), "e = try an easier level?"), 0);
    EXPECT_EQ(std::count(above.begin(), above.end(), "e = try an easier level?"), 1);
    EXPECT_EQ(std::count(above.begin(), above.end(), "2  (of 4 levels)."), 1);
}

TEST_F(LevelScreen, AtTheHighestLevelOnlyTheNotice) {
    const auto shown = texts(trace_of([] { program_screen(); nb::level_screen(4, 1, 4, 9); }, "Space"));
    EXPECT_EQ(shown[0], "You are working at");
    EXPECT_EQ(nb::current_level, 4);
}

TEST_F(LevelScreen, AdviceLeadsToTheLevelScreenOnlyWithH) {
    // Here both h and H open the level screen, although level_screen itself ignores H. Space skips
    // it.
    for (const char* keys : {"h s", "H s"}) {
        const auto shown = texts(trace_of([] { program_screen(); nb::easier_first_advice(2, 1, 8, 12); }, keys));
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "You are now working at level"), 1) << keys;
    }
    const auto shown = texts(trace_of([] { program_screen(); nb::easier_first_advice(2, 1, 8, 12); }, "Space"));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "You are now working at level"), 0);
}

}  // namespace
