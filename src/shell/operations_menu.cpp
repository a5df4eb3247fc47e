// SPDX-License-Identifier: GPL-3.0-or-later
// The Add, Subtract, Multiply, Divide menu and its items' level rules.
#include <array>

#include "lessons/arithmetic/bigger_numbers.h"
#include "lessons/arithmetic/division_with_blocks.h"
#include "lessons/arithmetic/four_operation_drill.h"
#include "lessons/counting/hundred_chart.h"
#include "lessons/counting/number_patterns.h"
#include "lessons/counting/place_value.h"
#include "lessons/counting/times_tables.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"
#include "toolkit/screen.h"

namespace nb {
namespace {

// Word indexes of the categories the items score.
constexpr int16_t addition_word = 6, subtraction_word = 9, multiply_divide_word = 18, big_numbers_word = 21,
                  big_subtraction_word = 36;

// The harder additions by Big Numbers level 1 to 6.
struct HarderAddition {
    int16_t digits, rows;
    bool pencil;
};
constexpr std::array<HarderAddition, 6> harder_additions = {{
    {3, 2, false}, {3, 3, false}, {4, 2, false}, {4, 3, true}, {5, 2, false}, {5, 3, true},
}};

bool passed() { return round_percent >= pass_mark_percent; }

// A level is never taken below 0.
void lower_level(category_tally& tally) {
    if (tally.level > 0) --tally.level;
}

void cap_level(category_tally& tally, uint16_t highest) {
    if (tally.level > highest) tally.level = highest;
}

int16_t level_of(const category_tally& tally) { return lesson_level(tally.level, 1, 4); }

// Addition and subtraction offer the level screen above level 2 and the
// pencil notice above level 3.
void add_or_subtract(int16_t w, int16_t operation, const char* sign) {
    category_tally& tally = tally_of(w);
    if (tally.level > 2) {
        level_screen(drill_level_of(tally.level), 1, 4, w);
        tally.level = static_cast<uint16_t>(current_level);
    }
    if (tally.level > 3) pencil_notice();
    round_correct = 0;
    four_operation_drill(drill_level_of(tally.level), operation, sign);
    score_round(w);
}

// The multiplication-and-division level follows the pupil's all-time
// record: it jumps by the number of problems attempted once the all-time
// percentage is above the pass mark.
void attempt_rule() {
    category_tally& tally = tally_of(multiply_divide_word);
    if (all_time_percent <= pass_mark_percent) return;
    if (tally.attempted > 12) tally.level = 2;
    if (tally.attempted > 24) tally.level = 3;
    if (tally.attempted > 36) tally.level = 4;
}

// A weak addition round is followed by counting.
void add_numbers() {
    add_or_subtract(addition_word, addition, "+");
    if (!passed()) {
        number_patterns_round();
        hundred_chart_activity();
    }
    cap_level(tally_of(addition_word), 4);
}

void subtract() {
    add_or_subtract(subtraction_word, subtraction, "-");
    cap_level(tally_of(subtraction_word), 4);
}

void multiply() {
    category_tally& tally = tally_of(multiply_divide_word);
    round_correct = 0;
    four_operation_drill(level_of(tally), multiplication, "x");
    score_round(multiply_divide_word);
    if (round_percent > pass_mark_percent) {
        lower_level(tally);
    } else {
        hundred_chart_activity();
        times_tables();
    }
    attempt_rule();
}

void divide() {
    category_tally& tally = tally_of(multiply_divide_word);
    if (tally.level < 3) division_with_blocks(level_of(tally), 0);
    round_correct = 0;
    four_operation_drill(level_of(tally), division, "");
    score_round(multiply_divide_word);
    if (passed()) {
        lower_level(tally);
    } else {
        number_patterns_round();
        hundred_chart_activity();
        times_tables();
    }
    attempt_rule();
}

// A level above 6, which only a damaged file holds, works at 6.
void add_harder_numbers() {
    category_tally& tally = tally_of(big_numbers_word);
    if (tally.level < 1) tally.level = 1;
    if (tally.level > 4) {
        level_screen(lesson_level(tally.level, 1, 6), 1, 6, big_numbers_word);
        tally.level = static_cast<uint16_t>(current_level);
    }
    const HarderAddition& harder = harder_additions[static_cast<size_t>(lesson_level(tally.level, 1, 6) - 1)];
    round_correct = 0;
    if (harder.pencil) pencil_notice();
    bigger_numbers_round(big_addition, harder.digits, harder.rows);
    score_round(big_numbers_word);
    if (!passed()) place_value_round();
}

void subtract_harder_numbers() {
    category_tally& tally = tally_of(big_subtraction_word);
    tally.level = static_cast<uint16_t>(lesson_level(tally.level, 1, 3));
    pencil_notice();
    round_correct = 0;
    bigger_numbers_round(big_subtraction, static_cast<int16_t>(tally.level + 2), 2);
    score_round(big_subtraction_word);
    cap_level(tally, 3);
    if (!passed()) place_value_round();
}

const TopicMenu operations = {2,       operations_decorations, '7', OtherKey::clears, nullptr,
                               {add_numbers, subtract, multiply, divide, add_harder_numbers, subtract_harder_numbers}};

}  // namespace

void operations_menu() { run_topic_menu(operations); }

}  // namespace nb
