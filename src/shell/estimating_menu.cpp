// SPDX-License-Identifier: GPL-3.0-or-later
// The Estimating menu and its items' level rules.
#include "lessons/counting/powers_of_ten.h"
#include "lessons/estimating/estimating.h"
#include "lessons/estimating/rounding_off.h"
#include "platform/devices.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

// Word indexes of the categories the items score.
constexpr int16_t estimating_word = 12, estimating_more_word = 39;
// The ceiling that cap() enforces, applied only after the Add & Subtract and Percent & Fractions
// rounds; Rounding Off, Money & Decimals and Multiply leave a higher level alone.
constexpr uint16_t highest_level = 7;

// A round at exactly the pass mark counts as passed here, while some items below test
// round_percent > pass_mark_percent instead, so a round landing on the mark is treated differently
// there.
bool passed() { return round_percent >= pass_mark_percent; }

// Yields 0 or 1 and is passed as estimate_problem's first argument, drawn afresh for each problem.
int16_t random_operation() { return static_cast<int16_t>(platform::random_mod(2)); }

// Only lowers the level: a level of 7 or less is left as it is.
void cap(category_tally& tally) {
    if (tally.level > highest_level) tally.level = highest_level;
}

// The demonstration first below level 2; levels above 3 round to 100.
void rounding_off() {
    const category_tally& tally = tally_of(estimating_word);
    current_level = static_cast<int16_t>(tally.level);
    // Levels 0 and 1 see the demonstration before the round; a failed round shows it again
    // afterwards at any level.
    if (tally.level < 2) rounding_demo();
    // round_correct is a shared global that still holds the previous round's count, so it is
    // cleared before any problem is asked; every item in this menu does the same before its round.
    round_correct = 0;
    rounding_round(lesson_level(tally.level, 1, 3));
    score_round(estimating_word);
    if (!passed()) rounding_demo();
}

// The arguments estimate_problem gets at one level, passed through in this order after the random
// operation.
struct SumsAtLevel {
    int16_t kind, range, unit;
};
// Levels 4 to 7; a higher level (rounding off raises the level without a
// cap) works at 7 rather than asking nothing and scoring nothing right.
constexpr std::array<SumsAtLevel, 4> sums_by_level = {{{0, 5, 10}, {0, 7, 10}, {1, 6, 100}, {1, 8, 100}}};

void add_and_subtract() {
    category_tally& tally = tally_of(estimating_word);
    current_level = static_cast<int16_t>(tally.level);
    // Below level 4 no round runs and the tally is not scored: easier_first_advice is called
    // instead, with 1 and 8 as its bounds.
    if (tally.level < 4) return easier_first_advice(current_level, 1, 8, estimating_word);
    platform::seed_random_from_clock();
    // At level 5 the row index is 5 - 4 = 1, which gives kind 0, range 7 and unit 10. The index
    // stays inside the four rows only while lesson_level returns a value from 4 to 7.
    const SumsAtLevel& sums = sums_by_level[static_cast<size_t>(lesson_level(tally.level, 4, 7) - 4)];
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) estimate_problem(random_operation(), sums.kind, sums.range, sums.unit);
    score_round(estimating_word);
    // Capped after scoring, so the stored level is 7 or less once this item ends, whatever
    // score_round did to it.
    cap(tally);
    if (!passed()) offer_powers_of_ten();
}

void money_and_decimals() {
    category_tally& tally = tally_of(estimating_more_word);
    current_level = static_cast<int16_t>(tally.level);
    const bool low = tally.level < 4;
    // Below level 4 the range grows with the level, so level 0 gives 3 and level 3 gives 6; from
    // level 4 up it stays at 7.
    const auto range = static_cast<int16_t>(low ? tally.level + 3 : 7);
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) estimate_problem(random_operation(), money_kind, range, 10);
    score_round(estimating_more_word);
    // Low levels that fail get the rounding demonstration and powers of ten, and low levels that
    // pass get nothing more. From level 4, a round above the mark lowers the level by one. A round
    // at or below the mark gets powers of ten, even one exactly at the mark, which passed() would
    // count as a pass.
    if (low && !passed()) {
        rounding_demo();
        offer_powers_of_ten();
    } else if (!low && round_percent > pass_mark_percent) {
        --tally.level;
    } else if (!low) {
        offer_powers_of_ten();
    }
}

void multiply() {
    category_tally& tally = tally_of(estimating_more_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 4) return easier_first_advice(current_level, 1, 7, estimating_more_word);
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) estimate_problem(estimate_multiplication, 0, 2, 10);
    score_round(estimating_more_word);
    // Unlike Money & Decimals, a round exactly at the mark counts as passed and also lowers the
    // level by one.
    if (!passed())
        offer_powers_of_ten();
    else
        --tally.level;
}

// Fractions use only their first two rows: the level is held at 7 (a
// damaged 8 may reach the second).
void percent_and_fractions() {
    category_tally& tally = tally_of(estimating_more_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 4) return easier_first_advice(current_level, 1, 7, estimating_more_word);
    round_correct = 0;
    // Levels 4 to 6 use row 0 with a second argument of level minus 3, from 1 to 3. Only this
    // branch offers powers of ten on a failed round, and it returns before the cap.
    if (tally.level <= 6) {
        estimate_part_of(0, static_cast<int16_t>(tally.level - 3));
        score_round(estimating_more_word);
        if (!passed()) offer_powers_of_ten();
        return;
    }
    // With lesson_level kept from 7 to 8, the second argument is 1 or 2; level 7 gives 7 - 6 = 1.
    estimate_part_of(1, static_cast<int16_t>(lesson_level(tally.level, 7, 8) - 6));
    score_round(estimating_more_word);
    cap(tally);
}

// The five functions are the menu's items in the order of the Estimating texts, and '6' matches
// that menu's "Return to Main Menu" line.
const TopicMenu estimating = {3,       estimating_decorations, '6', OtherKey::keeps_screen, nullptr,
                              {rounding_off, add_and_subtract, money_and_decimals, multiply, percent_and_fractions}};

}  // namespace

void estimating_menu() { run_topic_menu(estimating); }

}  // namespace nb
