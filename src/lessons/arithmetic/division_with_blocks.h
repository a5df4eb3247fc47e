// SPDX-License-Identifier: GPL-3.0-or-later
// Division with blocks: a rectangle of blocks in rows and columns, and the
// question how many groups of a size can be made; two tries, not scored.
#pragma once

#include <cstdint>

namespace nb {

struct BlockSizes {
    int16_t rows, columns;  // columns >= rows
};
// The sizes of a problem: from a level (1 or 2) at random, or the given
// rows (3 or more) and columns.
BlockSizes make_block_sizes(int16_t level_or_rows, int16_t columns);

// A level of 1 or 2 runs round_total problems of random sizes; 3 or more
// is the row count of one problem of `table` columns.
void division_with_blocks(int16_t level_or_rows, int16_t table);

}  // namespace nb
