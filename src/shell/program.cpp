// SPDX-License-Identifier: GPL-3.0-or-later
// The program's top level.
#include "shell/program.h"

#include "platform/program.h"
#include "shell/startup.h"

namespace nb {

int run_program(platform::Host& host) { return platform::run_on_host(host, start_program, save_records_on_close); }

}  // namespace nb
