// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the command line.
#include "shell/options.h"

#include <algorithm>

#include <charconv>

namespace nb {
namespace {

// The time of day the old PC's clock could hold: 32 bits of seconds.
constexpr int64_t latest_clock_start_s = 0xFFFFFFFF;

// The most backups that are ever kept, with room to spare.
constexpr int64_t highest_backup_number = 1000;

// A whole number from lowest to highest, and nothing else.
bool whole_number(std::string_view text, int64_t lowest, int64_t highest, int64_t& value) {
    // from_chars writes into value and reports where it stopped. The text is accepted only if it
    // is not empty, parsing raised no error (out of int64 range included), every character was
    // used and the value is within the bounds. '12x' fails on the end check and '-1' with a lowest
    // of 1 fails on the range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= lowest &&
           value <= highest;
}

}  // namespace

// Reads args once, left to right, filling Options, and returns an OptionError with a message at
// the first bad argument. The rules about combinations are checked only after the whole list is
// read, so the order of options does not matter to them.
std::variant<Options, OptionError> parse_options(const std::vector<std::string_view>& args) {
    Options options;
    // Remembered for the combination checks after the loop.
    bool snapshot_dir_given = false, clock_start_given = false, adapter_given = false, options_ended = false;
    // Counted rather than flagged, since reports allow --records more than once.
    int records_given = 0;
    // Only the first bare path is kept, to name it in the error when no report is asked for.
    std::string first_path;  // given without an option
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A bare argument, a lone '-' or anything after '--' is a path, so in 'numbrook --
        // --report' the second argument is a path, not an option.
        if (options_ended || !arg.starts_with("-") || arg == "-") {
            // An empty path is refused wherever it appears.
            if (arg.empty()) return OptionError{"an empty records file or folder"};
            options.report_paths.emplace_back(arg);
            if (first_path.empty()) first_path = arg;
            continue;
        }
        // '--' only ends the options; it is not stored as a path.
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        std::string_view value;
        bool has_value = false;
        // Only long options split at the first '='. '--group=Class A' gives arg '--group' and
        // value 'Class A', while a short option holding '=' stays whole and ends up unknown.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_value = true;
        }
        // These six take a value, either after '=' or as the next argument; --report-graph and
        // --report-html are not among them, so an '=' form of those is refused as taking no value.
        const bool takes_value = arg == "--adapter" || arg == "--snapshot-dir" || arg == "--clock-start" ||
                                 arg == "--records" || arg == "--restore" || arg == "--group";
        if (takes_value && !has_value) {
            // A value-taking option that is the last argument has nothing to take.
            if (i + 1 == args.size()) return OptionError{"option " + std::string(arg) + " needs a value"};
            // The next argument is taken even if it starts with '-', so '--group --headless' names
            // the group '--headless', which is_group_name accepts.
            value = args[++i];
        } else if (!takes_value && has_value) {
            // '--headless=1' is refused rather than ignored.
            return OptionError{"option " + std::string(arg) + " takes no value"};
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // -h is the only short option.
            options.help = true;
        } else if (arg == "--new-records") {
            options.new_records = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--adapter") {
            // An empty value such as '--adapter=' is refused; the name itself is not checked here.
            if (value.empty()) return OptionError{"option --adapter needs a name"};
            options.adapter = value;
            adapter_given = true;
        } else if (arg == "--group") {
            if (!is_group_name(value))
                return OptionError{"a group's name holds only letters, digits, blanks, - and _, not '" +
                                   std::string(value) + "'"};
            options.group = value;
        } else if (arg == "--records") {
            if (value.empty()) return OptionError{"option --records needs a file"};
            options.records_file = value;
            // The --records file is also an input of any report, read alongside the bare paths.
            options.report_paths.emplace_back(value);
            ++records_given;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg == "--report-graph") {
            // Needs two more arguments, neither empty. With only '--report-graph Ann', i + 2
            // equals args.size() and the option is refused.
            if (has_value || i + 2 >= args.size() || args[i + 1].empty() || args[i + 2].empty())
                return OptionError{"option --report-graph needs a pupil's first name and a PNG file"};
            // Both arguments are consumed, so the loop goes on after the file name.
            options.graph_pupil = args[++i];
            options.graph_file = args[++i];
        } else if (arg == "--report-html") {
            if (has_value || i + 1 >= args.size() || args[i + 1].empty())
                return OptionError{"option --report-html needs an HTML file"};
            options.html_file = args[++i];
        } else if (arg == "--backups") {
            options.list_backups = true;
        } else if (arg == "--restore") {
            int64_t n = 0;
            // Accepts 1 to 1000, so '0', '-2', '1001' and '3a' are all refused.
            if (!whole_number(value, 1, highest_backup_number, n))
                return OptionError{"option --restore needs the number of a backup (numbrook --backups lists them), not '" +
                                   std::string(value) + "'"};
            // n is at most 1000, so it fits an int.
            options.restore_backup = static_cast<int>(n);
        } else if (arg == "--snapshot-dir") {
            if (value.empty()) return OptionError{"option --snapshot-dir needs a folder"};
            options.snapshot_dir = value;
            snapshot_dir_given = true;
        } else if (arg == "--clock-start") {
            // Parsed straight into options.clock_start_s, from 0 up to 0xFFFFFFFF, which is the
            // 4294967295 of the message.
            if (!whole_number(value, 0, latest_clock_start_s, options.clock_start_s))
                return OptionError{"option --clock-start needs whole seconds from 0 to 4294967295, not '" +
                                   std::string(value) + "'"};
            clock_start_given = true;
        } else {
            return OptionError{"unknown option '" + std::string(arg) + "'"};
        }
    }
    // Checked after the loop, so '--clock-start 5 --headless' passes in that order.
    if ((snapshot_dir_given || clock_start_given) && !options.headless)
        return OptionError{"--snapshot-dir and --clock-start need --headless"};
    // Whether any report runs; --csv alone does not make one.
    const bool reporting = options.report || !options.graph_file.empty() || !options.html_file.empty();
    // Each bool adds 0 or 1, and a restore counts once its number is above 0. For example,
    // '--report --backups' gives 2.
    const int commands = options.report + !options.graph_file.empty() + !options.html_file.empty() +
                         options.list_backups + (options.restore_backup > 0) + options.new_records;
    // --csv goes only with the text report, not with the graph or HTML.
    if (options.csv && !options.report) return OptionError{"--csv goes with --report"};
    if (commands > 1)
        return OptionError{"--report, --report-graph, --report-html, --backups, --restore and --new-records go one "
                           "at a time"};
    // A single command other than --new-records refuses --headless and --adapter; --group is not
    // checked here.
    if (commands == 1 && !options.new_records && (options.headless || adapter_given))
        return OptionError{"--report, --report-graph, --report-html, --backups and --restore take only --records "
                           "(and --csv)"};
    // Bare paths are read only by reports, so '--backups somewhere' is refused here as well.
    if (!reporting && !first_path.empty())
        return OptionError{"unexpected argument '" + first_path +
                           "': records files and folders go with --report, --report-graph or --report-html"};
    // Without a report, a second --records is refused; with one, each file joins report_paths.
    if (!reporting && records_given > 1)
        return OptionError{"--records goes once, except with --report, --report-graph or --report-html"};
    return options;
}

bool is_group_name(std::string_view name) {
    // ASCII ranges only, so accented letters do not count.
    const auto letter_or_digit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // At least one letter or digit is needed, so '', '   ' and '--' fail while 'Room 4-B' passes.
    return std::any_of(name.begin(), name.end(), letter_or_digit) &&
           std::all_of(name.begin(), name.end(),
                       [&](char c) { return letter_or_digit(c) || c == ' ' || c == '-' || c == '_'; });
}

// Returned rather than printed, so the caller chooses the stream.
std::string usage() {
    return "usage: numbrook [--records FILE] [--group NAME] [--headless] [--adapter NAME]\n"
           "                [--snapshot-dir DIR] [--clock-start SECONDS]\n"
           "       numbrook --report [--csv] [PATH...]\n"
           "       numbrook --report-graph NAME OUT.png [PATH...]\n"
           "       numbrook --report-html OUT.html [PATH...]\n"
           "       numbrook [--records FILE] --new-records\n"
           "       numbrook [--records FILE] --backups | --restore N\n"
           "       numbrook --help | --version\n"
           "\n"
           "  --headless            no window and no sound: keys come from standard input as\n"
           "                        tokens, and a JSON Lines trace goes to standard output\n"
           "  --adapter NAME        the display adapter to emulate: vga (the default), ega,\n"
           "                        ega-mono, cga, hercules or ibm8514\n"
           "  --snapshot-dir DIR    where snap:NAME tokens write NAME.png (headless only)\n"
           "  --clock-start SECONDS the time of day at start, for the random numbers\n"
           "                        (headless only; 0 unless given)\n"
           "  --records FILE        the records file to use instead of NBRECORD.DAT in the\n"
           "                        working directory\n"
           "  --group NAME          the group the records are of, shown in the window's\n"
           "                        title and on the first screen (letters, digits, blanks,\n"
           "                        - and _)\n"
           "  --new-records         writes a records file for three new pupils, unless one\n"
           "                        is there already\n"
           "  --report              prints each pupil's progress by group: beginner's mode\n"
           "                        and, for each row of the progress graph, the level, right\n"
           "                        answers, problems answered and the percentage; then a\n"
           "                        class summary\n"
           "  --csv                 the report as CSV, a row for each pupil and category\n"
           "  --report-graph NAME OUT.png\n"
           "                        draws the progress graph of the pupil whose first name\n"
           "                        (or first and last name) is NAME into the PNG file OUT.png\n"
           "  --report-html OUT.html\n"
           "                        writes the class page: the pupils who need a look, the\n"
           "                        class table and summary, and every pupil's graph\n"
           "  PATH...               the reports read these records files, and the files named\n"
           "                        NBRECORD.DAT (or NBRECORD-NAME.DAT, the browser's, of\n"
           "                        group NAME) in these folders and the folders within\n"
           "                        them; each folder holding one is a group; --records FILE\n"
           "                        is one more; with none, NBRECORD.DAT; never written\n"
           "  --backups             lists the earlier versions of the records file kept\n"
           "                        beside it, newest first, numbered from 1, and why each\n"
           "                        is kept (the last ten, a day's, a week's, a deletion's)\n"
           "  --restore N           puts backup N back, keeping the records it replaces as\n"
           "                        a backup first; refused while Numbrook runs on them\n"
           "  --help                this text\n"
           "  --version             the program's version\n"
           "\n"
           "In the window, F11 switches full screen on and off.\n"
           "Exit status of the reports and the backups: 0 done, 2 wrong options, 3 a\n"
           "records file (or the backup) cannot be read or is not a records file (the\n"
           "others are still reported), 4 no pupil of that name (or more than one) or no\n"
           "backup of that number, 5 the PNG or HTML file or the records file cannot be\n"
           "written (or Numbrook is running on it).\n";
}

std::string version_text() {
    // NUMBROOK_VERSION is appended to a std::string here; farewell splices it between string
    // literals, which needs it to be a string literal.
    return std::string("Numbrook 3+4, version ") + NUMBROOK_VERSION +
           "\n"
           "Copyright 2026 the Numbrook 3+4 developers.\n"
           "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace nb
