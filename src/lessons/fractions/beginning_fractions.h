// SPDX-License-Identifier: GPL-3.0-or-later
// Beginning fractions: cutting a whole into halves, quarters and eighths,
// making fractions, fraction families, and naming the fraction a shaded
// circle shows (the scored round).
#pragma once

#include <cstdint>

namespace nb {

// At level 1 the whole sequence, then one level up; otherwise it is
// offered. Then the naming round.
void beginning_fractions(int16_t level);
void beginning_fraction_action();
void fraction_action_cuts();
void fraction_action_pieces();
// round_total problems: name a proper fraction s/n shown as a circle.
void naming_fractions();
void making_fractions();
void enter_fraction_to_see();
// The pupil's fraction t/b with related fractions of the same bottom number.
void fraction_families(int16_t top, int16_t bottom);

// The family members shown beside t/b: their shaded counts.
struct FamilyMembers {
    int16_t count;  // 2 or 4
    int16_t shaded[4];
};
FamilyMembers family_of(int16_t bottom);

}  // namespace nb
