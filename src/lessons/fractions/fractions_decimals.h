// SPDX-License-Identifier: GPL-3.0-or-later
// Fractions and decimals: tenths and hundredths written as decimals in
// labelled columns, and a round of writing one as the other.
#pragma once

#include <array>
#include <cstdint>

namespace nb {

inline constexpr std::array<int16_t, 9> hundredths_values = {15, 20, 35, 50, 65, 70, 85, 90, 95};

void fractions_decimals_demo();
// Sets round_correct to 0 and adds 1 for each problem answered wholly right.
void fractions_decimals_practice();

}  // namespace nb
