// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's standard streams on the file descriptors themselves.
#include "platform/headless/stdio_streams.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <streambuf>
#include <vector>

#include "platform/headless/headless_host.h"

namespace platform::headless {
namespace {

// Reads the script; ends the input when a stop signal arrives or the trace
// output's reader has gone.
class Input final : public std::streambuf {
public:
    Input(int fd, int watched_output) : fd_(fd), watched_output_(watched_output) {}

protected:
    int_type underflow() override {
        for (;;) {
            pollfd fds[] = {{fd_, POLLIN, 0}, {stop_wake_fd(), POLLIN, 0}, {watched_output_, 0, 0}};
            if (::poll(fds, 3, -1) < 0) {
                if (errno == EINTR) continue;
                return traits_type::eof();
            }
            if (fds[1].revents != 0 || (fds[2].revents & (POLLERR | POLLHUP)) != 0) return traits_type::eof();
            if ((fds[2].revents & POLLNVAL) != 0) watched_output_ = -1;  // no output to watch
            if ((fds[0].revents & POLLNVAL) != 0) return traits_type::eof();
            if (fds[0].revents == 0) continue;
            const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return traits_type::eof();
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(buffer_[0]);
        }
    }

private:
    int fd_;
    int watched_output_;
    char buffer_[4096];
};

// Writes the trace whole, whatever signals arrive meanwhile; fails (and
// the stream goes bad) once the reader has gone, or when a stop signal
// arrives while nobody reads: the records are then written without waiting
// for a reader, and the rest of the trace is dropped.
class Output final : public std::streambuf {
public:
    explicit Output(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~Output() override { sync(); }

protected:
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    // Whether the output can take more now, waiting until it can unless a
    // stop signal comes first.
    bool writable() const {
        for (;;) {
            pollfd fds[] = {{fd_, POLLOUT, 0}, {stop_wake_fd(), POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno == EINTR) continue;
            return fds[0].revents != 0 || fds[1].revents == 0;
        }
    }

    bool drain() {
        const char* p = pbase();
        while (p < pptr()) {
            if (!writable()) return false;
            // A pipe with room takes PIPE_BUF bytes without blocking.
            const ssize_t n = ::write(fd_, p, std::min<size_t>(static_cast<size_t>(pptr() - p), PIPE_BUF));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    int fd_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
};

}  // namespace

struct StdioStreams::Impl {
    Input input{STDIN_FILENO, STDOUT_FILENO};
    Output output{STDOUT_FILENO};
    std::istream in{&input};
    std::ostream out{&output};
};

StdioStreams::StdioStreams() : impl_(std::make_unique<Impl>()) {}
StdioStreams::~StdioStreams() = default;

std::istream& StdioStreams::in() { return impl_->in; }
std::ostream& StdioStreams::out() { return impl_->out; }

}  // namespace platform::headless
