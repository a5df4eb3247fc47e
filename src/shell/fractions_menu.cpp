// The Fractions & Decimals menu and its items' level rules.
#include "lessons/fractions/beginning_fractions.h"
#include "lessons/fractions/comparing_fractions.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

constexpr int16_t fractions_word = 27;

bool passed() { return round_percent >= pass_mark_percent; }

void beginning() {
    category_tally& tally = tally_of(fractions_word);
    current_level = static_cast<int16_t>(tally.level);
    round_correct = 0;
    beginning_fractions(current_level);
    score_round(fractions_word);
    if (!passed())
        beginning_fraction_action();
    else if (tally.level > 4)
        --tally.level;
}

// Above level 6 the sums are practice only, at level 6, and not scored.
void using_fractions() {
    category_tally& tally = tally_of(fractions_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 4) return easier_first_advice(current_level, 1, 6, fractions_word);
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

// Levels 7 to 9 compare fractions; fractions of numbers, from level 10,
// come with the decimals lessons.
void more_fractions() {
    category_tally& tally = tally_of(fractions_word);
    current_level = static_cast<int16_t>(tally.level);
    if (tally.level < 7) return easier_first_advice(current_level, 1, 14, fractions_word);
    if (tally.level > 9) return;
    round_correct = 0;
    comparing_fractions(current_level);
    score_round(fractions_word);
}

const TopicMenu fractions = {5,       fractions_decorations, '7', OtherKey::keeps_screen, nullptr,
                             {beginning, using_fractions, more_fractions, nullptr, nullptr, nullptr}};

}  // namespace

void fractions_menu() { run_topic_menu(fractions); }

}  // namespace nb
