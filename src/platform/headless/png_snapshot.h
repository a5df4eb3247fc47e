// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a frame to a PNG file in its true colours at its native size.
#pragma once

#include <string>

#include "platform/host.h"

namespace platform::headless {

bool write_png(const std::string& file, const Frame& frame, std::string& error);

}  // namespace platform::headless
