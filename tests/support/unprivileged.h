// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a check in a child process without root's right to write anywhere,
// so that a read-only folder or someone else's file really refuses writes.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

// The user the unprivileged checks run as.
inline constexpr uid_t nobody = 65534;

// Runs `check` in a child process and returns its exit status, or -1.
inline int run_in_child(const std::function<int()>& check, const std::function<bool()>& become) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!become()) _exit(100);
        _exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline bool become_nobody() { return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0; }

// The child runs `check` after making `folder` read-only for it (as nobody
// when the tests run as root); returns the child's exit status, or -1.
inline int run_unprivileged_in_read_only(const char* folder, const std::function<int()>& check) {
    return run_in_child(check, [folder] {
        if (::geteuid() == 0) return become_nobody();
        return ::chmod(folder, 0555) == 0;
    });
}

// The child runs `check` as nobody; only root can do that.
inline int run_as_nobody(const std::function<int()>& check) {
    return run_in_child(check, become_nobody);
}

}  // namespace testing_support
