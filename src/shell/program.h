// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, run on a host: what main() calls, and what scenario
// tests call in-process.
#pragma once

#include "platform/host.h"

namespace nb {

int run_program(platform::Host& host);

}  // namespace nb
