// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the records file kept beside it: backups and damaged files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <tuple>

#include "platform/devices.h"
#include "platform/file_access.h"
#include "platform/file_access_internal.h"

namespace platform {

using namespace file_io;

namespace {

std::string_view kind_name(CopyKind kind) { return kind == CopyKind::backup ? "backup" : "damaged"; }

// The copies' names: the target's name, the kind and the local time it was
// made, and a number from 2 on for more than one in a second.
std::string copy_prefix(const std::string& path, CopyKind kind) {
    return path + "." + std::string(kind_name(kind)) + "-";
}

std::string stamp_now() {
    return local_time_text(std::time(nullptr), "%Y%m%d-%H%M%S");
}

constexpr std::string_view deletion_mark = "-before-deletion";

// A copy's stamp and number from its name after the prefix, if it is one
// of ours: YYYYMMDD-HHMMSS, then nothing or -N, then the mark of a backup
// made before a deletion or nothing.
struct CopyName {
    std::string stamp;
    unsigned number = 1;
    bool before_deletion = false;
};
std::optional<CopyName> parse_copy_suffix(std::string_view suffix) {
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool before_deletion = suffix.ends_with(deletion_mark);
    if (before_deletion) suffix.remove_suffix(deletion_mark.size());
    if (suffix.size() < 15 || !digits(suffix.substr(0, 8)) || suffix[8] != '-' || !digits(suffix.substr(9, 6)))
        return std::nullopt;
    CopyName name{std::string(suffix.substr(0, 15)), 1, before_deletion};
    const std::string_view rest = suffix.substr(15);
    if (rest.empty()) return name;
    if (rest[0] != '-' || !digits(rest.substr(1)) || rest.size() > 6) return std::nullopt;
    name.number = static_cast<unsigned>(std::stoul(std::string(rest.substr(1))));
    return name;
}

// The day number of a stamp's date.
int64_t stamp_day(const std::string& stamp) {
    const auto part = [&](size_t at, size_t length) { return std::stoi(stamp.substr(at, length)); };
    return day_number(part(0, 4), static_cast<unsigned>(part(4, 2)), static_cast<unsigned>(part(6, 2)));
}

std::string made_text(const std::string& stamp) {
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
           stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

struct FoundCopy {
    CopyName name;
    std::string path;
};

// The copies of that kind beside the file the name leads to, newest first.
std::vector<FoundCopy> find_copies(const std::string& name, CopyKind kind) {
    std::string path;
    bool dangling_link = false;
    if (find_target(name, path, dangling_link) != 0) return {};
    const std::string folder = folder_of(path);
    const std::string prefix = copy_prefix(path, kind).substr(folder.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    std::vector<FoundCopy> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entry_name = entry->d_name;
        if (!entry_name.starts_with(prefix)) continue;
        const auto parsed = parse_copy_suffix(entry_name.substr(prefix.size()));
        struct stat st {};
        if (parsed && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            found.push_back({*parsed, folder + std::string(entry_name)});
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const FoundCopy& a, const FoundCopy& b) {
        return std::tie(a.name.stamp, a.name.number) > std::tie(b.name.stamp, b.name.number);
    });
    return found;
}

// The number a new copy made in this second takes: after every copy of the
// same second, so that it sorts as the newest even when older ones of that
// second have been dropped.
unsigned next_number(const std::string& name, CopyKind kind, const std::string& stamp) {
    unsigned number = 1;
    for (const FoundCopy& copy : find_copies(name, kind))
        if (copy.name.stamp == stamp) number = std::max(number, copy.name.number + 1);
    return number;
}

}  // namespace

int64_t day_number(int year, unsigned month, unsigned day) {
    // Days from the civil date, counted in eras of 400 years from March.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(year - era * 400);
    const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<int64_t>(day_of_era) - 719468;
}

std::vector<std::optional<KeptFor>> backup_rule(const std::vector<BackupDay>& newest_first, int64_t today) {
    // 1970-01-01 was a Thursday: weeks from Monday start three days later.
    const auto week = [](int64_t day) { return (day + 3 - ((day + 3) % 7 + 7) % 7) / 7; };
    std::vector<std::optional<KeptFor>> kept(newest_first.size());
    for (size_t i = 0; i < newest_first.size(); ++i) {
        const BackupDay& b = newest_first[i];
        const int64_t age = today - b.day;
        // The first of its day, or of its week: no older one shares it.
        const bool first_of_day = i + 1 == newest_first.size() || newest_first[i + 1].day != b.day;
        const bool first_of_week = i + 1 == newest_first.size() || week(newest_first[i + 1].day) != week(b.day);
        if (b.before_deletion && age <= 365)
            kept[i] = KeptFor::deletion;
        else if (first_of_week && age < 365)
            kept[i] = KeptFor::week;
        else if (first_of_day && age < 30)
            kept[i] = KeptFor::day;
        else if (i < backups_recent)
            kept[i] = KeptFor::recent;
    }
    return kept;
}

namespace {

// One try at keeping a copy: the copy, or the error that stopped it.
struct Attempt {
    std::optional<KeptCopy> copy;
    int error = 0;
};

Attempt keep_copy_once(const std::string& name, CopyKind kind, BackupOccasion occasion) {
    std::string path;
    bool dangling_link = false;
    Fd from;
    int error = find_target(name, path, dangling_link);
    if (error == 0) error = dangling_link ? ENOENT : open_regular(path, from);
    struct stat st {};
    if (error == 0 && ::fstat(from.get(), &st) != 0) error = errno;
    Bytes data;
    if (error == 0) error = read_up_to(from.get(), static_cast<size_t>(st.st_size), data);
    // The copy is the reader's own, with the file's mode.
    std::string temp;
    Fd fd;
    if (error == 0) error = write_temporary(path, data, st.st_mode & 0777, nullptr, temp, fd);
    std::optional<KeptCopy> copy;
    const std::string stamp = stamp_now();
    const unsigned first_number = next_number(name, kind, stamp);
    const bool before_deletion = kind == CopyKind::backup && occasion == BackupOccasion::deletion;
    for (unsigned number = first_number; error == 0 && !copy; ++number) {
        const std::string copy_path = copy_prefix(path, kind) + stamp +
                                      (number > 1 ? "-" + std::to_string(number) : std::string()) +
                                      (before_deletion ? std::string(deletion_mark) : std::string());
        error = place_without_replacing(temp, copy_path);
        if (error == 0) copy = KeptCopy{copy_path, made_text(stamp), before_deletion, {}};
        if (error == EEXIST && number < first_number + 1000) error = 0;
    }
    if (!temp.empty()) ::unlink(temp.c_str());
    trace_file(std::string(kind_name(kind)).c_str(), name, copy.has_value());
    if (!copy) return {std::nullopt, error};
    sync_folder_of(copy->path);
    if (kind == CopyKind::backup) apply_backup_rule(name);
    return {copy, 0};
}

}  // namespace

KeepResult keep_copy(const std::string& name, CopyKind kind, BackupOccasion occasion, OnFailure on_failure) {
    for (;;) {
        const Attempt kept = keep_copy_once(name, kind, occasion);
        if (kept.copy) return {kept.copy, {}, false};
        const AfterFailure next = after_failure(name, kept.error, on_failure);
        if (next == AfterFailure::retry) continue;
        if (next == AfterFailure::end_program) end_unsaved(name);
        return {std::nullopt, describe(kept.error), no_room(kept.error)};
    }
}

std::vector<KeptCopy> kept_copies(const std::string& name, CopyKind kind) {
    const std::vector<FoundCopy> found = find_copies(name, kind);
    std::vector<BackupDay> days;
    for (const FoundCopy& copy : found) days.push_back({stamp_day(copy.name.stamp), copy.name.before_deletion});
    const auto kept_for = backup_rule(days, stamp_day(stamp_now()));
    std::vector<KeptCopy> copies;
    for (size_t i = 0; i < found.size(); ++i)
        copies.push_back({found[i].path, made_text(found[i].name.stamp), found[i].name.before_deletion,
                          kind == CopyKind::backup ? kept_for[i] : std::nullopt});
    return copies;
}

void apply_backup_rule(const std::string& name) {
    for (const KeptCopy& backup : kept_copies(name, CopyKind::backup))
        if (!backup.kept_for) ::unlink(backup.path.c_str());
}

}  // namespace platform
