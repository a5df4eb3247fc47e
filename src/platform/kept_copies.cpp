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

// A copy's stamp and number from its name after the prefix, if it is one
// of ours: YYYYMMDD-HHMMSS, then nothing or -N.
struct CopyName {
    std::string stamp;
    unsigned number = 1;
};
std::optional<CopyName> parse_copy_suffix(std::string_view suffix) {
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (suffix.size() < 15 || !digits(suffix.substr(0, 8)) || suffix[8] != '-' || !digits(suffix.substr(9, 6)))
        return std::nullopt;
    CopyName name{std::string(suffix.substr(0, 15))};
    const std::string_view rest = suffix.substr(15);
    if (rest.empty()) return name;
    if (rest[0] != '-' || !digits(rest.substr(1)) || rest.size() > 6) return std::nullopt;
    name.number = static_cast<unsigned>(std::stoul(std::string(rest.substr(1))));
    return name;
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

void drop_old_backups(const std::string& name) {
    const auto backups = kept_copies(name, CopyKind::backup);
    for (size_t i = backups_kept; i < backups.size(); ++i) ::unlink(backups[i].path.c_str());
}

}  // namespace

KeepResult keep_copy(const std::string& name, CopyKind kind) {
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
    for (unsigned number = first_number; error == 0 && !copy; ++number) {
        const std::string copy_path =
            copy_prefix(path, kind) + stamp + (number > 1 ? "-" + std::to_string(number) : std::string());
        error = place_without_replacing(temp, copy_path);
        if (error == 0) copy = KeptCopy{copy_path, made_text(stamp)};
        if (error == EEXIST && number < first_number + 1000) error = 0;
    }
    if (!temp.empty()) ::unlink(temp.c_str());
    trace_file(std::string(kind_name(kind)).c_str(), name, copy.has_value());
    if (!copy) return {std::nullopt, describe(error)};
    sync_folder_of(copy->path);
    if (kind == CopyKind::backup) drop_old_backups(name);
    return {copy, {}};
}

std::vector<KeptCopy> kept_copies(const std::string& name, CopyKind kind) {
    std::vector<KeptCopy> copies;
    for (const FoundCopy& copy : find_copies(name, kind)) copies.push_back({copy.path, made_text(copy.name.stamp)});
    return copies;
}

}  // namespace platform
