// SPDX-License-Identifier: GPL-3.0-or-later
// One learner of a school's learning platform: the pupil of the first
// record, named by the platform and never asked to type a name, alone in
// the records (sign-in and the hand-over offer nobody else, and Settings
// neither adds nor deletes pupils).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/records.h"

namespace nb {

struct LearnerName {
    std::string first, last;
    bool operator==(const LearnerName&) const = default;
};

// The platform's name for a learner, "Last, First" or "First Last": its
// printable ASCII characters, each name cut to the records' length.
LearnerName learner_name(std::string_view platform_name);

// The learner this run is for; none outside a learning platform.
inline std::optional<LearnerName> learner;

// The share of the progress graph's levels a pupil has climbed, 0 to 100:
// the levels above the first, over all rows, against the most there are,
// rounded down.
int climbed_share(const student_record& record);

// What the learning platform is told of the pupil at each save, as JSON:
// {"score":S,"objectives":[{"id":ID,"level":L,"top":T,"status":ST},...]},
// one objective a row of the progress graph, in its order; the status is
// "not attempted" before the row's first problem, "completed" at its top
// level and "incomplete" in between.
std::string learner_report(const student_record& record);

}  // namespace nb
