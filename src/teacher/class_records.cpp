// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and reading the records files of a class.
#include "teacher/class_records.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "platform/devices.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// The name a folder goes by: its last part, even when given with a
// trailing slash, "." or "..".
std::string own_name(const fs::path& folder) {
    // Turns a path ending in "." or ".." or a slash into plain components: "class/." becomes
    // "/home/x/class/" with an empty last part, which is then dropped. When absolute fails, the
    // error is ignored and the result comes from whatever path it returned.
    std::error_code error;
    fs::path whole = fs::absolute(folder, error).lexically_normal();
    if (whole.has_relative_path() && whole.filename().empty()) whole = whole.parent_path();
    // The root folder has no last part, so it names itself: "/" gives "/".
    return whole.has_filename() ? whole.filename().string() : whole.string();
}

std::string saved_time(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(file, error);
    // A file whose time cannot be read gets an empty string, which the report prints as it is.
    if (error) return {};
    // The time is floored to whole seconds and moved from the file clock to the system clock, so
    // to_time_t gets a value it can take.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
    return local_iso_time(std::chrono::system_clock::to_time_t(seconds));
}

// Whether `inner` is the folder `outer` or inside it (both canonical).
bool holds(const fs::path& outer, const fs::path& inner) {
    // Compares whole components, so "/a/b" holds "/a/b/c" but not "/a/bc". An empty inner is never
    // held, so a search started with no `from` is never refused.
    return !inner.empty() && std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

class Search {
public:
    // Gathers files and problems over every path passed to path(), in the order given.
    ClassRecords found;

    void path(const std::string& given) {
        std::error_code error;
        // Anything that is not a folder, including a path that does not exist, is read as a
        // records file. Its group is the download's NAME, or else the name of the folder that
        // holds it. A bare "NBRECORD.DAT" takes the name of the working directory.
        if (!fs::is_directory(given, error)) {
            const fs::path folder = fs::path(given).parent_path();
            file(given, download_group(given).value_or(own_name(folder.empty() ? "." : folder)));
            return;
        }
        // Counts taken before the search, so a folder that adds neither a file nor a problem gets
        // its own problem line. A folder already searched returns false and adds no line.
        const size_t before = found.files.size() + found.problems.size();
        if (search(given, given) && found.files.size() + found.problems.size() == before)
            found.problems.push_back("no records file (" + std::string(records_file_name) + ") in " + given);
    }

private:
    // Canonical paths, so two spellings or links to one folder or file count once.
    std::set<fs::path> folders_seen_, files_seen_;

    // A folder is searched once, however many links lead to it, and never
    // through a link back to a folder it is in; false when it is not
    // searched.
    bool search(const fs::path& here, const fs::path& given, const fs::path& from = {}) {
        std::error_code error;
        const fs::path real = fs::canonical(here, error);
        // When the folder is inside `from`, this is a link back to an ancestor and is refused. A
        // folder already in the set is refused too. If canonical fails, the listing below is
        // skipped and the error is reported.
        if (!error && (holds(real, from) || !folders_seen_.insert(real).second)) return false;
        std::vector<fs::directory_entry> entries;
        if (!error)
            for (fs::directory_iterator it(here, error), end; !error && it != end; it.increment(error))
                entries.push_back(*it);
        if (error) {
            found.problems.push_back("cannot search " + here.string() + ": " + error.message());
            return true;
        }
        // Entries are sorted by path, so the order of files and problems does not depend on the
        // directory's order.
        std::sort(entries.begin(), entries.end());
        // The top folder's files take its own name. Deeper files take their path below it, for
        // example "year5/blue".
        const std::string group = here == given ? own_name(here) : here.lexically_relative(given).generic_string();
        for (const fs::directory_entry& entry : entries) {
            std::error_code kind_error;
            // is_directory follows links, so linked folders are searched too. An entry whose kind
            // cannot be read counts as no folder.
            if (entry.is_directory(kind_error))
                search(entry.path(), given, real);
            else if (entry.path().filename() == records_file_name)
                file(entry.path().string(), group);
            else if (const auto download = download_group(entry.path().string()))
                file(entry.path().string(), *download);
        }
        return true;
    }

    void file(const std::string& path, const std::string& group) {
        std::error_code error;
        const fs::path real = fs::canonical(path, error);
        // A file reached twice, through links or by being given as well as found, is read once. If
        // canonical fails, no duplicate check is made.
        if (!error && !files_seen_.insert(real).second) return;
        RecordsFileRead read = read_records_file(path);
        if (!read.records) {
            found.problems.push_back(read.error);
            return;
        }
        found.files.push_back({group, path, saved_time(path), *read.records});
    }
};

}  // namespace

ClassRecords read_class(const std::vector<std::string>& paths) {
    Search search;
    for (const std::string& path : paths) search.path(path);
    // Sorts by group, then path. The sort is stable, so equal pairs keep the order they were found
    // in.
    std::stable_sort(search.found.files.begin(), search.found.files.end(),
                     [](const GroupFile& a, const GroupFile& b) { return std::tie(a.group, a.path) < std::tie(b.group, b.path); });
    return std::move(search.found);
}

std::optional<std::string> download_group(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    constexpr std::string_view start = "NBRECORD-", end = ".DAT";
    // NAME must not be empty, and the match is case-sensitive. "NBRECORD-5B.DAT" gives "5B", while
    // "NBRECORD-.DAT" gives none.
    if (name.size() <= start.size() + end.size() || !name.starts_with(start) || !name.ends_with(end)) return std::nullopt;
    return name.substr(start.size(), name.size() - start.size() - end.size());
}

std::string shown_path(const std::string& path) {
    const char* home = std::getenv("HOME");
    // With an empty HOME or a HOME of "/", every absolute path would match, so paths stay as
    // given.
    if (home == nullptr || *home == '\0' || std::string_view(home) == "/") return path;
    const std::string folder = fs::path(home).lexically_normal().string();
    // A HOME of "/home/ann/" is trimmed to "/home/ann", so "/home/ann/x" becomes "~/x".
    const std::string trimmed = folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
    if (path == trimmed) return "~";
    // The slash is part of the test, so "/home/anna" is not shortened for a HOME of "/home/ann".
    if (path.starts_with(trimmed + "/")) return "~" + path.substr(trimmed.size());
    return path;
}

std::string local_iso_time(std::time_t time) { return platform::local_time_text(time, "%Y-%m-%dT%H:%M:%S"); }

}  // namespace nb
