// SPDX-License-Identifier: GPL-3.0-or-later
// Bigger numbers, column by column: long addition of two or three numbers
// and long subtraction of two, of three to five digits, the pupil filling
// in the answer one digit a column from the ones leftwards, with carries
// and borrows written as on paper.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace nb {

enum BigOperation : int16_t { big_subtraction = 0, big_addition = 1 };

// Three rows of five digits, columns 0 (left) to 4 (ones); a problem of d
// digits uses columns 5 - d to 4. Two-row addition adds b and c, three-row
// addition a, b and c; subtraction takes c from b.
struct BigProblem {
    int16_t operation;
    int16_t digits;
    int16_t rows;
    std::array<int16_t, 5> a, b, c;
};
BigProblem make_big_problem(int16_t operation, int16_t digits, int16_t rows);

// One column of the worked answer, in the order the pupil fills them in.
struct ColumnWork {
    int16_t column;       // -1 for the carry column of a five-digit sum
    int16_t expected;     // the digit the box wants
    int16_t carry_after;  // addition: the carry written above the next column
    bool borrows;         // subtraction: this column borrows from its left
    int16_t lender_after;     // the left neighbour's top digit after lending
    bool was_lender;          // this column lent to the last borrow
    int16_t top_as_drawn;     // this column's top digit as first drawn
};
// Carries and borrows follow the right digits, so the finished problem
// shows the right answer; the carry column comes only when it is needed.
std::vector<ColumnWork> work_out(const BigProblem& problem);

void bigger_numbers_round(int16_t operation, int16_t digits, int16_t rows);

}  // namespace nb
