// SPDX-License-Identifier: GPL-3.0-or-later
// Times the whole curriculum on the headless host: beginner's mode from
// sign-in to the main menu, and every item of the six topic menus at every
// level its rules tell apart, answered by the blank-answering pupil. Each
// level is one session: the pupil signs in with every category at that
// level and visits, menu by menu, each item that has the level in its
// range. The pupil's keys are recorded first; then the sessions are played
// again from those keys, once in this process (the program's own work) and
// once as real `numbrook --headless` processes (start-up included), and
// their wall time and peak memory are printed. Not a test: figures only.
//   curriculum_bench [NUMBROOK]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "progress/records.h"
#include "shell/program.h"
#include "support/pupil.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr int64_t clock_start_s = 36000;

struct Run {
    std::string name;
    std::vector<uint8_t> records;
    std::string keys;  // a line for each key wait
    size_t visits;     // menu items visited
    bool finished;     // the pupil got to the end of every stage
};

Run record(std::string name, std::vector<uint8_t> records, PupilPlan plan, size_t visits) {
    ScenarioOptions options;
    options.records_file = records;
    options.clock_start_s = clock_start_s;
    const auto log = std::make_shared<std::vector<std::string>>();
    const long max_lines = plan.max_lines;
    const Scenario s = run_driven(blank_pupil(std::move(plan), log), options);
    std::string keys;
    for (const auto& line : *log) keys += line + "\n";
    const bool finished = s.last().text("reason") == "exit" && static_cast<long>(log->size()) < max_lines;
    return {std::move(name), std::move(records), std::move(keys), visits, finished};
}

Run session_at(uint16_t level) {
    size_t visits = 0;
    PupilPlan plan = curriculum_session(level, visits);
    return record("level " + std::to_string(level), records_at(level), std::move(plan), visits);
}

std::vector<Run> record_curriculum() {
    std::vector<Run> runs;
    runs.push_back(record("beginner's mode", ScenarioOptions::delivered_records(), beginners_mode_plan(), 0));
    for (uint16_t level = 1; level <= curriculum_highest_level; ++level) runs.push_back(session_at(level));
    return runs;
}

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void write_records(const std::vector<uint8_t>& bytes) {
    write_file(nb::records_file_name, std::string(bytes.begin(), bytes.end()));
}

// The trace goes nowhere.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double in_process(const std::vector<Run>& runs) {
    Discard discard;
    std::ostream trace(&discard);
    const auto start = std::chrono::steady_clock::now();
    for (const Run& run : runs) {
        write_records(run.records);
        std::istringstream keys(run.keys);
        gfx::select_adapter("vga");
        platform::headless::HeadlessHost host(keys, trace, {fs::current_path().string(), clock_start_s});
        nb::run_program(host);
    }
    return seconds_since(start);
}

// Each run as its own process; the largest peak resident size of them.
std::pair<double, long> as_processes(const std::vector<Run>& runs, const std::string& numbrook) {
    long peak_kib = 0;
    const std::string clock = std::to_string(clock_start_s);
    const auto start = std::chrono::steady_clock::now();
    for (const Run& run : runs) {
        write_records(run.records);
        write_file("keys", run.keys);
        const pid_t child = fork();
        if (child == 0) {
            const int in = open("keys", O_RDONLY), out = open("/dev/null", O_WRONLY);
            dup2(in, 0), dup2(out, 1), dup2(out, 2);
            execl(numbrook.c_str(), numbrook.c_str(), "--headless", "--clock-start", clock.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peak_kib = std::max(peak_kib, usage.ru_maxrss);
    }
    return {seconds_since(start), peak_kib};
}

long own_peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string numbrook = argc > 1 ? fs::absolute(argv[1]).string() : NUMBROOK_BINARY;
    const TempFolder folder("numbrook-curriculum", TempFolder::Enter::yes);

    std::printf("recording the blank-answering pupil's keys...\n");
    const std::vector<Run> runs = record_curriculum();
    size_t key_lines = 0, visits = 0, unfinished = 0;
    for (const Run& run : runs) {
        key_lines += static_cast<size_t>(std::count(run.keys.begin(), run.keys.end(), '\n'));
        visits += run.visits;
        if (!run.finished) {
            ++unfinished;
            std::printf("  did not finish: %s\n", run.name.c_str());
        }
    }
    std::printf("beginner's mode and %zu sessions of %zu menu item visits in all, %zu key waits, %zu unfinished\n",
                runs.size() - 1, visits, key_lines, unfinished);
    std::printf("peak memory while recording: %.1f MiB\n", static_cast<double>(own_peak_kib()) / 1024);

    const double beginner_s = in_process({runs.front()});
    const double all_s = in_process(runs);
    std::printf("in one process: beginner's mode %.1f ms; the whole curriculum %.1f ms\n", beginner_s * 1000,
                all_s * 1000);

    const auto [process_s, peak_kib] = as_processes(runs, numbrook);
    std::printf("as %zu numbrook processes: %.1f ms in all, largest peak memory %.1f MiB\n", runs.size(),
                process_s * 1000, static_cast<double>(peak_kib) / 1024);
    return unfinished == 0 ? 0 : 1;
}
