// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads, the held and locked records file, and writes that are
// crash-safe where they can be and plain where they must be.
#include "platform/file_access.h"
#include "platform/file_access_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/program.h"

namespace platform {
namespace file_io {

CriticalErrorHook critical_error_hook;
ReadCall read_call = ::read;
LockCall lock_call = ::flock;
SaveStepHook save_step_hook = nullptr;

// Failures that are not an errno.
constexpr int not_a_regular_file = -1;
constexpr int owner_not_kept = -2;  // a replacement could not carry the old file's owner

// The file held for the run: the name the program uses, and the open file
// that carries the lock.
struct HeldFile {
    std::string name;
    Fd fd;
};
HeldFile held;

std::string describe(int error) {
    switch (error) {
        case not_a_regular_file: return "not a regular file";
        case owner_not_kept: return "its owner could not be kept";
        default: return std::strerror(error);
    }
}

// Errors a retry can mend once the user has done something: freed space,
// put the disk back, taken its write protection off. Permission errors
// are not among them: no retry can change the answer.
bool retry_may_mend(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case EROFS: return true;
        default: return false;
    }
}

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

int report(SaveStep step, const std::string& path) { return save_step_hook != nullptr ? save_step_hook(step, path) : 0; }

int write_all(int fd, const Bytes& data, const std::string& path) {
    if (const int error = report(SaveStep::write, path)) return error;
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

int flush_file(int fd, const std::string& path) {
    if (const int error = report(SaveStep::flush, path)) return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

void sync_folder_of(const std::string& path) {
    const std::string folder = folder_of(path);
    report(SaveStep::flush_folder, folder.empty() ? "." : folder);
    const Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
}

void trace_file(const char* op, const std::string& name, bool ok) {
    host().trace("file", {{"op", std::string(op)}, {"name", name}, {"ok", int64_t{ok ? 1 : 0}}});
}

// --- Reading ---------------------------------------------------------------

// Opens a regular file for reading; a FIFO or device is refused before
// anything could block on it.
int open_regular(const std::string& name, Fd& fd) {
    fd = Fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    return S_ISREG(st.st_mode) ? 0 : not_a_regular_file;
}

int read_up_to(int fd, size_t limit, Bytes& out) {
    out.resize(limit);
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = read_call(fd, out.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return 0;
}

ReadResult cannot_open(int error) { return {ReadStatus::cannot_open, {}, describe(error)}; }

ReadResult read_open_file(int fd, size_t max_bytes) {
    // At most two file bytes make one image byte; one more tells a lone 0x0D.
    Bytes file;
    if (const int error = read_up_to(fd, 2 * max_bytes + 1, file)) return cannot_open(error);
    return {ReadStatus::ok, from_file_form(file, max_bytes), {}};
}

// Whether the open file is still the one the name leads to.
bool names_this_file(int fd, const std::string& name) {
    struct stat open_file {}, named {};
    return ::fstat(fd, &open_file) == 0 && ::stat(name.c_str(), &named) == 0 && open_file.st_dev == named.st_dev &&
           open_file.st_ino == named.st_ino;
}

// --- Writing ---------------------------------------------------------------

// Where a write of `name` goes: a symbolic link's target, so the link stays
// a link. A link to nothing yet is written through by name.
int find_target(const std::string& name, std::string& path, bool& dangling_link) {
    dangling_link = false;
    path = name;
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    char* real = ::realpath(name.c_str(), nullptr);
    if (real == nullptr) {
        dangling_link = errno == ENOENT;
        return dangling_link ? 0 : errno;
    }
    path = real;
    std::free(real);
    return 0;
}

// A file without any write permission is respected even by root, as the
// old PC's read-only attribute was; otherwise the system decides.
int check_writable(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return not_a_regular_file;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    const Fd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    return fd ? 0 : errno;
}

int write_temporary(const std::string& path, const Bytes& data, mode_t mode, const struct stat* owner, std::string& temp,
                    Fd& fd) {
    temp = temporary_prefix(path) + "XXXXXX";
    fd = Fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return errno;
    int error = 0;
    if (owner != nullptr && ::fchown(fd.get(), owner->st_uid, owner->st_gid) != 0) error = owner_not_kept;
    if (error == 0 && ::fchmod(fd.get(), mode) != 0) error = errno;
    if (error == 0) error = write_all(fd.get(), data, temp);
    if (error == 0) error = flush_file(fd.get(), temp);
    if (error != 0) {
        ::unlink(temp.c_str());
        fd.reset();
    }
    return error;
}

// The crash-safe write: the temporary file renamed over the target, and
// the folder flushed so the rename itself survives a power cut.
int replace_beside(const std::string& path, const Bytes& data, const struct stat* old, bool holds_lock) {
    std::string temp;
    Fd fd;
    if (const int error = write_temporary(path, data, old != nullptr ? old->st_mode & 07777 : 0644, old, temp, fd))
        return error;
    // The lock moves to the new file before it takes the name, so another
    // copy of the program can never slip in between. It is held through a
    // file opened only for reading, as at start-up, so nothing of the run
    // keeps the disk open for writing.
    Fd lock(holds_lock ? ::open(temp.c_str(), O_RDONLY | O_CLOEXEC) : -1);
    if (lock) lock_call(lock.get(), LOCK_EX | LOCK_NB);
    const int refused = report(SaveStep::rename, path);
    if (refused != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = refused != 0 ? refused : errno;
        ::unlink(temp.c_str());
        return error;
    }
    sync_folder_of(path);
    if (lock) held.fd = std::move(lock);
    return 0;
}

// Room for the file's new size, without changing its size, so a full disk
// is found before anything is written over. The browser's file system has
// no disk to fill.
int reserve(int fd, off_t size) {
#ifdef __EMSCRIPTEN__
    (void)fd, (void)size;
    return 0;
#else
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
#endif
}

// The old program's plain write, where no temporary file can be made: the
// file is opened without being cut, room for the content is reserved
// first where the file system can, and it is cut to length afterwards.
int write_in_place(const std::string& path, const Bytes& data) {
    const Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644));
    if (!fd) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return not_a_regular_file;
    const auto size = static_cast<off_t>(data.size());
    if (size > 0 && reserve(fd.get(), size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    if (const int error = write_all(fd.get(), data, path)) return error;
    if (::ftruncate(fd.get(), size) != 0) return errno;
    return flush_file(fd.get(), path);
}

int save_once(const std::string& name, const Bytes& data) {
    std::string path;
    bool dangling_link = false;
    if (const int error = find_target(name, path, dangling_link)) return error;
    if (dangling_link) return write_in_place(name, data);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists)
        if (const int error = check_writable(path, st)) return error;
    const bool holds_lock = held.fd && held.name == name;
    if (replace_beside(path, data, exists ? &st : nullptr, holds_lock) == 0) return 0;
    // No temporary file could be made or kept the owner (a folder the user
    // may not write, a disk without room for a second copy): in place.
    return write_in_place(path, data);
}

void report_failure(const std::string& name, int error) {
    diagnostic("could not save " + absolute_name(name) + ": " + describe(error));
}

// Leftovers of saves cut short by a hard kill; only names made by
// temporary_prefix and six letters or digits, and only regular files.
void remove_leftovers(const std::string& name) {
    std::string path;
    bool dangling_link = false;
    if (find_target(name, path, dangling_link) != 0 || dangling_link) return;
    const std::string folder = folder_of(path);
    const std::string prefix = temporary_prefix(path).substr(folder.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entry_name = entry->d_name;
        if (!entry_name.starts_with(prefix) || entry_name.size() != prefix.size() + 6) continue;
        const auto suffix = entry_name.substr(prefix.size());
        bool made_by_us = true;
        for (char c : suffix) made_by_us = made_by_us && std::isalnum(static_cast<unsigned char>(c));
        struct stat st {};
        if (made_by_us && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace file_io

using namespace file_io;

std::vector<uint8_t> to_file_form(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (uint8_t b : bytes) {
        if (b == 0x0A) out.push_back(0x0D);
        out.push_back(b);
    }
    return out;
}

std::vector<uint8_t> from_file_form(const std::vector<uint8_t>& file, size_t max_bytes) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < file.size() && out.size() < max_bytes; ++i) {
        if (file[i] == 0x0D && i + 1 < file.size() && file[i + 1] == 0x0A) ++i;
        out.push_back(file[i]);
    }
    return out;
}

std::string temporary_prefix(const std::string& name) {
    const std::string folder = folder_of(name);
    return folder + "." + name.substr(folder.size()) + ".numbrook-save-";
}

ReadResult read_translated(const std::string& name, size_t max_bytes) {
    Fd fd;
    ReadResult result = cannot_open(0);
    if (const int error = open_regular(name, fd))
        result = cannot_open(error);
    else
        result = read_open_file(fd.get(), max_bytes);
    trace_file("read", name, result.status == ReadStatus::ok);
    return result;
}

ReadResult hold_translated(const std::string& name, size_t max_bytes) {
    release_held_file();
    // A save by the copy holding the lock may replace the file between the
    // opening and the locking; then the new file is opened again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        Fd fd;
        if (const int error = open_regular(name, fd)) {
            trace_file("read", name, false);
            return cannot_open(error);
        }
        // A file system without locks is used unlocked rather than refused.
        if (lock_call(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            trace_file("read", name, false);
            return {ReadStatus::in_use, {}, "in use by another copy of the program"};
        }
        if (!names_this_file(fd.get(), name)) continue;
        ReadResult result = read_open_file(fd.get(), max_bytes);
        trace_file("read", name, result.status == ReadStatus::ok);
        if (result.status == ReadStatus::ok) {
            held = {name, std::move(fd)};
            remove_leftovers(name);
        }
        return result;
    }
    trace_file("read", name, false);
    return cannot_open(EAGAIN);
}

void release_held_file() {
    held.fd.reset();
    held.name.clear();
}

bool holds_file(const std::string& name) { return held.fd && held.name == name; }

bool write_translated(const std::string& name, const std::vector<uint8_t>& bytes, OnFailure on_failure) {
    const Bytes file = to_file_form(bytes);
    for (;;) {
        const int error = save_once(name, file);
        if (error == 0) {
            trace_file("write", name, true);
            return true;
        }
        const AfterFailure next = after_failure(name, error, on_failure);
        if (next == AfterFailure::retry) continue;
        trace_file("write", name, false);
        report_failure(name, error);
        if (next == AfterFailure::end_program) end_unsaved(name);
        return false;
    }
}

namespace file_io {

AfterFailure after_failure(const std::string& name, int error, OnFailure on_failure) {
    if (on_failure != OnFailure::ask || !retry_may_mend(error) || !critical_error_hook) return AfterFailure::give_up;
    return critical_error_hook({name, error}) == ErrorAnswer::retry ? AfterFailure::retry : AfterFailure::end_program;
}

// The answer was to give up: the system ends the program, as the old PC's did.
void end_unsaved(const std::string& name) {
    console::print(" " + name + " was not saved.\n");
    exit_program(1);
}

bool no_room(int error) { return error == ENOSPC || error == EDQUOT; }

// Gives the temporary file the name, unless a file has it already.
int place_without_replacing(const std::string& temp, const std::string& name) {
    if (const int error = report(SaveStep::rename, name)) return error;
#ifdef __EMSCRIPTEN__
    // The browser's file system has no hard links, and nothing else writes
    // to it between the look and the rename.
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) return EEXIST;
    return ::rename(temp.c_str(), name.c_str()) == 0 ? 0 : errno;
#else
    // A link, unlike a rename, never replaces a file that is already there.
    return ::link(temp.c_str(), name.c_str()) == 0 ? 0 : errno;
#endif
}

}  // namespace file_io

CreateResult create_translated(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string temp;
    Fd fd;
    if (write_temporary(name, to_file_form(bytes), 0644, nullptr, temp, fd) != 0) return CreateResult::failed;
    const int error = place_without_replacing(temp, name);
    ::unlink(temp.c_str());
    if (error != 0) return error == EEXIST ? CreateResult::exists : CreateResult::failed;
    sync_folder_of(name);
    trace_file("write", name, true);
    return CreateResult::created;
}

void set_critical_error_hook(CriticalErrorHook hook) { critical_error_hook = std::move(hook); }

void set_read_call(ReadCall call) { read_call = call != nullptr ? call : ::read; }

void set_lock_call(LockCall call) { lock_call = call != nullptr ? call : ::flock; }

void set_save_step_hook(SaveStepHook hook) { save_step_hook = hook; }

std::string absolute_name(const std::string& name) {
    if (name.starts_with('/')) return name;
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) return name;
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder + (folder.ends_with('/') ? "" : "/") + name;
}

bool name_taken(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

}  // namespace platform
