// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host.
#include "platform/headless/headless_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iostream>

#include "platform/headless/png_snapshot.h"

namespace platform::headless {
namespace {

// Set by the signal handler and read by check_stop_request.
volatile std::sig_atomic_t stop_requested = 0;
// Kept so the destructor can put back the handlers that were there before.
struct sigaction previous_int {}, previous_term {}, previous_hup {};
int wake_pipe[2] = {-1, -1};  // a stop signal writes a byte here to end a wait for input

void on_stop_signal(int) {
    // errno is saved and restored so the interrupted code sees its own value; the write result is
    // ignored, since the flag alone already stops the host.
    const int saved = errno;
    stop_requested = 1;
    [[maybe_unused]] const auto ignored = ::write(wake_pipe[1], "", 1);
    errno = saved;
}

void make_wake_pipe() {
    // Made once and non-blocking, so the handler's write never blocks and draining stops when the
    // pipe is empty; if creation fails, both ends stay -1.
    if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
}

// With SA_RESTART, so a signal never cuts a write of the trace short; the
// wait for input watches the wake pipe instead. A new host starts with
// no stop request.
void install_stop_handlers() {
    make_wake_pipe();
    char drained[64];
    // Discards bytes left by an earlier stop signal, so the new host's first wait does not wake at
    // once.
    while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], drained, sizeof drained) > 0) {
    }
    stop_requested = 0;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_int);
    sigaction(SIGTERM, &action, &previous_term);
    sigaction(SIGHUP, &action, &previous_hup);
}

void json_string(std::ostream& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out << '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (c < 0x20 || c >= 0x7F)  // control bytes, and other bytes read as Latin-1
            out << "\\u00" << hex[c >> 4] << hex[c & 15];
        else
            out << c;
    }
    out << '"';
}

}  // namespace

HeadlessHost::HeadlessHost(std::istream& script, std::ostream& trace_out, Options options)
    : script_(script), out_(trace_out), options_(std::move(options)) {
    install_stop_handlers();
}

HeadlessHost::~HeadlessHost() {
    out_.flush();
    sigaction(SIGINT, &previous_int, nullptr);
    sigaction(SIGTERM, &previous_term, nullptr);
    sigaction(SIGHUP, &previous_hup, nullptr);
}

// The pipe is made on demand, so a caller can poll it together with its input; -1 if it could not
// be made.
int stop_wake_fd() {
    make_wake_pipe();
    return wake_pipe[0];
}

void HeadlessHost::present(const Frame& frame) { frame_ = frame; }

// A stop signal, or a trace nobody reads any more, closes the host.
void HeadlessHost::check_stop_request() const {
    // A stream that has failed, for example on a write, counts as a closed trace.
    if (stop_requested || !out_) throw HostClosed();
}

void HeadlessHost::read_more() {
    // Loops because a line can yield no items, being blank or made only of unknown tokens.
    while (queue_.empty()) {
        check_stop_request();
        // Each line read is announced as a wait_key event and flushed first, so a reader sees the
        // wait before the host blocks.
        trace("wait_key", {{"takes", std::string(takes_name(wait_.takes))}, {"keys", wait_.keys}});
        out_.flush();
        std::string line;
        if (!std::getline(script_, line)) {
            check_stop_request();
            throw HostClosed();
        }
        std::vector<std::string> bad;
        for (auto& item : parse_line(line, bad)) queue_.push_back(std::move(item));
        for (const auto& token : bad) std::cerr << "numbrook: ignoring unknown key token '" << token << "'\n";
    }
}

void HeadlessHost::run_non_keys() {
    while (!queue_.empty() && queue_.front().kind != ScriptItem::Kind::key) {
        const ScriptItem item = queue_.front();
        queue_.pop_front();
        if (item.kind == ScriptItem::Kind::snap)
            snapshot(item.name);
        else
            no_key_until_ms_ = std::min(std::max(no_key_until_ms_, now_ms_) + item.value, max_clock_ms);
    }
}

int HeadlessHost::read_key() {
    for (;;) {
        check_stop_request();
        run_non_keys();
        if (queue_.empty()) {
            read_more();
            continue;
        }
        // The program is blocked on the key, so a script pause simply passes.
        now_ms_ = std::max(now_ms_, no_key_until_ms_);
        const int code = static_cast<int>(queue_.front().value);
        queue_.pop_front();
        return code;
    }
}

bool HeadlessHost::key_waiting() {
    check_stop_request();
    run_non_keys();
    // During a pause no key is reported and the script is not read; only wait_until_ms moves the
    // clock past it.
    if (now_ms_ < no_key_until_ms_) return false;
    if (queue_.empty()) {
        read_more();
        run_non_keys();
    }
    return now_ms_ >= no_key_until_ms_ && !queue_.empty();
}

void HeadlessHost::wait_until_ms(int64_t t) {
    check_stop_request();
    // The clock never runs backward, and the wait itself takes no real time.
    now_ms_ = std::max(now_ms_, t);
}

void HeadlessHost::console_line(const std::string& line) { trace("console", {{"s", line}}); }

void HeadlessHost::trace(std::string_view ev, std::initializer_list<TraceField> fields) {
    // Each event is one JSON line with the clock time t, the event name, then the fields as
    // numbers or strings.
    out_ << "{\"t\":" << now_ms_ << ",\"ev\":";
    json_string(out_, ev);
    for (const TraceField& f : fields) {
        out_ << ',';
        json_string(out_, f.name);
        out_ << ':';
        if (const auto* n = std::get_if<int64_t>(&f.value))
            out_ << *n;
        else
            json_string(out_, std::get<std::string>(f.value));
    }
    out_ << "}\n";
    // Other events are flushed when read_more waits for a key; exit is flushed at once.
    if (ev == "exit") out_.flush();
}

void HeadlessHost::snapshot(const std::string& name) {
    const std::string file = options_.snapshot_dir + "/" + name + ".png";
    // Before the first present there are no pixels, so the snapshot is skipped with a message.
    if (frame_.pixels == nullptr) {
        std::cerr << "numbrook: nothing on the screen yet for snapshot '" << name << "'\n";
        return;
    }
    std::string error;
    // Only a written snapshot is traced; a failure goes to stderr alone.
    if (write_png(file, frame_, error))
        trace("snap", {{"file", file}});
    else
        std::cerr << "numbrook: cannot write snapshot " << file << ": " << error << "\n";
}

}  // namespace platform::headless
