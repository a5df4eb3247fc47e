// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the numbrook program in a process of its own, in a given folder,
// with pipes to its standard streams, for what only a real process shows:
// signals, closed pipes, locks between two copies, hard kills.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class Process {
public:
    // Makes pipes for stdin, stdout and stderr, then forks. The child puts its ends on descriptors
    // 0 to 2, moves into folder and execs args[0] with args as its argv, so args[0] must be the
    // program's path. If the pipes cannot be made, no child is started.
    Process(const std::vector<std::string>& args, const std::filesystem::path& folder) {
        // With SIGPIPE ignored, writing to a child that has closed its input gives an error
        // instead of ending the test process.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2], err[2];
        // O_CLOEXEC closes these pipe ends in the child on exec; the dup2 copies on 0, 1 and 2 do
        // not carry the flag, so they survive.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // execv returns only on failure. A failed chdir or exec ends the child with status 127
            // through _exit, so the child runs no exit handlers and flushes no copied stdio
            // buffers.
            if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        // The parent keeps only its own ends, and closing the child's write ends lets reads see
        // end of file once the child exits.
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    // A child not yet waited for is killed and reaped, so it neither outlives the test nor stays a
    // zombie.
    ~Process() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0) ::close(fd);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void send(const std::string& text) {
        if (in_ >= 0) [[maybe_unused]] auto n = ::write(in_, text.data(), text.size());
    }
    // Closing sets the descriptor to -1, so later sends or reads on it do nothing.
    void close_input() { close(in_); }
    void close_output() { close(out_); }
    void signal(int sig) const { ::kill(pid_, sig); }

    // Reads the trace until it holds `text` after what was read before;
    // false at its end or after the timeout.
    bool read_until(const std::string& text, int timeout_ms = 20000) {
        // searched_ marks where the previous match ended, so each call finds only text after it.
        // The search covers all of output_, which keeps what earlier reads brought in.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        const size_t from = searched_;
        while (output_.find(text, from) == std::string::npos) {
            if (!read_some(out_, output_, deadline)) return false;
        }
        searched_ = output_.find(text, from) + text.size();
        return true;
    }
    // Reads the trace to its end.
    const std::string& read_all(int timeout_ms = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (read_some(out_, output_, deadline)) {
        }
        return output_;
    }
    // The exit status, or 128 plus the signal that ended it.
    int wait() {
        if (status_ >= 0) return status_;
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        // The status is cached, and a child ended by signal 9 gives 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }
    // Reads standard error for at most five seconds, stopping early at end of file; nothing is
    // kept between calls.
    std::string error_output() {
        std::string err;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (read_some(err_, err, deadline)) {
        }
        return err;
    }
    const std::string& output() const { return output_; }
    // Skips trailing newlines. For output a, newline, b, newline, newline, the last non-newline is
    // b at index 2 and the newline before it is at 1, so the result is b. With no newline at all,
    // the whole output is returned.
    std::string last_line() const {
        const auto end = output_.find_last_not_of('\n');
        if (end == std::string::npos) return "";
        const auto start = output_.rfind('\n', end);
        return output_.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

private:
    static void close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // Polls for the time left before deadline and appends one read of up to 64 KiB. It gives false
    // on a closed descriptor, a passed deadline, a timeout or poll error, end of file or a read
    // error, and that false ends each caller's loop.
    static bool read_some(int fd, std::string& into, std::chrono::steady_clock::time_point deadline) {
        if (fd < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
    std::string output_;
    size_t searched_ = 0;
};

}  // namespace testing_support
