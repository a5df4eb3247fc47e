// SPDX-License-Identifier: GPL-3.0-or-later
// The Counting Patterns menu and its items' level rules.
#include "lessons/counting/hundred_chart.h"
#include "lessons/counting/number_patterns.h"
#include "lessons/counting/place_value.h"
#include "lessons/counting/powers_of_ten.h"
#include "lessons/counting/times_tables.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

// Word indexes of the categories the items score.
constexpr int16_t counting_word = 0, place_value_word = 3;
// Powers of ten go no further than kind 3.
constexpr uint16_t highest_powers_level = 3;

// Passing uses the same 74 percent pass mark that score_round uses to raise the level.
bool passed() { return round_percent >= pass_mark_percent; }

void counting_numbers() {
    round_correct = 0;
    number_patterns_round();
    score_round(counting_word);
    if (!passed()) counting_practice(practice_step_for_level(tally_of(counting_word).level));
}

// A good place-value round leaves the level where it was.
void place_value() {
    // This is a reference into the record image, so the changes below go into the pupil's record.
    // Levels below 2 always see the demonstration.
    category_tally& tally = tally_of(place_value_word);
    if (tally.level < 2)
        place_value_demonstration();
    else
        offer_place_value_demonstration();
    place_value_round();
    score_round(place_value_word);
    if (!passed())
        place_value_demonstration();
    else if (tally.level > 0)
        --tally.level;
}

void hold_powers_level(category_tally& tally) {
    if (tally.level > highest_powers_level) tally.level = highest_powers_level;
}

void powers_of_ten() {
    category_tally& tally = tally_of(place_value_word);
    if (tally.level < 2)
        powers_of_ten_demonstration(PowersForm::whole);
    else
        offer_powers_of_ten();
    // The cap is applied before the round and again after score_round's raise. For example, level
    // 3 with a pass becomes 4 and is held back to 3.
    hold_powers_level(tally);
    round_correct = 0;
    powers_of_ten_round(tally.level);
    score_round(place_value_word);
    if (!passed()) powers_of_ten_demonstration(PowersForm::whole);
    hold_powers_level(tally);
}

void decimal_place_value() { powers_of_ten_demonstration(PowersForm::decimal); }

const TopicMenu counting = {1,       counting_decorations, '7', OtherKey::clears, nullptr,
                            {counting_numbers, hundred_chart_activity, place_value, powers_of_ten, times_tables,
                             decimal_place_value}};

}  // namespace

// Runs the menu with its six items in the order listed in counting.
void counting_menu() { run_topic_menu(counting); }

}  // namespace nb
