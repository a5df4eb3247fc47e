// SPDX-License-Identifier: GPL-3.0-or-later
// The Fractions & Decimals menu and its items' level rules.
#include "lessons/counting/powers_of_ten.h"
#include "lessons/fractions/beginning_fractions.h"
#include "lessons/fractions/comparing_fractions.h"
#include "lessons/fractions/decimals.h"
#include "lessons/fractions/fractions_decimals.h"
#include "lessons/fractions/percents.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/screen.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

// fractions_word is scored by the first three items and decimals_word by the last three, so each
// group of items climbs one shared level.
constexpr int16_t fractions_word = 27, decimals_word = 30;

bool passed() { return round_percent >= pass_mark_percent; }

void beginning() {
    category_tally& tally = tally_of(fractions_word);
    current_level = static_cast<int16_t>(tally.level);
    round_correct = 0;
    beginning_fractions(current_level);
    score_round(fractions_word);
    // A failed round gets the action activity, and a pass lowers the level by one only above 4, so
    // a level of 4 or less is never lowered here.
    if (!passed())
        beginning_fraction_action();
    else if (tally.level > 4)
        --tally.level;
}

// Above level 6 the sums are practice only, at level 6, and not scored.
void using_fractions() {
    category_tally& tally = tally_of(fractions_word);
    current_level = static_cast<int16_t>(tally.level);
    // Below level 4 only the advice runs, with bounds 1 to 6, and nothing is scored.
    if (tally.level < 4) return easier_first_advice(current_level, 1, 6, fractions_word);
    // Above level 6, round_correct is not reset and score_round is not called, so the tally does
    // not change.
    if (tally.level > 6) {
        highest_level_notice();
        adding_subtracting_fractions(6);
        return;
    }
    round_correct = 0;
    adding_subtracting_fractions(current_level);
    score_round(fractions_word);
    if (!passed()) fraction_action_pieces();
}

// Levels 7 to 9 compare fractions; from 10, fractions of numbers, whose
// good rounds climb two levels up to 14.
void more_fractions() {
    category_tally& tally = tally_of(fractions_word);
    current_level = static_cast<int16_t>(tally.level);
    // Below level 7 no round runs, so this item covers levels 7 to 14 of the shared fractions
    // level.
    if (tally.level < 7) return easier_first_advice(current_level, 1, 14, fractions_word);
    round_correct = 0;
    // Comparing rounds are scored, but nothing after score_round moves the level.
    if (tally.level <= 9) {
        comparing_fractions(current_level);
        score_round(fractions_word);
        return;
    }
    fractions_of_numbers(current_level);
    score_round(fractions_word);
    // Only a round strictly above the mark adds a level, and the 65535 check keeps the uint16_t
    // from wrapping to 0. A level that reaches 15 this way is brought back to 14 by the next line.
    if (round_percent > pass_mark_percent && tally.level < 65535) ++tally.level;
    if (tally.level > 14) tally.level = 14;
}

// Level 2 is asked whether to see the demonstration, and moves to 3.
bool wants_decimals_demonstrated() {
    // x and y are the units standard_grid leaves in unit_x and unit_y. The panel runs from x/3 to
    // 2*(x/3)+x across, and the lines are centred on x.
    standard_grid();
    const int16_t x = unit_x, y = unit_y;
    draw_panel(static_cast<int16_t>(x / 3), static_cast<int16_t>(3 * y), static_cast<int16_t>(2 * (x / 3) + x),
               static_cast<int16_t>(8 * y), 7);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    gfx::outtextxy(x, 4 * y, "Do you want to see");
    gfx::outtextxy(x, 5 * y, "decimals demonstrated?");
    gfx::outtextxy(x, 7 * y, "y = yes    n = no");
    // Only a lower-case y counts as yes; any other key the choice lets through counts as no.
    return platform::getche(platform::choice("y n")) == 'y';
}

void beginning_decimals_item() {
    category_tally& tally = tally_of(decimals_word);
    // Level 2 is moved to 3 before the question, so it is asked only once. Level 1 always sees
    // beginning_decimals and is not raised here. Every level then gets the fractions-decimals demo
    // and practice.
    if (tally.level == 2) {
        tally.level = 3;
        if (wants_decimals_demonstrated()) beginning_decimals();
    } else if (tally.level == 1) {
        beginning_decimals();
    }
    fractions_decimals_demo();
    fractions_decimals_practice();
    score_round(decimals_word);
    if (!passed()) powers_of_ten_demonstration(PowersForm::decimal);
}

void using_decimals() {
    category_tally& tally = tally_of(decimals_word);
    current_level = static_cast<int16_t>(tally.level);
    // Below level 6 only the advice runs; its bounds of 1 to 11 are the same as those the Percents
    // item uses.
    if (tally.level < 6) return easier_first_advice(current_level, 1, 11, decimals_word);
    round_correct = 0;
    decimal_add_subtract(lesson_level(tally.level, 6, 7));
    score_round(decimals_word);
    // A pass lowers the level by one only above 7, so passing rounds settle at 7.
    if (!passed())
        powers_of_ten_demonstration(PowersForm::decimal);
    else if (tally.level > 7)
        --tally.level;
}

void percents_item() {
    category_tally& tally = tally_of(decimals_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 8) return easier_first_advice(current_level, 1, 11, decimals_word);
    // Level 11 sees the notice but still plays a scored round.
    if (tally.level == 11) highest_level_notice();
    round_correct = 0;
    using_percents(current_level);
    score_round(decimals_word);
    // A level above 11 is cut back to 11, and only after a round strictly above the mark.
    if (round_percent > pass_mark_percent && tally.level > 11) tally.level = 11;
}

// The six items follow the order of the Fractions & Decimals texts, and '7' matches that menu's
// return line.
const TopicMenu fractions = {5,       fractions_decorations, '7', OtherKey::keeps_screen, nullptr,
                             {beginning, using_fractions, more_fractions, beginning_decimals_item, using_decimals, percents_item}};

}  // namespace

void fractions_menu() { run_topic_menu(fractions); }

}  // namespace nb
