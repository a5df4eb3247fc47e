// Fraction pictures shared by the fractions lessons and the fractions menu.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

// A fraction written as top over a bar line over bottom, in the current
// units: the bar centred on (col + 1) units across, on row `row`.
void fraction_label(int16_t col, int16_t row, std::string_view top, std::string_view bottom);

}  // namespace nb
