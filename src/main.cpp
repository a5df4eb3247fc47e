// SPDX-License-Identifier: GPL-3.0-or-later
// numbrook: reads the command line, picks the host and runs the program.
#include <csignal>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/stdio_streams.h"
#include "platform/sdl/sdl_host.h"
#include "progress/records.h"
#include "shell/options.h"
#include "shell/program.h"
#include "teacher/backups.h"
#include "teacher/report.h"
#include "toolkit/title_screen.h"

namespace {

// Pupils' records are never overwritten.
int new_records_file() {
    switch (nb::create_records_file()) {
        case nb::NewRecords::created:
            std::cout << "Wrote " << nb::records_path() << " for three new pupils.\n";
            return 0;
        case nb::NewRecords::already_there:
            std::cerr << "numbrook: " << nb::records_path()
                      << " is already there and holds pupils' records; it is left as it is.\n";
            return 2;
        default:
            std::cerr << "numbrook: cannot write " << nb::records_path() << ".\n";
            return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0], the program's own name, is left out of the options.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = nb::parse_options(args);
    // parse_options yields either Options or an OptionError; an error prints its message and the
    // usage text, then exits with 2.
    if (const auto* error = std::get_if<nb::OptionError>(&parsed)) {
        std::cerr << "numbrook: " << error->message << "\n" << nb::usage();
        return 2;
    }
    const auto& options = std::get<nb::Options>(parsed);
    // Help and version are answered before anything else, so they win over every other option
    // given with them.
    if (options.help) {
        std::cout << nb::usage();
        return 0;
    }
    if (options.version) {
        std::cout << nb::version_text();
        return 0;
    }
    // The records path and group are set before any action below, so reports, backups and the run
    // all use them.
    if (!options.records_file.empty()) nb::set_records_path(options.records_file);
    nb::group_name = options.group;
    // Only the first one-shot action asked for runs, in this order: report, graph, class page, new
    // records, list, restore. Its result is the exit code.
    if (options.report) return nb::print_report(options.report_paths, options.csv);
    if (!options.graph_file.empty())
        return nb::write_report_graph(options.graph_pupil, options.graph_file, options.report_paths);
    if (!options.html_file.empty()) return nb::write_class_page(options.html_file, options.report_paths);
    // Exit codes: 0 when written, 2 when a records file is already there (the same code as a bad
    // option), 1 otherwise.
    if (options.new_records) return new_records_file();
    if (options.list_backups) return nb::list_backups();
    if (options.restore_backup > 0) return nb::restore_backup(options.restore_backup);
    // A closed output pipe is an error to handle, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Start-up refuses it on the screen (or in the trace); say so here too.
    if (!gfx::select_adapter(options.adapter))
        std::cerr << "numbrook: unsupported graphics adapter '" << options.adapter
                  << "' (vga, ega, ega-mono, cga, hercules or ibm8514)\n";
    // The headless host reads keys from standard input and writes to standard output. stdio and
    // host are locals here, so they outlive run_program.
    if (options.headless) {
        platform::headless::StdioStreams stdio;
        platform::headless::HeadlessHost host(stdio.in(), stdio.out(), {options.snapshot_dir, options.clock_start_s});
        return nb::run_program(host);
    }
    std::string error;
    // The window title carries the group in parentheses when one is given. A null host comes back
    // with error filled in.
    auto host = platform::sdl::SdlHost::open(
        options.group.empty() ? "Numbrook 3+4" : "Numbrook 3+4 (" + options.group + ")", error);
    if (!host) {
        std::cerr << "numbrook: " << error << "\n";
        return 1;
    }
    return nb::run_program(*host);
}
