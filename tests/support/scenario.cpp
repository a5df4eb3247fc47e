// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/program.h"
#include "progress/learner.h"
#include "progress/records.h"
#include "shell/program.h"
#include "support/temp_folder.h"
#include "toolkit/screen.h"

namespace testing_support {
namespace fs = std::filesystem;

namespace {

// Reads one trace line as a flat JSON object whose values are strings or integers; a missing
// quote, colon or brace, or any other kind of value, throws, and there is no whitespace skipping,
// so a space after a colon fails too.
class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}

    // Example: {"ev":"tone","hz":440} gives ev = "tone" and hz = 440; {} gives no fields, and a
    // key that appears twice keeps its last value.
    Event object() {
        Event e;
        expect('{');
        while (peek() != '}') {
            const std::string name = string();
            expect(':');
            // The first character picks the kind: a quote means a string, anything else goes to
            // number().
            e.fields[name] = peek() == '"' ? Value(string()) : Value(number());
            if (peek() == ',') ++pos_;
        }
        expect('}');
        return e;
    }

private:
    // Past the end this gives '\0', so expect() throws rather than indexing out of range.
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    void expect(char c) {
        if (peek() != c) throw std::runtime_error("bad trace line: " + s_);
        ++pos_;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (peek() != '"') {
            char c = s_.at(pos_++);
            if (c == '\\') {
                c = s_.at(pos_++);
                if (c == 'u') {
                    c = static_cast<char>(std::stoi(s_.substr(pos_, 4), nullptr, 16));
                    pos_ += 4;
                }
            }
            out += c;
        }
        expect('"');
        return out;
    }
    int64_t number() {
        size_t used = 0;
        // stoll also takes a leading sign and spaces and throws invalid_argument when no digit
        // follows; `used` moves the position past exactly the characters it read.
        const int64_t n = std::stoll(s_.substr(pos_), &used);
        pos_ += used;
        return n;
    }

    // Only a reference is held, so the line must outlive the reader; parse_event's temporary
    // reader ends within the call.
    const std::string& s_;
    size_t pos_ = 0;
};

// Each line is one event; getline gives no extra empty line after the final newline.
std::vector<Event> parse_trace(const std::string& trace) {
    std::vector<Event> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) events.push_back(parse_event(line));
    return events;
}

// Input that asks the driver for each line, showing it the trace so far.
// Only the lines written since the last question are parsed, so a driver
// of a long run costs no more than the run.
class DrivenInput : public std::streambuf {
public:
    // `trace` is the same stream the host writes its trace to, so the driver sees output up to the
    // moment input is needed.
    DrivenInput(const std::ostringstream& trace, Driver driver) : trace_(trace), driver_(std::move(driver)) {}

protected:
    // Runs when the stream has used up the previous answer: only whole new lines from parsed_
    // onward are parsed, a half-written last line waits for the next call, and the driver then
    // gets every event so far.
    int_type underflow() override {
        const std::string_view written = trace_.view();
        for (size_t end; (end = written.find('\n', parsed_)) != std::string_view::npos; parsed_ = end + 1)
            events_.push_back(parse_event(std::string(written.substr(parsed_, end - parsed_))));
        const auto next = driver_(events_);
        if (!next) return traits_type::eof();
        // The newline makes each answer one input line; for "x y" the buffer holds "x y\n" and 'x'
        // is returned.
        line_ = *next + "\n";
        // The get area points into line_, which must stay unchanged until the next underflow.
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    const std::ostringstream& trace_;
    Driver driver_;
    std::vector<Event> events_;
    size_t parsed_ = 0;
    std::string line_;
};

// nullopt when the path is not a regular file or will not open, so a run that leaves no file can
// be told from one that leaves an empty file.
std::optional<std::vector<uint8_t>> read_file(const fs::path& p) {
    if (!fs::is_regular_file(p)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// -1 when the field is missing or holds a string, and text() gives "" when it is missing or
// numeric, so a real -1 or "" looks the same as an absent field.
int64_t Event::number(const std::string& name) const {
    const auto it = fields.find(name);
    return it != fields.end() && std::holds_alternative<int64_t>(it->second) ? std::get<int64_t>(it->second) : -1;
}

std::string Event::text(const std::string& name) const {
    const auto it = fields.find(name);
    return it != fields.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : "";
}

Event parse_event(const std::string& line) { return JsonReader(line).object(); }

// The file is made with a fresh temporary folder as the working directory; the bytes are read
// before the folder's destructor restores the directory and removes it.
std::vector<uint8_t> ScenarioOptions::delivered_records() {
    const TempFolder folder("numbrook-delivered", TempFolder::Enter::yes);
    nb::create_records_file();
    return file_bytes(nb::records_file_name);
}

// Records past the given names keep what the delivered file has.
std::vector<uint8_t> ScenarioOptions::pupil_records(const std::vector<std::pair<std::string, std::string>>& names,
                                                    uint16_t beginner_step) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(delivered_records(), nb::image_bytes), records);
    for (size_t i = 0; i < names.size(); ++i) {
        records[i].first_name.assign(names[i].first);
        records[i].last_name.assign(names[i].second);
        records[i].beginner_step = beginner_step;
    }
    return platform::to_file_form(nb::encode_records(records));
}

nb::Records records_of(const std::vector<uint8_t>& file) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(file, nb::image_bytes), records);
    return records;
}

std::vector<Event> Scenario::of(const std::string& ev) const {
    std::vector<Event> out;
    for (const auto& e : events)
        if (e.ev() == ev) out.push_back(e);
    return out;
}

std::vector<Event> Scenario::texts(const std::string& s) const {
    std::vector<Event> out;
    for (const auto& e : of("text"))
        if (e.text("s") == s) out.push_back(e);
    return out;
}

std::vector<std::pair<int64_t, int64_t>> Scenario::tones() const {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& e : of("tone")) out.emplace_back(e.number("hz"), e.number("ms"));
    return out;
}

// The inner block ends the host before the trace is read.
std::vector<Event> trace_of(const std::function<void()>& fn, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    {
        platform::headless::HeadlessHost host(in, out, {});
        platform::run_on_host(host, fn, [] {});
    }
    return parse_trace(out.str());
}

std::vector<Event> trace_driven(const std::function<void()>& fn, const Driver& driver) {
    std::ostringstream out;
    // Declared after `out` so it is destroyed first, since it keeps a reference to `out`.
    DrivenInput input(out, driver);
    std::istream in(&input);
    {
        platform::headless::HeadlessHost host(in, out, {});
        platform::run_on_host(host, fn, [] {});
    }
    return parse_trace(out.str());
}

void program_screen(const std::string& adapter) {
    gfx::select_adapter(adapter);
    nb::graphics_setup();
    nb::standard_grid();
}

namespace {

// Enters a folder for the scenario's run and leaves it afterwards.
class InFolder {
public:
    // Declared after the TempFolder in run_in_folder, so the working directory is restored before
    // that folder is removed.
    explicit InFolder(const fs::path& path) : previous_(fs::current_path()) { fs::current_path(path); }
    ~InFolder() { fs::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path previous_;
};

Scenario run_in_folder(std::istream& in, std::ostringstream& trace, const ScenarioOptions& options) {
    const TempFolder temp("numbrook-scenario");
    // A temporary folder is made and later removed even when options.folder is used instead.
    const fs::path folder = options.folder.empty() ? temp.path() : fs::path(options.folder);
    const InFolder entered(folder);
    if (options.records_file) write_bytes(nb::records_file_name, *options.records_file);
    if (options.file_mode) fs::permissions(nb::records_file_name, static_cast<fs::perms>(*options.file_mode));
    if (options.prepare) options.prepare();
    // The folder is made read-only only after the file, its mode and prepare, so those writes
    // still succeed.
    if (options.read_only_folder) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    gfx::select_adapter(options.adapter);
    Scenario result;
    // The learner is set only for this run and reset afterwards, so it does not carry over into
    // the next scenario.
    nb::learner = options.learner ? std::optional(nb::learner_name(*options.learner)) : std::nullopt;
    {
        platform::headless::HeadlessHost host(in, trace, {folder.string(), options.clock_start_s});
        result.status = nb::run_program(host);
    }
    nb::learner.reset();
    // The relative file name still resolves inside the run's folder, because `entered` is still
    // alive here.
    result.records_file = read_file(nb::records_file_name);
    result.trace = trace.str();
    result.events = parse_trace(result.trace);
    return result;
}

}  // namespace

Scenario run_scenario(const std::string& script, const ScenarioOptions& options) {
    std::istringstream in(script);
    std::ostringstream trace;
    return run_in_folder(in, trace, options);
}

Scenario run_driven(const Driver& driver, const ScenarioOptions& options) {
    std::ostringstream trace;
    // Declared after `trace`, which it reads from, so it is destroyed first.
    DrivenInput input(trace, driver);
    std::istream in(&input);
    return run_in_folder(in, trace, options);
}

}  // namespace testing_support
