// SPDX-License-Identifier: GPL-3.0-or-later
// Rounds, scoring and levels: a round's right answers go into the pupil's
// category, a round of at least 74 percent raises its level, and the level
// screens offer harder or easier problems.
#pragma once

#include <cstdint>

#include "progress/records.h"

namespace nb {

inline int16_t round_total = 4;  // problems in a round
inline int16_t round_correct = 0;
inline int16_t round_percent = 0;
inline int16_t all_time_percent = 0;
inline int16_t current_level = 0;
// The lessons' shared second chance: 1 before each problem; a miss while it
// is 1 grants one more try and clears it.
inline int16_t first_try = 0;

inline constexpr int16_t pass_mark_percent = 74;

// correct × 100 / attempted in whole percent, whatever the counts; 0 for
// nothing attempted, and never above 100 (a damaged file may hold more
// right answers than attempts).
int16_t percent_of(uint32_t correct, uint32_t attempted);

// The right answers as shown beside the answered count: never more than
// were answered (only a damaged file holds more), whatever the file keeps.
inline uint32_t shown_correct(uint32_t correct, uint32_t attempted) { return correct < attempted ? correct : attempted; }

// The level a lesson works at, from the level stored in a record: one
// below the lowest counts as the lowest and one above the highest as the
// highest (only a short or damaged file holds them). Every lesson that
// draws its numbers from a level takes it through here; the stored level
// is left as it is unless a menu's own rule sets it.
int16_t lesson_level(int32_t stored, int16_t lowest, int16_t highest);

// The current pupil's category named by its word index w = 3k.
category_tally& tally_of(int16_t w);

void score_round(int16_t w);
void show_round_score(uint16_t attempted, uint16_t correct);
void level_screen(int16_t level, int16_t lowest, int16_t highest, int16_t w);
void highest_level_notice();
void easier_first_advice(int16_t level, int16_t lowest, int16_t highest, int16_t w);

}  // namespace nb
