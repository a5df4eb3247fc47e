// SPDX-License-Identifier: GPL-3.0-or-later
// Beginner's mode: seven steps of demonstrations, scored rounds and extra
// practice after weak rounds.
#include "shell/beginners_mode.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "lessons/arithmetic/bigger_numbers.h"
#include "lessons/arithmetic/four_operation_drill.h"
#include "lessons/counting/hundred_chart.h"
#include "lessons/counting/number_patterns.h"
#include "lessons/counting/place_value.h"
#include "lessons/counting/powers_of_ten.h"
#include "lessons/counting/times_tables.h"
#include "lessons/estimating/estimating.h"
#include "lessons/estimating/rounding_off.h"
#include "lessons/fractions/beginning_fractions.h"
#include "lessons/word_problems/word_problems.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"

namespace nb {
namespace {

// Word indexes of the categories the steps score.
constexpr int16_t counting_word = 0, place_value_word = 3, addition_word = 6, subtraction_word = 9,
                  estimating_word = 12, sums_word = 15, multiply_divide_word = 18, big_numbers_word = 21,
                  fractions_word = 27, big_subtraction_word = 36;

// This reads round_percent, which score_round sets, so it reflects the most recent scored round.
// Unscored drills leave it unchanged.
bool weak() { return round_percent < pass_mark_percent; }

// The bottom-line prompt; its Esc leaves for the main menu, and the step
// is repeated at the next sign-in.
void prompt() { press_space_prompt(3); }

// The category's stored level for the current pupil, as score_round and the level screens keep it.
uint16_t stored_level(int16_t w) { return tally_of(w).level; }

void scored(int16_t w, void (*round)()) {
    round_correct = 0;
    // round_correct is cleared first so that the round counts only its own right answers.
    round();
    score_round(w);
}

void unscored_drill(int16_t w, Operation operation, std::string_view sign) {
    round_correct = 0;
    // The drill takes its level from the stored addition or subtraction level. It leaves
    // round_percent as the previous scored round left it.
    four_operation_drill(drill_level_of(stored_level(w)), operation, sign);
}

void drill(int16_t w, Operation operation, std::string_view sign) {
    unscored_drill(w, operation, sign);
    score_round(w);
}

void addition_drill() { drill(addition_word, addition, "+"); }

// The addition drill again after a weak story round, not scored.
void extra_addition_drill() { unscored_drill(addition_word, addition, "+"); }

void addition_with_chart() {
    addition_drill();
    if (weak()) hundred_chart_activity();
}

void subtraction_drill() { drill(subtraction_word, subtraction, "-"); }

void patterns_with_chart() {
    scored(counting_word, number_patterns_round);
    if (weak()) counting_practice(practice_step_for_level(stored_level(counting_word)));
    hundred_chart_activity();
}

void powers_round(int32_t level) {
    round_correct = 0;
    powers_of_ten_round(level);
    score_round(place_value_word);
    if (weak()) powers_of_ten_demonstration(PowersForm::whole);
}

void place_value_scored() {
    scored(place_value_word, place_value_round);
    if (weak()) place_value_demonstration();
}

void rounding(int16_t kind) {
    round_correct = 0;
    rounding_round(kind);
    score_round(estimating_word);
}

// Each call draws independently, so two names in one story may coincide.
std::string_view any_name() { return problem_names[static_cast<size_t>(platform::random_mod(list_length))]; }
std::string_view any_thing(int n) { return thing_words[static_cast<size_t>(platform::random_mod(n))]; }

// Levels past 5 (only a damaged file holds them) tell stories of level 5.
void enough_money_round() {
    const int16_t level = lesson_level(stored_level(sums_word), 1, 5);
    current_level = level;
    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) {
        // The prompt comes between problems, never before the first one.
        if (i > 0) prompt();
        const std::string_view first = any_name(), second = any_name();
        const std::string_view thing1 = any_thing(20), thing2 = any_thing(20);
        // For example, a level of 3 passes 30 and 14.
        enough_money_problem(static_cast<int16_t>(10 * level), static_cast<int16_t>(level + 11), first, second, thing1,
                             thing2);
    }
    score_round(sums_word);
    if (weak()) extra_addition_drill();
}

void big_round(int16_t w, BigOperation operation, int16_t digits, int16_t rows) {
    round_correct = 0;
    bigger_numbers_round(operation, digits, rows);
    score_round(w);
    // A weak round is followed by an unscored place-value round. The prompt always follows.
    if (weak()) place_value_round();
    prompt();
}

void big_subtraction_round() {
    const int16_t level = lesson_level(stored_level(big_subtraction_word), 1, 3);
    current_level = level;
    pencil_notice();
    // For example, level 1 to 3 becomes 3 to 5 digits, so level 2 subtracts two rows of 4 digits.
    big_round(big_subtraction_word, big_subtraction, static_cast<int16_t>(level + 2), 2);
}

void step_1() {
    scored(counting_word, number_patterns_round);
    prompt();
    gfx::cleardevice();
    if (weak()) counting_practice(practice_step_for_level(stored_level(counting_word)));
    hundred_chart_activity();
    addition_with_chart();
    gfx::cleardevice();
    place_value_demonstration();
    // The place-value round here is not scored.
    place_value_round();
}

void step_2() {
    gfx::cleardevice();
    powers_of_ten_demonstration(PowersForm::whole);
    prompt();
    // The stored place-value level is used, but never above kind 3.
    powers_round(std::min<int32_t>(stored_level(place_value_word), 3));
    prompt();
    addition_with_chart();
    prompt();
    subtraction_drill();
}

void step_3() {
    place_value_scored();
    prompt();
    addition_with_chart();
    prompt();
    subtraction_drill();
    prompt();
    rounding_demo();
    rounding(1);
}

void step_4() {
    patterns_with_chart();
    // Uses kind 3 only when the stored level is above 3, and kind 2 otherwise.
    powers_round(stored_level(place_value_word) > 3 ? 3 : 2);
    prompt();
    rounding(2);
}

void step_5() {
    addition_with_chart();
    prompt();
    subtraction_drill();
    prompt();
    rounding(3);
    prompt();
    enough_money_round();
}

void step_6() {
    big_round(big_numbers_word, big_addition, 3, 2);
    drill(multiply_divide_word, multiplication, "x");
    if (weak()) times_tables();
    prompt();
    big_subtraction_round();
    enough_money_round();
}

void step_7() {
    big_round(big_numbers_word, big_addition, 3, 3);
    big_subtraction_round();

    round_correct = 0;
    for (int16_t i = 0; i < round_total; ++i) {
        const std::string_view first = any_name(), second = any_name(), thing = any_thing(10);
        // Story problems are scored in the sums category, the same one as enough_money_round.
        word_problem(0, 10, first, second, thing);
    }
    score_round(sums_word);
    if (weak()) extra_addition_drill();
    prompt();

    round_correct = 0;
    // The first argument is a random 0 or 1 for each problem.
    for (int16_t i = 0; i < round_total; ++i) estimate_problem(static_cast<int16_t>(platform::random_mod(2)), 0, 5, 10);
    score_round(estimating_word);
    if (weak()) offer_powers_of_ten();
    prompt();

    round_correct = 0;
    beginning_fractions(1);
    score_round(fractions_word);
}

// Indexed by step minus one, so steps[0] is step 1.
constexpr std::array<void (*)(), 7> steps = {step_1, step_2, step_3, step_4, step_5, step_6, step_7};

}  // namespace

void beginners_mode(int16_t step) {
    // A step outside 1 to 7 skips the loop. After each step, the next step number is stored and
    // saved, so a pupil who leaves at a prompt resumes at the next unfinished step. Step 1 ends
    // without a prompt.
    for (int16_t s = step; s >= 1 && s <= 7; ++s) {
        steps[static_cast<size_t>(s - 1)]();
        records_image[current_student].beginner_step = static_cast<uint16_t>(s + 1);
        save_records_quietly();
        if (s != 1) prompt();
    }
    enter_main_menu();
}

}  // namespace nb
