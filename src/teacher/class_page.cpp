// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the class page.
#include "teacher/class_page.h"

#include <algorithm>
#include <ctime>

#include "progress/progress_graph.h"
#include "progress/scoring.h"
#include "teacher/report.h"

namespace nb {

// This is standard base64 with '=' padding: every 3 bytes become 4 characters. For "ab", n is 2
// and the group holds 0x61, 0x62, 0. The digits for k 0–2 are Y, W, I, then '=', giving "YWI=".
std::string base64(const std::string& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Every group of up to three bytes gives exactly four characters, so this is the final length.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes carry n+1 digits of information; the remaining places of the group become '='.
        for (size_t k = 0; k < 4; ++k) text += k <= n ? digits[group >> (18 - 6 * k) & 63] : '=';
    }
    return text;
}

namespace {

// Nothing may load from anywhere else, even through a crafted name.
constexpr const char* page_head = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data:; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Numbrook 3+4 class report</title>
<style>
  body { font: 15px/1.4 sans-serif; margin: 1.5em; color: #111; background: #fff; }
  h1 { font-size: 1.6em; margin: 0 0 0.2em; }
  h2 { font-size: 1.3em; margin: 1.2em 0 0.4em; border-bottom: 2px solid #446; }
  h3 { font-size: 1.1em; margin: 1em 0 0.2em; }
  p.about { margin: 0 0 0.4em; color: #444; }
  table { border-collapse: collapse; margin: 0.3em 0 1em; }
  th, td { border: 1px solid #bbb; padding: 0.15em 0.5em; text-align: right; vertical-align: top; }
  th { background: #eef; font-weight: 600; }
  th.row, td.row { text-align: left; }
  td.low { background: #fde0d8; font-weight: 700; }
  td.low::after { content: " !"; }
  td.none { color: #777; }
  #look li { margin: 0.2em 0; }
  #graphs { display: flex; flex-wrap: wrap; gap: 1em 2em; }
  figure { margin: 0; }
  figcaption { font-weight: 600; margin: 0.3em 0; }
  figure img { display: block; max-width: 100%; height: auto; border: 1px solid #999; image-rendering: pixelated; }
  @media print {
    @page { margin: 12mm; }
    body { margin: 0; font-size: 9pt; }
    a { color: inherit; text-decoration: none; }
    h2 { break-after: avoid; }
    table, tr { break-inside: avoid; }
    td.low { background: none; outline: 2px solid #000; }
    #graphs { display: block; break-before: page; }
    .group { break-inside: avoid; }
    figure { height: 120mm; break-inside: avoid; }
    /* On paper the graphs are light: a white ground, dark lines, the bars
       still in hues of their own. */
    figure img { height: 108mm; width: auto; max-width: 100%; filter: invert(1) hue-rotate(180deg); }
  }
</style>
</head>
<body>
)";

std::string escaped(const std::string& text) {
    std::string out;
    // Text goes through printable first, then the five characters that could open a tag, end an
    // entity or close a quoted attribute are escaped.
    for (char c : printable(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The same id links a name in the tables and the look list to that pupil's figure.
std::string anchor(const ClassPupil& p) { return "pupil-" + std::to_string(p.number); }

std::string result_text(const ReportRow& row) {
    // A row with nothing answered reads "none yet" instead of a percentage.
    if (row.answered == 0) return "none yet";
    return std::to_string(percent_of(row.right, row.answered)) + "% of " + std::to_string(row.answered);
}

std::string look_section(const std::vector<ClassPupil>& pupils) {
    std::string items;
    for (const ClassPupil& p : pupils) {
        std::string rows;
        // Only rows that needs_a_look picks are listed, joined with semicolons after the pupil's
        // name.
        for (const ReportRow& row : report_rows(p.record()))
            if (needs_a_look(row))
                rows += (rows.empty() ? "" : "; ") + std::string(row.category) + " at level " +
                        std::to_string(row.level) + ", " + result_text(row) + " right";
        // A pupil with no such row gets no list item.
        if (!rows.empty())
            items += "<li><a href=\"#" + anchor(p) + "\">" + escaped(pupil_name(p.record())) + "</a> (group " +
                     escaped(p.file->group) + "): " + escaped(rows) + "</li>\n";
    }
    std::string out = "<section id=\"look\">\n<h2>Pupils who need a look</h2>\n";
    out += "<p class=\"about\">A row of the progress graph below 74% right, over at least eight problems "
           "answered.</p>\n";
    // With no items, a sentence replaces the list so that the section is never empty.
    if (items.empty()) return out + "<p>No pupil: every row with eight or more problems answered is at 74% or "
                                    "better.</p>\n</section>\n";
    return out + "<ul>\n" + items + "</ul>\n</section>\n";
}

// A group's pupils side by side: a row for each category, the level and
// the right answers of each pupil.
std::string group_table(const std::vector<ClassPupil>& pupils) {
    // There are two header rows: each name spans two columns, and under it come Level and Right.
    std::string out = "<table>\n<thead>\n<tr><th class=\"row\" rowspan=\"2\">Category</th>";
    for (const ClassPupil& p : pupils)
        out += "<th colspan=\"2\"><a href=\"#" + anchor(p) + "\">" + escaped(pupil_name(p.record())) + "</a></th>";
    out += "</tr>\n<tr>";
    for (size_t i = 0; i < pupils.size(); ++i) out += "<th>Level</th><th>Right</th>";
    out += "</tr>\n</thead>\n<tbody>\n<tr><td class=\"row\">Beginner's mode</td>";
    // Beginner's mode is one cell spanning both of the pupil's columns.
    for (const ClassPupil& p : pupils) out += "<td colspan=\"2\">" + beginners_mode_text(p.record()) + "</td>";
    out += "</tr>\n";
    // There is one row per row of the progress graph, in its order.
    for (int16_t r = 0; r < graph_rows; ++r) {
        out += "<tr><td class=\"row\">" + escaped(std::string(category_labels[static_cast<size_t>(r)])) + "</td>";
        for (const ClassPupil& p : pupils) {
            const ReportRow row = report_rows(p.record())[static_cast<size_t>(r)];
            // A low row is marked before an empty one; a row needing a look always has answers, so
            // the two never meet.
            const char* kind = needs_a_look(row) ? " class=\"low\"" : row.answered == 0 ? " class=\"none\"" : "";
            out += "<td>" + std::to_string(row.level) + "</td><td" + kind + ">" + result_text(row) + "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

std::string class_section(const ClassRecords& records, const std::vector<ClassPupil>& pupils) {
    std::string out = "<section id=\"class\">\n<h2>The class</h2>\n";
    for (const GroupFile& file : records.files) {
        std::vector<ClassPupil> in_file;
        for (const ClassPupil& p : pupils)
            if (p.file == &file) in_file.push_back(p);
        out += "<div class=\"group\">\n<h3>Group " + escaped(file.group) + "</h3>\n<p class=\"about\">" +
               escaped(shown_path(file.path)) + ", file saved " + readable_time(file.saved) + "</p>\n";
        // A group with no pupil still gets its heading, path and save time.
        out += (in_file.empty() ? "<p>No pupil has signed in yet.</p>\n" : group_table(in_file)) + "</div>\n";
    }
    return out + "</section>\n";
}

std::string summary_section(const ClassRecords& records) {
    const ClassSummary summary = class_summary(records);
    std::string out = "<section id=\"summary\">\n<h2>Class summary</h2>\n";
    // The number of level columns is the same for every category, so the header and the rows line
    // up.
    const size_t levels = summary.levels_shown;
    out += "<table>\n<thead>\n<tr><th class=\"row\" rowspan=\"2\">Category</th><th colspan=\"" +
           std::to_string(levels) + "\">Pupils at level</th><th rowspan=\"2\">Right</th>"
           "<th rowspan=\"2\">Answered</th><th rowspan=\"2\">Percent</th></tr>\n<tr>";
    for (size_t l = 1; l <= levels; ++l) out += "<th>" + std::to_string(l) + "</th>";
    out += "</tr>\n</thead>\n<tbody>\n";
    for (const SummaryRow& row : summary.rows) {
        out += "<tr><td class=\"row\">" + escaped(std::string(row.category)) + "</td>";
        for (size_t l = 0; l < levels; ++l)
            out += "<td>" + (l < row.pupils_at_level.size() ? std::to_string(row.pupils_at_level[l]) : "") + "</td>";
        out += "<td>" + std::to_string(row.right) + "</td><td>" + std::to_string(row.answered) + "</td><td>" +
               (row.answered == 0 ? "" : std::to_string(percent_of(row.right, row.answered)) + "%") + "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n</section>\n";
}

// A row with more than 150 problems is drawn as 150 at the same
// percentage, as the program's graph draws it, so its count there differs
// from the table's.
std::string over_150_text(const student_record& record) {
    // The note is added if any one of the rows has more than 150 attempts.
    for (int16_t row = 0; row < graph_rows; ++row)
        if (graph_counts(record, row).attempted > 150)
            return ". Rows of more than 150 problems are drawn as 150, at the same percentage";
    return "";
}

std::optional<std::string> graphs_section(const std::vector<ClassPupil>& pupils) {
    std::string out = "<section id=\"graphs\">\n<h2>Progress graphs</h2>\n";
    for (const ClassPupil& p : pupils) {
        const std::optional<std::string> png =
            progress_graph_png(p.file->records, p.index);
        // If a single graph fails, the whole section fails, and class_page with it.
        if (!png) return std::nullopt;
        const std::string name = escaped(pupil_name(p.record()));
        out += "<figure id=\"" + anchor(p) + "\">\n<figcaption>" + name + ", group " + escaped(p.file->group) +
               ", beginner's mode: " + beginners_mode_text(p.record()) + over_150_text(p.record()) + "</figcaption>\n" +
               "<img width=\"640\" height=\"480\" alt=\"Progress graph of " + name +
               "\" src=\"data:image/png;base64," + base64(*png) + "\">\n</figure>\n";
    }
    return out + "</section>\n";
}

}  // namespace

std::optional<std::string> class_page(const ClassRecords& records, const std::string& title) {
    const std::vector<ClassPupil> pupils = class_pupils(records);
    // The summary is worked out here only for the size text; summary_section works it out again
    // from the records.
    const ClassSummary summary = class_summary(records);
    std::string page = page_head;
    page += "<h1>Numbrook 3+4 class report</h1>\n<p class=\"about\">" + class_size_text(summary) + ", from " +
            escaped(title) + ", made " +
            readable_time(local_iso_time(std::time(nullptr))) + "</p>\n";
    page += look_section(pupils) + class_section(records, pupils) + summary_section(records);
    const std::optional<std::string> graphs = graphs_section(pupils);
    // No page is produced unless every pupil's graph could be drawn.
    if (!graphs) return std::nullopt;
    return page + *graphs + "</body>\n</html>\n";
}

}  // namespace nb
