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

// Draws the next problem from the random generator.
DrillProblem make_drill_problem(int16_t level, int16_t operation);
// Whether the pencil-and-paper notice comes before each problem.
bool drill_needs_pencil(int16_t level, int16_t operation);

void four_operation_drill(int16_t level, int16_t operation, std::string_view sign);

}  // namespace nb
