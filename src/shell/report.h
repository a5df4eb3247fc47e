// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report of the pupils' progress, read from the records file
// and never written back: a table for the terminal, CSV for a spreadsheet,
// and one pupil's progress graph as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/records.h"

namespace nb {

// Exit statuses of the report commands (1 is the program's own).
inline constexpr int report_unreadable = 3;  // missing, unreadable, or not a records file
inline constexpr int report_no_pupil = 4;
inline constexpr int report_unwritable = 5;  // the PNG file

// A pupil's first and last name as a terminal may show them.
std::string pupil_name(const student_record& record);

// A row of the progress graph as the report gives it.
struct ReportRow {
    std::string_view category;
    uint16_t level;
    uint32_t right, answered;
};
std::vector<ReportRow> report_rows(const student_record& record);

// The occupied records (a first name) as an aligned table or as CSV.
std::string report_table(const Records& records, const std::string& file);
std::string report_csv(const Records& records);

// The commands: print the report of the records file, or draw a pupil's
// graph into a PNG file. Each returns the exit status, with one line on
// standard error when it fails.
int print_report(bool csv);
int write_report_graph(const std::string& first_name, const std::string& png_file);

}  // namespace nb
