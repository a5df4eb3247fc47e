// SPDX-License-Identifier: GPL-3.0-or-later
// Counting practice and the hundred chart: counting by a step in a row of
// eleven multiples and on a chart of the numbers 1 to 100. Nothing is
// judged or scored.
#pragma once

#include <cstdint>

namespace nb {

// The row and column (from 1, top left) of number k on the chart.
struct ChartCell {
    int16_t row, column;
};
ChartCell chart_cell(int16_t k);

// The steps the hundred chart activity accepts.
inline constexpr int16_t lowest_chart_step = 1;
inline constexpr int16_t highest_chart_step = 20;

// Counts by the step in a row of its first eleven multiples, then on the
// chart; ends on any key.
void counting_practice(int16_t step);
// Asks for a step from 1 to 20 and counts by it on the chart, again and
// again until Esc.
void hundred_chart_activity();

void draw_hundred_chart();
// Lights every multiple of the step (1 to 100) on the chart.
void count_on_chart(int16_t step);

}  // namespace nb
