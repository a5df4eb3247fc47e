// SPDX-License-Identifier: GPL-3.0-or-later
// The Word Problems menu and its items' level rules.
#include "lessons/arithmetic/four_operation_drill.h"
#include "lessons/fractions/decimals.h"
#include "lessons/fractions/percents.h"
#include "lessons/word_problems/word_problems.h"
#include "platform/devices.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

// Word indexes of the categories.
constexpr int16_t addition_word = 6, multiply_divide_word = 18, sums_word = 15, products_word = 24;

// Passing uses >=, but the lowering checks in this file use > pass_mark_percent. A round exactly
// at the mark therefore passes without lowering the level.
bool passed() { return round_percent >= pass_mark_percent; }

// The names and things the stories are about: one of the first six names
// or of the last six, one of the first n things.
std::string_view first_six() { return problem_names[static_cast<size_t>(platform::random_mod(6))]; }
// These are names 6 through 11; first_six gives 0 through 5, so the two people in a story never
// share a name.
std::string_view last_six() { return problem_names[static_cast<size_t>(6 + platform::random_mod(6))]; }
// This gives an index from 0 to n-1, so thing_words needs at least n entries: 20 is the largest n
// asked for here.
std::string_view thing_of_first(int n) { return thing_words[static_cast<size_t>(platform::random_mod(n))]; }

// The drills take their level from drill_level_of applied to the named category's level, not to
// the category being scored.
int16_t level_word(int16_t w) { return drill_level_of(tally_of(w).level); }

// A level of 0 stays 0, so it never goes negative.
void lower(category_tally& tally) {
    if (tally.level > 0) --tally.level;
}

// Levels below 1 (a damaged file) tell stories of level 1.
void add_and_subtract() {
    // Sums levels below 6 give stories scaled to the level; 6 and up give one fixed set of
    // amounts.
    category_tally& tally = tally_of(sums_word);
    current_level = static_cast<int16_t>(tally.level);
    round_correct = 0;
    if (tally.level < 6) {
        // Level 3 gives enough_money_problem(30, 14, …) with things from the first 13.
        const int level = lesson_level(tally.level, 1, 5);
        for (int16_t i = 0; i < round_total; ++i) {
            const std::string_view first = first_six(), second = last_six();
            const std::string_view thing1 = thing_of_first(level + 10), thing2 = thing_of_first(level + 10);
            enough_money_problem(static_cast<int16_t>(10 * level), static_cast<int16_t>(level + 11), first, second,
                                 thing1, thing2);
        }
        score_round(sums_word);
        // After a failed round comes an addition drill at the addition category's level; no level
        // of sums changes.
        if (!passed()) four_operation_drill(level_word(addition_word), addition, "+");
        return;
    }
    for (int16_t i = 0; i < round_total; ++i) {
        const std::string_view first = first_six(), second = last_six();
        const std::string_view thing1 = thing_of_first(20), thing2 = thing_of_first(20);
        enough_money_problem(80, 13, first, second, thing1, thing2);
    }
    score_round(sums_word);
    // Only a score strictly above the mark lowers the sums level, and only in this fixed-amount
    // branch.
    if (round_percent > pass_mark_percent) lower(tally);
}

// Multiplication stories are scored with "Word Problems +,-".
void multiply() {
    // These stories score into the sums category, so they move the same tally as add_and_subtract
    // and money.
    category_tally& tally = tally_of(sums_word);
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) {
        const std::string_view first = last_six(), second = first_six(), thing = thing_of_first(10);
        word_problem(0, 10, first, second, thing);
    }
    score_round(sums_word);
    // A failed round leads to a multiplication drill; a pass lowers the sums level.
    if (!passed())
        four_operation_drill(level_word(multiply_divide_word), multiplication, "x");
    else
        lower(tally);
}

// Every problem in the round uses the same range and base; things come from the first five.
void buy_together_round(int16_t range, int16_t base) {
    for (int16_t i = 0; i < round_total; ++i) {
        const std::string_view first = first_six(), second = last_six(), thing = thing_of_first(5);
        buy_together_problem(range, base, first, second, thing);
    }
}

void divide() {
    category_tally& tally = tally_of(products_word);
    current_level = static_cast<int16_t>(tally.level);
    round_correct = 0;
    // Above level 8 the notice is shown and a fixed round of 80 and 13 is played, whatever the
    // level.
    if (tally.level > 8) {
        highest_level_notice();
        buy_together_round(80, 13);
        score_round(products_word);
        if (round_percent > pass_mark_percent) lower(tally);
        return;
    }
    // The level screen appears only for levels 4 to 8.
    if (tally.level > 3) level_screen(current_level, 1, 8, products_word);
    // Level 5 gives range 50 and base 13.
    const int16_t level = lesson_level(current_level, 1, 8);
    buy_together_round(static_cast<int16_t>(10 * level), static_cast<int16_t>(level + 8));
    score_round(products_word);
    if (!passed())
        four_operation_drill(level_word(multiply_divide_word), division, "");
    else if (tally.level > 8)
        lower(tally);
}

void money() {
    category_tally& tally = tally_of(sums_word);
    current_level = static_cast<int16_t>(tally.level);
    // Below level 5 the pupil gets advice instead of a round, and nothing is scored.
    if (tally.level < 5) return easier_first_advice(current_level, 4, 9, sums_word);
    const int16_t level = lesson_level(tally.level, 5, 9);
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) {
        const std::string_view first = last_six(), second = first_six();
        const std::string_view thing1 = thing_of_first(20), thing2 = thing_of_first(20);
        // The amount is 200 per level: 1000 at level 5, 1800 at level 9.
        enough_money_problem(static_cast<int16_t>(200 * level), 13, first, second, thing1, thing2);
    }
    score_round(sums_word);
    // The level is capped at 9 after scoring, so the next visit starts from at most 9.
    if (tally.level > 9) tally.level = 9;
    // A failed round leads on to beginning_decimals.
    if (!passed()) beginning_decimals();
}

void fractions_and_percent() {
    category_tally& tally = tally_of(products_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 4) return easier_first_advice(current_level, 1, 8, products_word);
    round_correct = 0;
    // Each kind gets half the round by integer division. round_total 4 gives two and two; 5 would
    // give two and two as well.
    for (int16_t i = 0; i < round_total / 2; ++i) {
        const std::string_view first = first_six(), second = last_six(), thing = thing_of_first(10);
        word_problem(0, 0, first, second, thing);
    }
    for (int16_t i = 0; i < round_total / 2; ++i) {
        const std::string_view first = last_six(), second = first_six(), thing = thing_of_first(10);
        word_problem(0, 1, first, second, thing);
    }
    score_round(products_word);
    if (!passed())
        fractions_of_numbers(10);
    else if (tally.level > 8)
        lower(tally);
}

// The amounts grow with the level read at the start; one above 9, which
// only a damaged file holds, counts as 9.
void harder_problems() {
    category_tally& tally = tally_of(products_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 6) return easier_first_advice(current_level, 1, 8, products_word);
    // Level 7 gives word_problem(980, 10, …) and buy_together_problem(1050, 21, …).
    const int16_t level = lesson_level(tally.level, 6, 9);
    // The tally is capped at 8 before the round; the amounts above already used the uncapped
    // level.
    if (tally.level > 8) tally.level = 8;
    round_correct = 0;
    for (int16_t i = 0; i < round_total / 2; ++i) {
        const std::string_view first = last_six(), second = first_six(), thing = thing_of_first(10);
        word_problem(static_cast<int16_t>(140 * level), 10, first, second, thing);
    }
    for (int16_t i = 0; i < round_total / 2; ++i) {
        const std::string_view first = first_six(), second = last_six(), thing = thing_of_first(5);
        buy_together_problem(static_cast<int16_t>(150 * level), static_cast<int16_t>(2 * level + 7), first, second, thing);
    }
    score_round(products_word);
    if (round_percent > pass_mark_percent && tally.level > 8) tally.level = 8;
}

// Return key '7' makes the six items keys 1–6. There is no entry rule here, unlike shapes.
const TopicMenu word_problems = {
    4, word_problem_decorations, '7', OtherKey::clears, nullptr,
    {add_and_subtract, multiply, divide, money, fractions_and_percent, harder_problems}};

}  // namespace

void word_problems_menu() { run_topic_menu(word_problems); }

}  // namespace nb
