// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the numbrook program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nb {

struct Options {
    bool headless = false;
    std::string adapter = "vga";
    std::string snapshot_dir = ".";
    int64_t clock_start_s = 0;
    bool new_records = false;
    bool help = false;
    bool version = false;
    std::string records_file;  // --records FILE; empty: NBRECORD.DAT in the working directory
    std::string group;         // --group NAME: the group the records are of, shown to the pupil
    // The teacher's reports: the table (or CSV), one pupil's graph as a PNG,
    // or the class page, over the records files and folders given (each
    // --records FILE among them, in order).
    bool report = false;
    bool csv = false;
    std::string graph_pupil, graph_file;  // --report-graph NAME OUT.png
    std::string html_file;                // --report-html OUT.html
    std::vector<std::string> report_paths;
    // The backups of the records file: listed, or backup N put back.
    bool list_backups = false;
    int restore_backup = 0;  // --restore N; 0: none
};

struct OptionError {
    std::string message;  // one line, without the program name
};

std::variant<Options, OptionError> parse_options(const std::vector<std::string_view>& args);

// A group's name: letters, digits, blanks, - and _, with a letter or a digit.
bool is_group_name(std::string_view name);

std::string usage();
std::string version_text();

}  // namespace nb
