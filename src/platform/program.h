// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program with an exit status from anywhere, functions to run at
// the end, and the loop that runs the program on a host.
#pragma once

#include <functional>

#include "platform/host.h"

namespace platform {

// Thrown by exit_program and caught by run_on_host only.
struct ProgramEnd {
    int status;
};

[[noreturn]] void exit_program(int status);

// Registers a function to run when the program ends, as the old PC's
// atexit did; the last registered runs first.
void atexit_program(void (*fn)());

// Runs the program on the host and returns its exit status. When the host
// closes (window closed, end of the script, SIGTERM or SIGINT),
// on_host_closed runs before the program ends with status 1.
int run_on_host(Host& host, const std::function<void()>& program, const std::function<void()>& on_host_closed);

// One line for whoever runs the program, on standard error after
// "numbrook: "; never on the screen.
void diagnostic(const std::string& line);

}  // namespace platform
