// SPDX-License-Identifier: GPL-3.0-or-later
// The Shapes, Sizes, Graph menu and its items' level rules.
#include <array>
#include <utility>

#include "lessons/shapes/areas.h"
#include "lessons/shapes/different_shapes.h"
#include "lessons/shapes/equal_areas.h"
#include "lessons/shapes/perimeters.h"
#include "progress/progress_graph.h"
#include "progress/scoring.h"
#include "shell/topic_menu.h"
#include "shell/topic_menus.h"

namespace nb {
namespace {

constexpr int16_t shapes_word = 33;

// The longest side a perimeter problem asks about: the rectangle's long
// side still gets a pixel a division on the narrowest screen, and every
// answer fits the three digits the pupil may type. Only a damaged file
// holds a level above it.
constexpr int16_t longest_perimeter_side = 78;

// Shapes start at level 2 at the least.
void raise_shapes_level() {
    category_tally& shapes = tally_of(shapes_word);
    if (shapes.level < 3) shapes.level = 2;
}

void perimeters_item() {
    category_tally& tally = tally_of(shapes_word);
    current_level = static_cast<int16_t>(tally.level);
    round_correct = 0;
    perimeters_round(lesson_level(tally.level, 2, longest_perimeter_side));
    score_round(shapes_word);
    if (tally.level > 8) tally.level = 7;
}

constexpr std::array<std::pair<int16_t, int16_t>, 5> area_sizes = {{{2, 2}, {4, 4}, {5, 5}, {5, 3}, {2, 5}}};

void areas_item() {
    for (const auto& [a, b] : area_sizes) area_lesson(a, b);
}

void equal_areas_item() {
    category_tally& tally = tally_of(shapes_word);
    round_correct = 0;
    equal_areas_round();
    score_round(shapes_word);
    if (round_percent > pass_mark_percent) --tally.level;
}

const TopicMenu shapes = {6,  shapes_decorations, '6', OtherKey::clears, raise_shapes_level,
                          {different_shapes, perimeters_item, areas_item, equal_areas_item, progress_graph}};

}  // namespace

void shapes_menu() { run_topic_menu(shapes); }

}  // namespace nb
