// SPDX-License-Identifier: GPL-3.0-or-later
// What the file access and the kept copies share: open files, the target
// of a name, and the small steps every write takes. Only for the platform's
// own file code.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_access.h"

namespace platform::file_io {

using Bytes = std::vector<uint8_t>;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        reset();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// The system's read as set by set_read_call.
extern ReadCall read_call;

// A failure as one line's words.
std::string describe(int error);
std::string folder_of(const std::string& path);
// Flushes the folder of `path`, so that a new name in it survives a power cut.
void sync_folder_of(const std::string& path);
// Flushes the open file to the disk; 0 or the error.
int flush_file(int fd, const std::string& path);
// The step to the save-step hook: 0, or the error it makes the step fail with.
int report(SaveStep step, const std::string& path);
void trace_file(const char* op, const std::string& name, bool ok);
// Opens a regular file for reading; 0 or the error.
int open_regular(const std::string& name, Fd& fd);
int read_up_to(int fd, size_t limit, Bytes& out);
// Where a write of `name` goes: a symbolic link's target.
int find_target(const std::string& name, std::string& path, bool& dangling_link);
// A new temporary file beside `path` holding the data, flushed to disk,
// with the mode and, when given, the owner of that file. Returns 0 or the
// error of the step that failed, and leaves no file behind then.
int write_temporary(const std::string& path, const Bytes& data, mode_t mode, const struct stat* owner, std::string& temp,
                    Fd& fd);
// Gives the temporary file the name, unless a file has it already.
int place_without_replacing(const std::string& temp, const std::string& name);
// After a failure: try again, give up, or end the program, as the
// critical-error hook answers when asking is wanted and a retry may mend it.
enum class AfterFailure { retry, give_up, end_program };
AfterFailure after_failure(const std::string& name, int error, OnFailure on_failure);
// Ends the program, saying the file was not saved.
[[noreturn]] void end_unsaved(const std::string& name);
// Whether the failure is a full disk or quota.
bool no_room(int error);

}  // namespace platform::file_io
