// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen colours of the old PC's colour screens, repeated over all 256
// colour numbers so that a number shows the colour of its low four bits.
#pragma once

#include <array>

#include "platform/host.h"

namespace platform {

const std::array<Rgb, 256>& standard_palette();

}  // namespace platform
