// SPDX-License-Identifier: GPL-3.0-or-later
// The class page: one self-contained HTML file with the pupils who need a
// look, the class table and summary, and each pupil's progress graph,
// which prints one graph to half a page.
#pragma once

#include <optional>
#include <string>

#include "teacher/class_records.h"

namespace nb {

// The page of the class read from `title`; none when a graph cannot be made.
std::optional<std::string> class_page(const ClassRecords& records, const std::string& title);

// Bytes in base64, as a data: address holds them.
std::string base64(const std::string& bytes);

}  // namespace nb
