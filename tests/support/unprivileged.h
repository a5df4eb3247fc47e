// Runs a check in a child process without root's right to write anywhere,
// so that a read-only folder really refuses writes.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

// The child runs `check` after making `folder` read-only for it (as nobody
// when the tests run as root); returns the child's exit status, or -1.
inline int run_unprivileged_in_read_only(const char* folder, const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const bool root = ::geteuid() == 0;
        if (root && ::setuid(65534) != 0) _exit(100);
        if (!root && ::chmod(folder, 0555) != 0) _exit(101);
        _exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace testing_support
