// SPDX-License-Identifier: GPL-3.0-or-later
// The four-operation drill: a round of addition, subtraction,
// multiplication or division problems at the pupil's level, two tries each,
// with tally marks and a progress pie.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

enum Operation : int16_t { addition = 0, subtraction = 1, multiplication = 2, division = 3 };

struct DrillProblem {
    int16_t top;     // the dividend for division
    int16_t second;  // the divisor for division
    int16_t answer;
};

// The level the drill works at: addition and subtraction at any level whose
// numbers a 16-bit word holds (0 and below count as 1, a level beyond them
// as the highest that fits), multiplication and division at their tables'
// levels 1 to 4 (the nearest, outside them).
int16_t drill_level(int16_t level, int16_t operation);
// A level word of the record as the drill's 16-bit level; the largest words
// count as the largest level it can say.
inline int16_t drill_level_of(uint16_t stored) {
    return stored > static_cast<uint16_t>(INT16_MAX) ? INT16_MAX : static_cast<int16_t>(stored);
}

// Draws the next problem from the random generator.
DrillProblem make_drill_problem(int16_t level, int16_t operation);
// Whether the pencil-and-paper notice comes before each problem.
bool drill_needs_pencil(int16_t level, int16_t operation);

void four_operation_drill(int16_t level, int16_t operation, std::string_view sign);

}  // namespace nb
