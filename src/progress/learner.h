// SPDX-License-Identifier: GPL-3.0-or-later
// One learner of a school's learning platform: the pupil of the first
// record, named by the platform and never asked to type a name, alone in
// the records (sign-in and the hand-over offer nobody else, and Settings
// neither adds nor deletes pupils).
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace nb
