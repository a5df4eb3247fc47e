// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report.
#include "teacher/report.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_snapshot.h"
#include "platform/program.h"
#include "progress/progress_graph.h"
#include "progress/scoring.h"
#include "progress/sign_in.h"
#include "teacher/class_page.h"
#include "toolkit/screen.h"

namespace nb {

// Each byte is cast to unsigned char before iscntrl, which is undefined for negative values. Line
// ends and tabs become '?' as well.
std::string printable(std::string text) {
    for (char& c : text)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    return text;
}

std::string pupil_name(const student_record& record) {
    const std::string last = record.last_name.text();
    // With no last name there is no trailing space. The control characters are replaced after the
    // two names are joined.
    return printable(record.first_name.text() + (last.empty() ? "" : " " + last));
}

std::string beginners_mode_text(const student_record& record) {
    // Every step of 8 or more reads "finished".
    return record.beginner_step >= 8 ? "finished" : "step " + std::to_string(record.beginner_step);
}

std::vector<ReportRow> report_rows(const student_record& record) {
    std::vector<ReportRow> rows;
    // One row for each graph row. The category label and the level share the row's index.
    for (int16_t r = 0; r < graph_rows; ++r) {
        const GraphCounts counts = graph_counts(record, r);
        rows.push_back({category_labels[static_cast<size_t>(r)], graph_level(record, r), counts.correct,
                        counts.attempted});
    }
    return rows;
}

// A row with fewer than eight answers is never flagged, whatever its share of right answers.
bool needs_a_look(const ReportRow& row) { return row.answered >= 8 && percent_of(row.right, row.answered) < 74; }

std::vector<ClassPupil> class_pupils(const ClassRecords& records) {
    std::vector<ClassPupil> pupils;
    for (const GroupFile& file : records.files)
        for (size_t i = 0; i < file.records.size(); ++i)
            if (occupied(file.records[i])) pupils.push_back({static_cast<int>(pupils.size()) + 1, &file, i});
    return pupils;
}

ClassSummary class_summary(const ClassRecords& records) {
    ClassSummary summary;
    for (int16_t r = 0; r < graph_rows; ++r)
        summary.rows.push_back(
            {category_labels[static_cast<size_t>(r)], std::vector<int>(top_levels[static_cast<size_t>(r)]), 0, 0});
    // The files come sorted by group.
    for (size_t i = 0; i < records.files.size(); ++i)
        summary.groups += i == 0 || records.files[i].group != records.files[i - 1].group;
    for (const ClassPupil& pupil : class_pupils(records)) {
        ++summary.pupils;
        const std::vector<ReportRow> rows = report_rows(pupil.record());
        for (size_t r = 0; r < rows.size(); ++r) {
            SummaryRow& row = summary.rows[r];
            // Levels count from 1, so a level of 1 lands in slot 0. A level must lie between 1 and
            // the row's top level.
            ++row.pupils_at_level[rows[r].level - 1u];
            row.right += rows[r].right;
            row.answered += rows[r].answered;
        }
    }
    // levels_shown starts at 4 and rises to the highest level any pupil is at, in any row. One
    // pupil at level 6 makes it 6.
    for (const SummaryRow& row : summary.rows)
        for (size_t l = 0; l < row.pupils_at_level.size(); ++l)
            if (row.pupils_at_level[l] > 0) summary.levels_shown = std::max(summary.levels_shown, l + 1);
    return summary;
}

std::string class_size_text(const ClassSummary& summary) {
    // Chooses singular or plural for each count: "1 pupil in 2 groups".
    return std::to_string(summary.pupils) + (summary.pupils == 1 ? " pupil" : " pupils") + " in " +
           std::to_string(summary.groups) + (summary.groups == 1 ? " group" : " groups");
}

std::string readable_time(std::string iso) {
    // Only the first 'T' is replaced. An empty time, for a file whose time could not be read,
    // stays empty.
    if (const size_t t = iso.find('T'); t != std::string::npos) iso[t] = ' ';
    return iso;
}

namespace {

std::string percent_text(uint32_t right, uint32_t answered) { return std::to_string(percent_of(right, answered)) + "%"; }

std::string padded(std::string text, size_t width, bool right) {
    // Longer text is never cut, so it pushes the columns after it to the right.
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

// Right, answered and the percentage, or "none yet", after the level columns.
std::string counts_columns(uint32_t right, uint32_t answered) {
    // "none yet" stands in for the right, answered and percent columns together.
    if (answered == 0) return "  none yet";
    return padded(std::to_string(right), 8, true) + padded(std::to_string(answered), 10, true) +
           padded(percent_text(right, answered), 9, true);
}

std::string pupils_table(const student_record& record) {
    std::string out = "\n" + pupil_name(record) + ", beginner's mode: " + beginners_mode_text(record) + "\n";
    // The header's widths (18, 6, 8, 10, 9) must match those of the rows below and of
    // counts_columns.
    out += "  " + padded("Category", 18, false) + padded("Level", 6, true) + padded("Right", 8, true) +
           padded("Answered", 10, true) + padded("Percent", 9, true) + "\n";
    for (const ReportRow& row : report_rows(record))
        out += "  " + padded(std::string(row.category), 18, false) + padded(std::to_string(row.level), 6, true) +
               counts_columns(row.right, row.answered) + "\n";
    return out;
}

std::string summary_table(const ClassRecords& records) {
    const ClassSummary summary = class_summary(records);
    std::string out = "\nClass summary: " + class_size_text(summary) + "\n";
    // With no pupils, only the size line is printed.
    if (summary.pupils == 0) return out;
    const size_t levels = summary.levels_shown;
    out += "  " + std::string(18, ' ') + "Pupils at level\n";
    out += "  " + padded("Category", 18, false);
    for (size_t l = 1; l <= levels; ++l) out += padded(std::to_string(l), 4, true);
    out += padded("Right", 8, true) + padded("Answered", 10, true) + padded("Percent", 9, true) + "\n";
    for (const SummaryRow& row : summary.rows) {
        out += "  " + padded(std::string(row.category), 18, false);
        for (size_t l = 0; l < levels; ++l)
            out += padded(l < row.pupils_at_level.size() ? std::to_string(row.pupils_at_level[l]) : "", 4, true);
        out += counts_columns(row.right, row.answered) + "\n";
    }
    return out;
}

// A spreadsheet field: quoted when it holds a comma, quote or line end, and
// never read as a formula (a leading = + - @ gets a ').
std::string csv_field(std::string text) {
    // The quote mark is added before the quoting test, so "-3" becomes '-3 and "=1,2" becomes
    // "'=1,2" in quotes.
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) text = "'" + text;
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Each quote inside is doubled: a"b is written as "a""b".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string report_table(const ClassRecords& records, const std::string& title) {
    std::string out = "Numbrook 3+4 progress report of " + printable(title) + "\n";
    for (const GroupFile& file : records.files) {
        out += "\nGroup " + printable(file.group) + " (" + printable(shown_path(file.path)) + ", file saved " +
               readable_time(file.saved) + ")\n";
        bool any = false;
        for (const student_record& record : file.records) {
            if (!occupied(record)) continue;
            any = true;
            out += pupils_table(record);
        }
        // A file with no occupied record still gets its heading and this line.
        if (!any) out += "\nNo pupil has signed in yet.\n";
    }
    // One summary for the whole class comes after all the groups.
    return out + summary_table(records);
}

std::string report_csv(const ClassRecords& records) {
    std::ostringstream out;
    // Each line ends in CR LF, as RFC 4180 lays down for CSV.
    out << "group,first_name,last_name,file_saved,beginners_mode,category,level,right,answered,percent\r\n";
    for (const GroupFile& file : records.files)
        for (const student_record& record : file.records) {
            if (!occupied(record)) continue;
            // The fields before the category are built once for each pupil and repeated on each of
            // that pupil's rows.
            const std::string pupil = csv_field(printable(file.group)) + "," +
                                      csv_field(printable(record.first_name.text())) + "," +
                                      csv_field(printable(record.last_name.text())) + "," + file.saved +
                                      "," + beginners_mode_text(record);
            for (const ReportRow& row : report_rows(record))
                out << pupil << "," << csv_field(std::string(row.category)) << "," << row.level << "," << row.right
                    << "," << row.answered << ","
                    << (row.answered == 0 ? "" : std::to_string(percent_of(row.right, row.answered))) << "\r\n";
        }
    return out.str();
}

std::optional<std::string> progress_graph_png(const Records& records, size_t pupil) {
    // Drawn by the program's own graph on the headless host, which takes
    // no keys; the records stay in memory.
    std::istringstream no_keys;
    std::ostringstream no_trace;
    // The adapter is chosen before the host is made and the graph is drawn, so the frame has that
    // adapter's size and colours.
    gfx::select_adapter("vga");
    platform::headless::HeadlessHost host(no_keys, no_trace, {});
    platform::run_on_host(
        host,
        [&] {
            // These are the program's globals the graph reads. They are set inside the host run,
            // before the screen is set up and the graph is drawn.
            colour_mode = 0;
            graphics_setup();
            records_image = records;
            current_student = static_cast<int16_t>(pupil);
            student_first_name = records[pupil].first_name.text();
            standard_grid();
            gfx::cleardevice();
            draw_progress_graph(records_image[pupil]);
        },
        [] {});
    // Encodes the frame left after the run. The result is whatever encode_png gives.
    return platform::headless::encode_png(gfx::current_frame());
}

namespace {

// The class of the paths given, each problem on standard error.
struct ReportInput {
    std::vector<std::string> paths;
    ClassRecords records;
    // Stays 0 when every path and file was read.
    int status = 0;  // report_unreadable when some file was skipped
};

ReportInput read_input(const std::vector<std::string>& given) {
    // With no paths given, the default records path is read and is also used in the headings.
    ReportInput input{given.empty() ? std::vector<std::string>{records_path()} : given, {}, 0};
    input.records = read_class(input.paths);
    // Every problem is printed, but reading goes on, so a class with some unreadable files is
    // still reported, with status 3.
    for (const std::string& problem : input.records.problems) platform::diagnostic(problem);
    if (!input.records.problems.empty()) input.status = report_unreadable;
    return input;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    // Parts are joined with ", ". No parts give an empty string.
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// The paths of a heading, as a person gives them.
std::string shown_paths(const std::vector<std::string>& paths) {
    std::vector<std::string> shown;
    for (const std::string& path : paths) shown.push_back(shown_path(path));
    return joined(shown);
}

bool same_name(const std::string& a, const std::string& b) {
    // Both ranges are given, so names of different lengths never match. Case is folded byte by
    // byte with tolower.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The pupils a name stands for: the first name, or the first and last.
std::vector<ClassPupil> pupils_named(const std::vector<ClassPupil>& pupils, const std::string& name) {
    std::vector<ClassPupil> found;
    std::copy_if(pupils.begin(), pupils.end(), std::back_inserter(found), [&](const ClassPupil& p) {
        const student_record& r = p.record();
        // "ann" matches a pupil whose first name is Ann, whatever the last name. "ann lee" needs
        // both names.
        return same_name(r.first_name.text(), name) || same_name(r.first_name.text() + " " + r.last_name.text(), name);
    });
    return found;
}

// The pupils' names for a message, with their groups when there are several.
std::string names_of(const std::vector<ClassPupil>& pupils, bool whole_names, bool with_groups) {
    std::vector<std::string> names;
    for (const ClassPupil& p : pupils) {
        const student_record& r = p.record();
        names.push_back((whole_names ? pupil_name(r) : printable(r.first_name.text())) +
                        (with_groups ? " (" + printable(p.file->group) + ")" : ""));
    }
    return joined(names);
}

// The report never writes over a records file it read.
bool is_a_records_file(const std::string& out, const ClassRecords& records) {
    std::error_code not_there;
    return std::any_of(records.files.begin(), records.files.end(), [&](const GroupFile& file) {
        // A file that does not exist yet makes equivalent return false. The error it sets is
        // ignored, so a new output file can be written.
        return std::filesystem::equivalent(out, file.path, not_there);
    });
}

bool write_file(const std::string& file, const std::string& bytes, const ClassRecords& records) {
    if (is_a_records_file(file, records)) {
        platform::diagnostic("cannot write " + file + ": it is a records file");
        return false;
    }
    // errno is cleared so that an old value is not reported. EIO stands in when the stream failed
    // without setting errno.
    errno = 0;
    std::ofstream out(file, std::ios::binary);
    // The flush brings write errors into the stream's state before it is checked below.
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush();
    if (!out) platform::diagnostic("cannot write " + file + ": " + std::strerror(errno ? errno : EIO));
    // True only when the file opened and the write and flush succeeded.
    return static_cast<bool>(out);
}

}  // namespace

int print_report(const std::vector<std::string>& paths, bool csv) {
    const ReportInput input = read_input(paths);
    // With no file read at all, nothing is printed. The problems were already printed by
    // read_input.
    if (input.records.files.empty()) return report_unreadable;
    std::cout << (csv ? report_csv(input.records) : report_table(input.records, shown_paths(input.paths))) << std::flush;
    // Either 0, or 3 when some file was skipped.
    return input.status;
}

int write_report_graph(const std::string& name, const std::string& png_file, const std::vector<std::string>& paths) {
    const ReportInput input = read_input(paths);
    if (input.records.files.empty()) return report_unreadable;
    // Whether names in messages carry their group.
    const bool several_groups = class_summary(input.records).groups > 1;
    const std::vector<ClassPupil> everyone = class_pupils(input.records);
    const std::vector<ClassPupil> pupils = pupils_named(everyone, name);
    // When no pupil matches, the message lists every pupil's first name, or says that no one has
    // signed in.
    if (pupils.empty()) {
        platform::diagnostic("no pupil named " + printable(name) + " in " + joined(input.paths) + " (" +
                             (everyone.empty() ? "no pupil has signed in yet"
                                               : "the pupils are " + names_of(everyone, false, several_groups)) +
                             ")");
        return report_no_pupil;
    }
    // A name that matches several pupils is refused with the same status, and the whole names are
    // listed so that one can be chosen.
    if (pupils.size() > 1) {
        platform::diagnostic("more than one pupil is named " + printable(name) + ": " +
                             names_of(pupils, true, several_groups) +
                             "; give the first and last name, or only that pupil's records file or folder");
        return report_no_pupil;
    }
    // The graph is drawn from the whole file that holds the pupil, at the pupil's index in that
    // file.
    const std::optional<std::string> png = progress_graph_png(pupils[0].file->records, pupils[0].index);
    // A graph that cannot be encoded and a file that cannot be written both give status 5.
    if (!png || !write_file(png_file, *png, input.records)) return report_unwritable;
    return input.status;
}

int write_class_page(const std::string& html_file, const std::vector<std::string>& paths) {
    const ReportInput input = read_input(paths);
    if (input.records.files.empty()) return report_unreadable;
    // The page's title is the paths as given, with the home folder as ~. The page is none when a
    // graph cannot be made.
    const std::optional<std::string> page = class_page(input.records, shown_paths(input.paths));
    if (!page || !write_file(html_file, *page, input.records)) return report_unwritable;
    return input.status;
}

}  // namespace nb
