// SPDX-License-Identifier: GPL-3.0-or-later
// Program end and the top-level run on a host.
#include "platform/program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/file_access.h"

namespace platform {
namespace {

std::vector<void (*)()>& at_exit_functions() {
    static std::vector<void (*)()> functions;
    return functions;
}

void run_at_exit_functions() {
    auto& functions = at_exit_functions();
    // Functions run newest first, each popped before it is called; if one throws, the loop stops
    // and the rest are left unrun, since finish catches outside this loop.
    while (!functions.empty()) {
        auto fn = functions.back();
        functions.pop_back();
        fn();
    }
}

struct Outcome {
    int status;
    std::string reason;
};

// Runs one step of the ending; the host may close or the program end again
// meanwhile, and the ending goes on regardless.
void finish(const std::function<void()>& step, Outcome& outcome) {
    // A ProgramEnd changes only the status and keeps the reason; exceptions other than these two
    // pass on to the caller.
    try {
        step();
    } catch (const ProgramEnd& end) {
        outcome.status = end.status;
    } catch (const HostClosed&) {
    }
}

}  // namespace

void exit_program(int status) { throw ProgramEnd{status}; }

void atexit_program(void (*fn)()) { at_exit_functions().push_back(fn); }

int run_on_host(Host& h, const std::function<void()>& program, const std::function<void()>& on_host_closed) {
    attach_host(&h);
    Outcome outcome{0, "exit"};
    try {
        program();
    } catch (const ProgramEnd& end) {
        outcome.status = end.status;
    } catch (const HostClosed&) {
        // A closed host gives status 1; the speaker is silenced before the caller's handler runs.
        outcome = {1, "host closed"};
        finish(nosound, outcome);
        finish(on_host_closed, outcome);
    } catch (const std::exception& e) {
        diagnostic(e.what());
        outcome = {70, "internal error"};
    }
    // The exit trace comes last, after the at-exit functions, the speaker, the held file and the
    // console, so a ProgramEnd raised by any finish step shows in its status.
    finish(run_at_exit_functions, outcome);
    finish(nosound, outcome);
    release_held_file();
    console::flush();
    h.trace("exit", {{"status", int64_t{outcome.status}}, {"reason", outcome.reason}});
    // Detaching puts the silent host back in place for later calls.
    attach_host(nullptr);
    return outcome.status;
}

void diagnostic(const std::string& line) {
    // Prefix, line and newline go out in one fwrite.
    const std::string text = "numbrook: " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace platform
