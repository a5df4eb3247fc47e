// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report of the pupils' progress, read from any number of
// records files of a class and never written back: a table for the
// terminal with a class summary, CSV for a spreadsheet, one pupil's
// progress graph as a PNG file, and the class page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/records.h"
#include "teacher/class_records.h"

namespace nb {

// Exit statuses of the report commands (1 is the program's own).
inline constexpr int report_unreadable = 3;  // missing, unreadable, or not a records file
inline constexpr int report_no_pupil = 4;
inline constexpr int report_unwritable = 5;  // the PNG or HTML file

// Whether a record holds a pupil (a first name).
inline bool occupied(const student_record& record) { return !record.first_name.empty(); }

// Text from a file anyone may have edited, with control characters as '?'
// so that a terminal shows it and is not steered by it.
std::string printable(std::string text);

// A pupil's first and last name as a terminal may show them.
std::string pupil_name(const student_record& record);
std::string beginners_mode_text(const student_record& record);

// A row of the progress graph as the report gives it.
struct ReportRow {
    std::string_view category;
    uint16_t level;
    uint32_t right, answered;
};
std::vector<ReportRow> report_rows(const student_record& record);
// A row below 74 percent right over at least eight answered: the pupil
// needs a look there.
bool needs_a_look(const ReportRow& row);

// Each pupil of the class (an occupied record) in the report's order,
// numbered from 1.
struct ClassPupil {
    int number;
    const GroupFile* file;
    size_t index;  // in the file's records
    const student_record& record() const { return file->records[index]; }
};
std::vector<ClassPupil> class_pupils(const ClassRecords& records);

// The class summary: for each row of the graph, how many pupils are at
// each level, and the class's right answers of those answered.
struct SummaryRow {
    std::string_view category;
    std::vector<int> pupils_at_level;  // [level - 1], up to the row's highest level
    uint32_t right, answered;
};
struct ClassSummary {
    int pupils = 0, groups = 0;
    std::vector<SummaryRow> rows;
    size_t levels_shown = 4;  // levels 1 to 4, and up to the highest a pupil is at
};
ClassSummary class_summary(const ClassRecords& records);
// "9 pupils in 3 groups"
std::string class_size_text(const ClassSummary& summary);
// An ISO 8601 date and time as people read it: 2026-12-13 10:42:07.
std::string readable_time(std::string iso);

// Each group with its pupils as an aligned table, then the summary; and
// the same rows as CSV.
std::string report_table(const ClassRecords& records, const std::string& title);
std::string report_csv(const ClassRecords& records);

// A pupil's progress graph as the program draws it, as a PNG file's bytes.
std::optional<std::string> progress_graph_png(const Records& records, size_t pupil);

// The commands over the records files and folders given (NBRECORD.DAT of
// the working directory when none is): print the report, draw a pupil's
// graph into a PNG file, or write the class page. Each returns the exit
// status, with a line on standard error for each file that could not be
// read (status 3 when nothing worse happened) and for a failure.
int print_report(const std::vector<std::string>& paths, bool csv);
int write_report_graph(const std::string& name, const std::string& png_file, const std::vector<std::string>& paths);
int write_class_page(const std::string& html_file, const std::vector<std::string>& paths);

}  // namespace nb
