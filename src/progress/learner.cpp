// SPDX-License-Identifier: GPL-3.0-or-later
// The learning platform's name for a learner, as the records hold names.
#include "progress/learner.h"

#include <array>

#include "progress/progress_graph.h"
#include "progress/sign_in.h"

namespace nb {
namespace {

// The platform's names of the progress graph's rows, in their order.
constexpr std::array<std::string_view, graph_rows> objective_ids = {
    "counting",      "place_value",         "addition",
    "subtraction",   "estimating",          "word_problems_add_subtract",
    "multiply_divide", "big_numbers",       "word_problems_multiply_divide",
    "fractions",     "decimals",            "shapes",
};

// Strips only blanks, not tabs; a text of blanks alone, or an empty one, gives an empty view,
// since find_first_not_of then returns npos.
std::string_view trimmed(std::string_view s) {
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    return s.substr(start, s.find_last_not_of(' ') - start + 1);
}

std::string name_part(std::string_view s) { return std::string(trimmed(s).substr(0, name_length)); }

}  // namespace

// Unprintable bytes go before any split, so a tab between two names joins them. "  Smith, Ann "
// gives first "Ann", last "Smith"; "Ann Lee Smith" splits at its first blank into first "Ann",
// last "Lee Smith", each cut to name_length.
LearnerName learner_name(std::string_view platform_name) {
    std::string printable;
    for (const char c : platform_name) {
        if (c >= ' ' && c <= '~') printable += c;
    }
    const std::string_view name = trimmed(printable);
    LearnerName learner;
    // With a comma the part after it is the first name. "Smith," leaves the first name empty, so
    // the swap below makes the first name "Smith" and the last empty.
    if (const size_t comma = name.find(','); comma != std::string_view::npos)
        learner = {name_part(name.substr(comma + 1)), name_part(name.substr(0, comma))};
    else if (const size_t blank = name.find(' '); blank != std::string_view::npos)
        learner = {name_part(name.substr(0, blank)), name_part(name.substr(blank + 1))};
    else
        learner = {name_part(name), ""};
    // A record is a pupil's only with a first name.
    if (learner.first.empty()) std::swap(learner.first, learner.last);
    return learner;
}

// Over the twelve rows the top levels less one sum to 75, so all rows at level 1 give 0 and all at
// their tops give 100; one level climbed gives 100 / 75 = 1.
int climbed_share(const student_record& record) {
    int climbed = 0, most = 0;
    for (int16_t row = 0; row < graph_rows; ++row) {
        climbed += graph_level(record, row) - 1;
        most += top_levels[static_cast<size_t>(row)] - 1;
    }
    return climbed * 100 / most;
}

std::string learner_report(const student_record& record) {
    std::string json = "{\"score\":" + std::to_string(climbed_share(record)) + ",\"objectives\":[";
    for (int16_t row = 0; row < graph_rows; ++row) {
        const uint16_t level = graph_level(record, row), top = top_levels[static_cast<size_t>(row)];
        // The status tests the row's summed counts first, so a row set to its top level on the
        // graph with no problem answered still reports "not attempted".
        const char* status = graph_counts(record, row).attempted == 0 ? "not attempted"
                             : level == top                           ? "completed"
                                                                      : "incomplete";
        json += std::string(row ? "," : "") + "{\"id\":\"" + std::string(objective_ids[static_cast<size_t>(row)]) +
                "\",\"level\":" + std::to_string(level) + ",\"top\":" + std::to_string(top) + ",\"status\":\"" +
                status + "\"}";
    }
    return json + "]}";
}

}  // namespace nb
