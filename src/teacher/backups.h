// SPDX-License-Identifier: GPL-3.0-or-later
// The earlier versions of the records file for a teacher: listing the
// backups kept beside it and putting one back, from the command line.
#pragma once

#include <string>

#include "progress/records.h"

namespace nb {

// One line of the pupils in a records image: each occupied record's name
// and its right answers of those answered in all categories.
std::string pupils_summary(const Records& records);

// The commands; each returns the exit status, with one line on standard
// error when it fails (the report's statuses: 3 a file that cannot be read
// or is not a records file, 4 no backup of that number, 5 the records file
// cannot be written now).
int list_backups();
int restore_backup(int number);

}  // namespace nb
