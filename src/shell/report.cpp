// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report.
#include "shell/report.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_snapshot.h"
#include "platform/program.h"
#include "progress/progress_graph.h"
#include "progress/scoring.h"
#include "progress/sign_in.h"
#include "shell/startup.h"
#include "toolkit/screen.h"

namespace nb {
namespace {

// A slot counts as a pupil only when its first name is non-empty. The table, the CSV and the
// graph's name lookup all skip any other slot.
bool occupied(const student_record& record) { return !record.first_name.empty(); }

// Names come from a file anyone may have edited: control characters would
// move a terminal's cursor or colours, so they show as '?'.
std::string printable(std::string text) {
    // The cast to unsigned char keeps bytes above 127 from reaching std::iscntrl as negative
    // values, which it does not accept.
    for (char& c : text)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    return text;
}

}  // namespace

// The last name is joined with one space only when present, so "Ann" with no last name gives "Ann"
// rather than "Ann ".
std::string pupil_name(const student_record& record) {
    const std::string last = record.last_name.text();
    return printable(record.first_name.text() + (last.empty() ? "" : " " + last));
}

namespace {

// A step of 8 or more reads "finished"; step 3 reads "step 3".
std::string beginners_mode_text(const student_record& record) {
    return record.beginner_step >= 8 ? "finished" : "step " + std::to_string(record.beginner_step);
}

// Both callers use this only for rows with at least one answer. CSV writes the bare number without
// the '%'.
std::string percent_text(const ReportRow& row) { return std::to_string(percent_of(row.right, row.answered)) + "%"; }

// Text already as wide as the column comes back whole, so an overlong cell shifts the later
// columns instead of being cut. For example, padded("42", 6, true) gives "    42".
std::string padded(std::string text, size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

// A spreadsheet field: quoted when it holds a comma, quote or line end, and
// never read as a formula (a leading = + - @ gets a ').
std::string csv_field(std::string text) {
    // The apostrophe is added before the quoting test, so "-3,x" becomes "'-3,x" and is then
    // quoted. Inner quotes are doubled, so a"b becomes "a""b".
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) text = "'" + text;
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

// There is one row per graph row, from 0 to graph_rows - 1, labelled from category_labels at the
// same index, so the report keeps the graph's order.
std::vector<ReportRow> report_rows(const student_record& record) {
    std::vector<ReportRow> rows;
    for (int16_t r = 0; r < graph_rows; ++r) {
        const GraphCounts counts = graph_counts(record, r);
        rows.push_back({category_labels[static_cast<size_t>(r)], graph_level(record, r), counts.correct,
                        counts.attempted});
    }
    return rows;
}

std::string report_table(const Records& records, const std::string& file) {
    std::ostringstream out;
    // The file name goes through printable as well, since it comes from the command line.
    out << "Numbrook 3+4 progress report of " << printable(file) << "\n";
    bool any = false;
    for (const student_record& record : records) {
        if (!occupied(record)) continue;
        any = true;
        out << "\n" << pupil_name(record) << ", beginner's mode: " << beginners_mode_text(record) << "\n";
        out << "  " << padded("Category", 18, false) << padded("Level", 6, true) << padded("Right", 8, true)
            << padded("Answered", 10, true) << padded("Percent", 9, true) << "\n";
        for (const ReportRow& row : report_rows(record)) {
            out << "  " << padded(std::string(row.category), 18, false)
                << padded(std::to_string(row.level), 6, true);
            // A category with no answers shows "none yet" in place of the three number columns.
            if (row.answered == 0)
                out << "  none yet";
            else
                out << padded(std::to_string(row.right), 8, true) << padded(std::to_string(row.answered), 10, true)
                    << padded(percent_text(row), 9, true);
            out << "\n";
        }
    }
    // This appears only when every slot is empty, and then the table still has its heading line.
    if (!any) out << "\nNo pupil has signed in yet.\n";
    return out.str();
}

// Lines end in CR LF. Each category is its own line, repeating the pupil's names and beginner's
// mode. The percent field stays empty when nothing was answered.
std::string report_csv(const Records& records) {
    std::ostringstream out;
    out << "first_name,last_name,beginners_mode,category,level,right,answered,percent\r\n";
    for (const student_record& record : records) {
        if (!occupied(record)) continue;
        const std::string names = csv_field(printable(record.first_name.text())) + "," +
                                  csv_field(printable(record.last_name.text())) + "," +
                                  beginners_mode_text(record);
        for (const ReportRow& row : report_rows(record))
            out << names << "," << csv_field(std::string(row.category)) << "," << row.level << "," << row.right
                << "," << row.answered << ","
                << (row.answered == 0 ? "" : std::to_string(percent_of(row.right, row.answered))) << "\r\n";
    }
    return out.str();
}

int print_report(bool csv) {
    // On failure, one line goes to standard error and the status is report_unreadable (3).
    // Standard output stays empty.
    const RecordsFileRead read = read_records_file(records_path());
    if (!read.records) {
        std::cerr << "numbrook: " << read.error << "\n";
        return report_unreadable;
    }
    std::cout << (csv ? report_csv(*read.records) : report_table(*read.records, records_path())) << std::flush;
    return 0;
}

int write_report_graph(const std::string& first_name, const std::string& png_file) {
    const RecordsFileRead read = read_records_file(records_path());
    if (!read.records) {
        std::cerr << "numbrook: " << read.error << "\n";
        return report_unreadable;
    }
    const Records& records = *read.records;
    // This matches first names ignoring letter case, byte by byte, and takes the first matching
    // slot. An empty name never matches, because the lengths differ from every occupied slot's
    // name.
    const auto pupil = std::find_if(records.begin(), records.end(), [&](const student_record& r) {
        const std::string name = r.first_name.text();
        return occupied(r) && std::equal(name.begin(), name.end(), first_name.begin(), first_name.end(),
                                         [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    });
    // The error lists every occupied slot's first name so the teacher can retype it.
    if (pupil == records.end()) {
        std::string names;
        for (const student_record& r : records)
            if (occupied(r)) names += (names.empty() ? "" : ", ") + printable(r.first_name.text());
        std::cerr << "numbrook: no pupil named " << printable(first_name) << " in " << records_path() << " ("
                  << (names.empty() ? "no pupil has signed in yet" : "the pupils are " + names) << ")\n";
        return report_no_pupil;
    }

    // Drawn by the program's own graph on the headless host, which takes
    // no keys; the records stay in memory.
    std::istringstream no_keys;
    std::ostringstream no_trace;
    // The adapter is chosen before the host is built, so the graph is drawn at VGA size whatever
    // --adapter says.
    gfx::select_adapter("vga");
    platform::headless::HeadlessHost host(no_keys, no_trace, {});
    platform::run_on_host(
        host,
        [&] {
            // colour_mode 0 draws the graph in monochrome.
            colour_mode = 0;
            graphics_setup();
            // The graph reads the program's globals, so the records are copied into records_image.
            // current_student is set to the matched slot's index.
            records_image = records;
            current_student = static_cast<int16_t>(pupil - records.begin());
            student_first_name = pupil->first_name.text();
            standard_grid();
            gfx::cleardevice();
            draw_progress_graph(records_image[static_cast<size_t>(current_student)]);
        },
        [] {});
    std::string error;
    std::error_code not_there;
    // When the PNG file does not exist yet, equivalent fails into not_there and returns false, so
    // only an existing path naming the records file itself is refused.
    if (std::filesystem::equivalent(png_file, records_path(), not_there)) {
        std::cerr << "numbrook: cannot write " << png_file << ": it is the records file\n";
        return report_unwritable;
    }
    // This writes the frame left on the headless screen after the drawing above.
    if (!platform::headless::write_png(png_file, gfx::current_frame(), error)) {
        std::cerr << "numbrook: cannot write " << png_file << ": " << error << "\n";
        return report_unwritable;
    }
    return 0;
}

}  // namespace nb
