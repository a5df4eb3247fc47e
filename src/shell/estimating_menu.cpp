// The Estimating menu and its items' level rules.
#include "lessons/estimating/rounding_off.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

constexpr int16_t estimating_word = 12;

bool passed() { return round_percent >= pass_mark_percent; }

// The demonstration first below level 2; levels above 3 round to 100.
void rounding_off() {
    const category_tally& tally = tally_of(estimating_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 2) rounding_demo();
    round_correct = 0;
    rounding_round(lesson_level(tally.level, 1, 3));
    score_round(estimating_word);
    if (!passed()) rounding_demo();
}

const TopicMenu estimating = {3, estimating_decorations, '6', OtherKey::keeps_screen, nullptr, {rounding_off}};

}  // namespace

void estimating_menu() { run_topic_menu(estimating); }

}  // namespace nb
