// SPDX-License-Identifier: GPL-3.0-or-later
// A frame as a PNG picture in its true colours at its native size: as the
// bytes of a file, or written to one.
#pragma once

#include <optional>
#include <string>

#include "platform/host.h"

namespace platform::headless {

// The PNG file's bytes; none when libpng fails (it has no memory).
std::optional<std::string> encode_png(const Frame& frame);
bool write_png(const std::string& file, const Frame& frame, std::string& error);

}  // namespace platform::headless
