// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input and output of the headless host as streams of its own: a
// stop signal ends a wait for input at once, a signal never cuts a write of
// the trace short, and a trace reader that goes away is noticed even while
// the program waits for input.
#pragma once

#include <istream>
#include <memory>
#include <ostream>

namespace platform::headless {

class StdioStreams {
public:
    StdioStreams();
    ~StdioStreams();
    StdioStreams(const StdioStreams&) = delete;
    StdioStreams& operator=(const StdioStreams&) = delete;

    std::istream& in();
    std::ostream& out();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::headless
