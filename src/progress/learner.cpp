// SPDX-License-Identifier: GPL-3.0-or-later
// The learning platform's name for a learner, as the records hold names.
#include "progress/learner.h"

#include "progress/sign_in.h"

namespace nb {
namespace {

std::string_view trimmed(std::string_view s) {
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    return s.substr(start, s.find_last_not_of(' ') - start + 1);
}

std::string name_part(std::string_view s) { return std::string(trimmed(s).substr(0, name_length)); }

}  // namespace

LearnerName learner_name(std::string_view platform_name) {
    std::string printable;
    for (const char c : platform_name) {
        if (c >= ' ' && c <= '~') printable += c;
    }
    const std::string_view name = trimmed(printable);
    LearnerName learner;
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

}  // namespace nb
