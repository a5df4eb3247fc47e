// SPDX-License-Identifier: GPL-3.0-or-later
// Number patterns: four numbers of a skip-counting pattern in a row, and
// the pupil types the fifth; the steps come from the pupil's Counting level.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

// The ten counting steps; the same table gives the counting-practice step.
inline constexpr std::array<int16_t, 10> pattern_steps = {2, 5, 10, 11, 9, 3, 4, 6, 7, 8};

// The steps a Counting level's patterns use: one step (s1 = s2) at levels
// 1 to 7, two alternating steps at 8 to 17. `step` sets where the four
// patterns start (one, three, five and seven steps).
struct PatternSteps {
    int16_t step, s1, s2;
};
PatternSteps steps_for_level(int32_t level);

// The step of the counting practice that follows a weak round at a
// Counting level: the table entry after the one the level's patterns use.
int16_t practice_step_for_level(int32_t level);

// p1 to p5 of the pattern that starts at `start`: the steps s1 and s2 in turn.
std::array<int16_t, 5> make_pattern(int16_t start, int16_t s1, int16_t s2);

// One round of four patterns at the pupil's Counting level; adds its right
// answers to round_correct.
void number_patterns_round();
// One pattern on a screen of its own, with two tries.
void number_pattern(int16_t start, int16_t s1, int16_t s2);

}  // namespace nb
