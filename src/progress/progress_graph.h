// SPDX-License-Identifier: GPL-3.0-or-later
// The progress graph: the signed-in pupil's categories as bars of right
// answers inside outlines of all answered problems, with the levels that
// the pupil (or a teacher) may set there; and the hint at sign-in that
// leads a pupil who raced ahead back to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "progress/records.h"

namespace nb {

inline constexpr int16_t graph_rows = 12;

// The highest level of each category, and the highest a pupil may choose
// on the graph.
inline constexpr std::array<uint16_t, category_count> top_levels = {10, 3, 4, 4, 7, 9, 4, 6, 8, 14, 11, 7, 3, 7};
inline constexpr std::array<uint16_t, category_count> choosable_levels = {5, 3, 4, 4, 4, 5, 3, 4, 4, 5, 5, 4, 3, 4};

// The level a row shows: a level of 0 shows as 1, one above the
// category's highest as the highest.
uint16_t graph_level(const student_record& record, int16_t row);

// One row's counts as shown: Estimating takes in tally 13, Big Numbers
// tally 12, and no tally shows more right answers than it answered.
struct GraphCounts {
    uint32_t attempted, correct;
};
GraphCounts graph_counts(const student_record& record, int16_t row);

// A bar as drawn: at most 150 problems (the right answers cut in
// proportion), the pixels a problem takes and the fill pattern.
struct GraphBar {
    uint32_t attempted, correct;
    int16_t problem_width, fill;
};
GraphBar graph_bar(GraphCounts counts, int16_t unit_x);

// The category the hint speaks of: the first from 2 to 11 done far more
// often than the two before it, with fewer than 74 percent right.
std::optional<int16_t> hint_category(const student_record& record);

// Returns at Esc; levels set here go into the record at once.
void progress_graph();
// The graph of `record` as the pupil first sees it, for `student_first_name`;
// the levels shown are made valid in the record.
void draw_progress_graph(student_record& record);
// Returns when no category qualifies; otherwise shows the hint and the
// graph and enters the main menu.
void progress_hint();

}  // namespace nb
