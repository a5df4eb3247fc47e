// Shapes and perimeters: the demonstration of five shapes in three sizes,
// and a round of four perimeter problems.
#pragma once

#include <cstdint>

namespace nb {

void different_shapes();
// Four problems, one per shape, with sides of a units; adds to round_correct.
void perimeters_round(int16_t a);

}  // namespace nb
