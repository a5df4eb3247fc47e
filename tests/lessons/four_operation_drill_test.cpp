// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "lessons/arithmetic/four_operation_drill.h"
#include "platform/devices.h"
#include "platform/file_access.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "support/scenario.h"

namespace {

using nb::DrillProblem;
using testing_support::Event;
using testing_support::run_driven;
using testing_support::Scenario;
using testing_support::ScenarioOptions;

// Both ends of the range are included.
struct Range {
    int low, high;
    bool holds(int n) const { return n >= low && n <= high; }
};

// Many problems of one kind, from several seeds.
std::vector<DrillProblem> problems(int16_t level, int16_t operation) {
    // Twenty seeds of 100 draws each: 2000 problems of one operation at one level.
    std::vector<DrillProblem> out;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        platform::random_seed(seed);
        for (int i = 0; i < 100; ++i) out.push_back(nb::make_drill_problem(level, operation));
    }
    return out;
}

// Addition and subtraction at level n draw tops of 10(n - 1) + 1 to 10(n - 1) + 9 and seconds of
// 2n - 1 to 2n + 7. At 2730 that is 27291 to 27299 plus 5459 to 5467, at most 32766, which still
// fits int16_t.
TEST(DrillProblems, RangesByOperationAndLevel) {
    const struct {
        int16_t operation, level;
        Range top, second;
    } rows[] = {
        {nb::addition, 1, {1, 9}, {1, 9}},         {nb::addition, 2, {11, 19}, {3, 11}},
        {nb::addition, 3, {21, 29}, {5, 13}},       {nb::addition, 4, {31, 39}, {7, 15}},
        {nb::addition, 7, {61, 69}, {13, 21}},      {nb::subtraction, 5, {41, 49}, {9, 17}},
        {nb::addition, 5, {41, 49}, {9, 17}},       {nb::addition, 8, {71, 79}, {15, 23}},
        {nb::subtraction, 8, {71, 79}, {15, 23}},
        {nb::addition, 2730, {27291, 27299}, {5459, 5467}},  // the largest whose sums fit 16 bits
        {nb::subtraction, 3276, {32751, 32759}, {6551, 6559}},
        {nb::multiplication, 1, {1, 5}, {1, 5}},    {nb::multiplication, 2, {0, 8}, {7, 11}},
        {nb::multiplication, 3, {2, 12}, {7, 11}},  {nb::multiplication, 4, {10, 99}, {1, 9}},
        {nb::division, 1, {2, 25}, {2, 5}},         {nb::division, 2, {3, 42}, {3, 7}},
        {nb::division, 3, {1, 99}, {1, 9}},         {nb::division, 4, {12, 828}, {1, 9}},
    };
    for (const auto& r : rows) {
        std::set<int> tops, seconds;
        for (const auto& p : problems(r.level, r.operation)) {
            ASSERT_TRUE(r.top.holds(p.top)) << "operation " << r.operation << " level " << r.level << " top " << p.top;
            ASSERT_TRUE(r.second.holds(p.second)) << "operation " << r.operation << " level " << r.level << " second "
                                                  << p.second;
            tops.insert(p.top);
            seconds.insert(p.second);
        }
        // Except for division, the smallest and largest tops seen must be the range's ends, so a
        // narrowed draw fails; division's tops are only bounded.
        if (r.operation != nb::division) {
            EXPECT_EQ(*tops.begin(), r.top.low) << r.operation << "/" << r.level;
            EXPECT_EQ(*tops.rbegin(), r.top.high) << r.operation << "/" << r.level;
        }
        EXPECT_EQ(*seconds.begin(), r.second.low) << r.operation << "/" << r.level;
        EXPECT_EQ(*seconds.rbegin(), r.second.high) << r.operation << "/" << r.level;
    }
}

// The level the drill works at: addition and subtraction at any level whose
// numbers fit 16 bits, the tables of multiplication and division at 1 to 4.
TEST(DrillProblems, LevelsTheDrillWorksAt) {
    // drill_level clamps the stored level. Addition runs 1 to 2730, subtraction up to 3276, and
    // multiplication and division 1 to 4, so 0 and -5 both work at 1.
    const struct {
        int16_t operation, level, works_at;
    } rows[] = {
        {nb::addition, 0, 1},          {nb::addition, -5, 1},          {nb::addition, 1, 1},
        {nb::addition, 5, 5},          {nb::addition, 8, 8},           {nb::addition, 2730, 2730},
        {nb::addition, 2731, 2730},    {nb::addition, INT16_MAX, 2730}, {nb::subtraction, 6, 6},
        {nb::subtraction, 3276, 3276}, {nb::subtraction, 3277, 3276},  {nb::multiplication, 0, 1},
        {nb::multiplication, 5, 4},    {nb::division, 9, 4},           {nb::division, 3, 3},
    };
    for (const auto& r : rows)
        EXPECT_EQ(nb::drill_level(r.level, r.operation), r.works_at) << r.operation << " at " << r.level;
    // A stored 16-bit word of 65535 must become INT16_MAX, not wrap to -1, which would then clamp
    // to level 1.
    EXPECT_EQ(nb::drill_level_of(65535), INT16_MAX) << "the largest level words say the largest level";
    EXPECT_EQ(nb::drill_level_of(4), 4);
    // Beyond the largest, problems are the largest's: no sum wraps around.
    for (const auto& p : problems(INT16_MAX, nb::addition)) ASSERT_EQ(p.answer, p.top + p.second);
}

TEST(DrillProblems, AnswersFollowTheOperation) {
    for (int16_t level = 1; level <= 6; ++level) {
        for (const auto& p : problems(level, nb::addition)) ASSERT_EQ(p.answer, p.top + p.second);
        for (const auto& p : problems(level, nb::subtraction)) {
            ASSERT_GE(p.top, p.second) << "the larger number stands on top";
            ASSERT_EQ(p.answer, p.top - p.second);
        }
    }
    // Levels 0 to 9 go past the tables' 1 to 4, so clamped levels must also give exact products
    // and even quotients.
    for (int16_t level = 0; level <= 9; ++level) {
        for (const auto& p : problems(level, nb::multiplication)) ASSERT_EQ(p.answer, p.top * p.second);
        for (const auto& p : problems(level, nb::division)) {
            ASSERT_GT(p.second, 0);
            ASSERT_EQ(p.top % p.second, 0) << "every division comes out even";
            ASSERT_EQ(p.answer, p.top / p.second);
        }
    }
    for (const auto& p : problems(4, nb::division)) ASSERT_EQ(p.answer % 10, 2) << "level 4 quotients end in 2";
    // Over 2000 level-1 subtractions, at least one must draw equal numbers.
    bool equal_seen = false;
    for (const auto& p : problems(1, nb::subtraction)) equal_seen = equal_seen || p.answer == 0;
    EXPECT_TRUE(equal_seen) << "equal numbers give 0";
}

// Only multiplication at level 4 and division at 3 and 4 ask for pencil and paper; addition needs
// none even at level 9.
TEST(DrillProblems, PencilAndPaperBeforeTheHarderTables) {
    EXPECT_FALSE(nb::drill_needs_pencil(9, nb::addition));
    EXPECT_FALSE(nb::drill_needs_pencil(3, nb::multiplication));
    EXPECT_TRUE(nb::drill_needs_pencil(4, nb::multiplication));
    EXPECT_FALSE(nb::drill_needs_pencil(2, nb::division));
    EXPECT_TRUE(nb::drill_needs_pencil(3, nb::division));
    EXPECT_TRUE(nb::drill_needs_pencil(4, nb::division));
}

// The numbers of the problem on the screen, read from the trace as a
// pupil reads them off the screen.
struct Shown {
    // problems counts each drawing of a top number, so it counts the problems shown; top and
    // second hold the latest ones.
    int problems = 0;
    int top = 0, second = 0;
    int smallest = std::numeric_limits<int>::max();  // of all the numbers shown
};

Shown shown_problem(const std::vector<Event>& trace, int16_t operation) {
    // Positions come from a 640 by 480 screen: v = 47, u = 319 and column = 213. Addition puts its
    // top at (213, 141) and its second at (213, 211); division puts both on y 235, the top at x
    // 276 and the second at x 168.
    const int max_x = 639, v = 479 / 10, u = 639 / 2, column = max_x / 3;
    const int top_x = operation == nb::division ? column + u / 5 : column;
    const int top_y = operation == nb::division ? 5 * v : 3 * v;
    const int second_x = operation == nb::division ? column - u / 7 : column;
    const int second_y = operation == nb::division ? 5 * v : 4 * v + v / 2;
    Shown s;
    for (const auto& e : trace) {
        // Text drawn in colour 0 is left out, so it neither counts as a problem nor replaces a
        // shown number.
        if (e.ev() != "text" || e.number("colour") == 0) continue;
        if (e.number("x") == top_x && e.number("y") == top_y) {
            s.top = std::stoi(e.text("s"));
            s.smallest = std::min(s.smallest, s.top);
            ++s.problems;
        }
        if (e.number("x") == second_x && e.number("y") == second_y) {
            s.second = std::stoi(e.text("s"));
            s.smallest = std::min(s.smallest, s.second);
        }
    }
    return s;
}

// Division uses integer division, which is exact because every division comes out even.
int answer_of(const Shown& s, int16_t operation) {
    switch (operation) {
        case nb::addition: return s.top + s.second;
        case nb::subtraction: return s.top - s.second;
        case nb::multiplication: return s.top * s.second;
        default: return s.top / s.second;
    }
}

// A pupil at the main menu who answers each problem with the keys `plan`
// gives for it (given the right answer); Space for anything else.
testing_support::Driver pupil(const std::string& menu_keys, int16_t operation,
                              std::function<std::string(int problem, int answer)> plan) {
    // The state is held in shared pointers, so every copy of the driver sees the same state across
    // calls.
    auto sent_menu = std::make_shared<bool>(false);
    auto answered = std::make_shared<int>(0);
    return [=](const std::vector<Event>& trace) -> std::optional<std::string> {
        if (!*sent_menu) {
            *sent_menu = true;
            return std::string(testing_support::to_main_menu) + menu_keys;
        }
        const Shown s = shown_problem(trace, operation);
        // A top drawn since the last answer means a new problem; plan gets its index and answer,
        // and the count moves on.
        if (s.problems > *answered) return plan((*answered)++, answer_of(s, operation));
        // Once the round's summary line "correct this time" has been drawn, the driver stops;
        // until then Space moves past any pause.
        const bool scored = std::any_of(trace.begin(), trace.end(), [](const Event& e) {
            return e.text("s").find("correct this time") != std::string::npos;
        });
        if (scored) return std::nullopt;
        return "Space";
    };
}

// Collects every text in a nonzero colour, starting from the first text equal to first.
std::vector<std::string> texts_from(const Scenario& s, const std::string& first) {
    std::vector<std::string> out;
    bool on = false;
    for (const auto& e : s.of("text")) {
        on = on || e.text("s") == first;
        if (on && e.number("colour") != 0) out.push_back(e.text("s"));
    }
    return out;
}

// Menu keys "2 1" open addition; each answer is typed right.
TEST(DrillRound, FourRightAnswersFillThePieAndRaiseTheLevel) {
    const Scenario s = run_driven(pupil("2 1", nb::addition, [](int, int answer) {
        return "text:" + std::to_string(answer) + " Enter";
    }));
    const auto captions = texts_from(s, "1 out of 4");
    // Each caption is searched only after the last one found, so the order must hold but other
    // captions may lie between.
    auto in_order = [&](std::initializer_list<const char*> wanted) {
        auto at = captions.begin();
        for (const char* w : wanted) {
            at = std::find(at, captions.end(), w);
            if (at == captions.end()) return false;
        }
        return true;
    };
    EXPECT_TRUE(in_order({"1 out of 4", "25%", "Correct !", "2 out of 4", "50%", "3 out of 4", "75%", "4 out of 4",
                          "100%", "Excellent !", "4 out of 4 correct this time = 100%"}));
    // Four marks of seven "!" each give 28.
    EXPECT_EQ(s.texts("!").size(), 4u * 7u) << "four tally marks, drawn bold";
    // The fanfare plays at the third right answer: its sixteen notes after "3 out of 4".
    std::vector<int64_t> after_third;
    // Tone frequencies are gathered from "3 out of 4" until "4 out of 4" is drawn.
    bool third = false;
    for (const auto& e : s.events) {
        third = third || e.text("s") == "3 out of 4";
        if (third && e.ev() == "tone") after_third.push_back(e.number("hz"));
        if (e.text("s") == "4 out of 4") break;
    }
    ASSERT_GE(after_third.size(), 16u);
    EXPECT_EQ(std::vector<int64_t>(after_third.begin(), after_third.begin() + 16),
              (std::vector<int64_t>{196, 220, 261, 293, 220, 261, 293, 329, 261, 329, 392, 440, 329, 392, 440, 523}));
    // Tally 2 holds addition; after four right answers it must read level 2 with 4 of 4 correct.
    ASSERT_TRUE(s.records_file.has_value());
    nb::Records records{};
    nb::decode_records(platform::from_file_form(*s.records_file, nb::image_bytes), records);
    const auto& addition = records[0].tallies[2];
    EXPECT_EQ((std::array{addition.level, addition.correct, addition.attempted}), (std::array<uint16_t, 3>{2, 4, 4}));
}

// Menu keys "2 2" open subtraction; a wrong answer is the right one plus 1.
TEST(DrillRound, ASecondTryCountsAndTwoMissesShowTheAnswer) {
    // Problems 0 and 2: wrong, then right. Problems 1 and 3: wrong twice.
    const Scenario s = run_driven(pupil("2 2", nb::subtraction, [](int problem, int answer) {
        const std::string wrong = "text:" + std::to_string(answer + 1) + " Enter ";
        return problem % 2 == 0 ? wrong + "text:" + std::to_string(answer) + " Enter" : wrong + wrong;
    }));
    // The two-try problems miss once each and the twice-wrong ones twice each: 1 + 2 + 1 + 2 = 6
    // marks.
    EXPECT_EQ(s.texts("*?*").size(), 6u) << "one mark for each miss";
    // "Please try again." follows each first miss, one for each of the four problems.
    EXPECT_EQ(s.texts("Please try again.").size(), 4u);
    EXPECT_EQ(s.texts("(Press space-bar to continue)").size(), 2u) << "the answer is shown twice";
    EXPECT_EQ(s.texts("2 out of 4 correct this time = 50%").size(), 1u);
    EXPECT_EQ(s.texts("3 out of 4").size(), 0u);
    // Each miss falls in nine steps with a tone falling from 600 to 200 Hz.
    const auto tones = s.tones();
    // Each pair counts the tones of that frequency with a second value of 40: one at 600 and one
    // at 200 for each of the six misses.
    EXPECT_EQ(std::count(tones.begin(), tones.end(), std::pair<int64_t, int64_t>{600, 40}), 6);
    EXPECT_EQ(std::count(tones.begin(), tones.end(), std::pair<int64_t, int64_t>{200, 40}), 6);
}

// keys is indexed by the problem number, so this plan covers exactly four problems.
TEST(DrillRound, AStrayExtendedKeyInAnAnswerChangesNothing) {
    // An arrow, F1 or Home before, inside or after the right digits.
    const Scenario s = run_driven(pupil("2 1", nb::addition, [](int problem, int answer) {
        const std::string digits = std::to_string(answer);
        const std::string first = "text:" + digits.substr(0, 1), rest = digits.size() > 1 ? " text:" + digits.substr(1) : "";
        const std::string keys[] = {"Up " + first + rest, first + " Left" + rest, first + rest + " Home",
                                    "F1 " + first + " Right" + rest + " End"};
        return keys[problem] + " Enter";
    }));
    // No miss and a full score show that the stray keys left the typed digits alone.
    EXPECT_EQ(s.texts("*?*").size(), 0u);
    EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
}

// Two Enters miss twice on each of the four problems, giving 8 marks.
TEST(DrillRound, EnterOnAnEmptyFieldAnswersZero) {
    const Scenario s = run_driven(pupil("2 1", nb::addition, [](int, int) { return "Enter Enter"; }));
    EXPECT_EQ(s.texts("*?*").size(), 8u) << "every sum is at least 2, so 0 is always wrong";
    EXPECT_EQ(s.texts("0 out of 4 correct this time = 0%").size(), 1u);
}

// Levels above 4 (which beginner's mode may leave) are worked at with their
// own numbers, and only a damaged or short file's 0 as the nearest level;
// the menu's own rule may store the level afterwards.
TEST(DrillRound, LevelsAboveFourKeepTheirNumbersAndZeroCountsAsOne) {
    // The stored level is written into the category's tally before the round. For example,
    // addition at 5 is worked at 5, so its smallest top is 41, and is stored afterwards as 4;
    // multiplication at 0 is worked at 1 but stays 0.
    const struct {
        const char* keys;
        int16_t operation;
        int category;
        uint16_t stored, stored_after;
        int smallest_top;  // of the level the round is worked at
    } rows[] = {
        {"2 1", nb::addition, 2, 0, 1, 1},
        {"2 1", nb::addition, 2, 5, 4, 41},
        {"2 2", nb::subtraction, 3, 6, 4, 51},
        {"2 3", nb::multiplication, 6, 0, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.keys) + " at " + std::to_string(r.stored));
        nb::Records records{};
        // The pupil's records are decoded, one tally's level is changed and the records are
        // encoded back, so only that level differs.
        nb::decode_records(platform::from_file_form(ScenarioOptions::pupil_records(), nb::image_bytes), records);
        records[0].tallies[r.category].level = r.stored;
        ScenarioOptions o;
        o.records_file = platform::to_file_form(nb::encode_records(records));
        const Scenario s = run_driven(pupil(r.keys, r.operation, [](int, int answer) {
            return "text:" + std::to_string(answer) + " Enter";
        }), o);
        EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
        // Every shown number must be positive.
        EXPECT_GT(shown_problem(s.events, r.operation).smallest, 0) << "no negative numbers";
        EXPECT_GE(shown_problem(s.events, r.operation).top, r.smallest_top);
        // No "(of 4 levels)" caption appears in any of these rounds.
        for (const auto& e : s.of("text")) EXPECT_EQ(e.text("s").find("(of 4 levels)"), std::string::npos);
        nb::decode_records(platform::from_file_form(s.records_file.value(), nb::image_bytes), records);
        EXPECT_EQ(records[0].tallies[r.category].level, r.stored_after);
    }
}

// Menu keys "2 4" open division, whose numbers are read from their own positions beside the
// bracket.
TEST(DrillRound, DivisionIsDrawnWithItsBracket) {
    const Scenario s = run_driven(pupil("2 4", nb::division, [](int, int answer) {
        return "text:" + std::to_string(answer) + " Enter";
    }));
    EXPECT_EQ(s.texts("4 out of 4 correct this time = 100%").size(), 1u);
    EXPECT_EQ(s.texts("Divide Numbers").size(), 1u);
}

}  // namespace
