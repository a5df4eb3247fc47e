// SPDX-License-Identifier: GPL-3.0-or-later
// The records files of a class, for the teacher's reports: each path given
// is a records file or a folder searched at any depth for NBRECORD.DAT and
// for the browser's downloads, NBRECORD-NAME.DAT. A download's pupils
// belong to group NAME, every other file's to the group named by the
// folder that holds it. Nothing is locked or written.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "progress/records.h"

namespace nb {

struct GroupFile {
    std::string group;        // the folder of the file, relative to the path given
    std::string path;         // as found from the path given
    std::string saved;        // the file's modification time, local, ISO 8601
    Records records;
};

struct ClassRecords {
    std::vector<GroupFile> files;       // by group, then path; each file once
    std::vector<std::string> problems;  // a line for each path or file that could not be read
};

// Folders reached through links are searched once, whatever the way in;
// no path reads NBRECORD.DAT of the working directory.
ClassRecords read_class(const std::vector<std::string>& paths);

// The group of a browser's download NBRECORD-NAME.DAT: NAME.
std::optional<std::string> download_group(const std::string& path);

// A path as a person gives it: the home folder as ~.
std::string shown_path(const std::string& path);

// A time as the local date and time of ISO 8601: 2026-12-13T10:42:07.
std::string local_iso_time(std::time_t time);

}  // namespace nb
