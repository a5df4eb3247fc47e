// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a process of its own: stop signals, a trace reader
// that goes away, two copies on one records file, hard kills.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/process.h"
#include "support/pupil.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Process;
using testing_support::ScenarioOptions;

Process start_program(const fs::path& folder) { return Process({NUMBROOK_BINARY, "--headless"}, folder); }

nb::Records records_in(const fs::path& folder) {
    return testing_support::records_of(testing_support::file_bytes(folder / nb::records_file_name));
}

std::vector<std::string> leftovers_in(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find("numbrook-save") != std::string::npos) out.push_back(e.path().string());
    return out;
}

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::write_bytes(records, ScenarioOptions::pupil_records()); }
    testing_support::TempFolder folder{"numbrook-process"};
    fs::path dir = folder.path();
    fs::path records = dir / nb::records_file_name;
};

// Each way of being stopped from outside writes the records (the Shapes
// menu raised the Shapes level) and ends with status 1, the trace's last
// event being the exit.
TEST_F(ProcessTest, EveryStopWritesTheRecordsAndEndsTheTrace) {
    const struct {
        const char* what;
        int signal;  // 0: the trace reader goes away
    } rows[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"the reader goes away", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        testing_support::write_bytes(records, ScenarioOptions::pupil_records());
        Process p = start_program(dir);
        p.send("x y 6\n");
        ASSERT_TRUE(p.read_until("\"s\":\"Shapes, Sizes, Graph\""));
        ASSERT_TRUE(p.read_until("\"ev\":\"wait_key\""));
        if (r.signal != 0) {
            p.signal(r.signal);
            p.read_all();
            EXPECT_NE(p.last_line().find(R"("ev":"exit","status":1,"reason":"host closed")"), std::string::npos)
                << p.last_line();
            EXPECT_NE(p.output().find(R"("ev":"file","op":"write","name":"NBRECORD.DAT","ok":1)"), std::string::npos);
        } else {
            p.close_output();
        }
        EXPECT_EQ(p.wait(), 1);
        EXPECT_EQ(records_in(dir)[0].tallies[11].level, 2);
    }
}

// The program blocked writing a trace nobody reads: each stop signal writes
// the records within a second without anyone reading, and the program ends
// with its usual status; the rest of the trace is dropped.
TEST_F(ProcessTest, AStopWhileNobodyReadsTheTraceWritesTheRecordsAtOnce) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        testing_support::write_bytes(records, ScenarioOptions::pupil_records());
        Process p = start_program(dir);
        std::string script = "x y";
        for (int i = 0; i < 300; ++i) script += " 2 7";
        p.send(script + "\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto before = fs::last_write_time(records);
        p.signal(signal);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (fs::last_write_time(records) == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_NE(fs::last_write_time(records), before) << "written while nobody reads";
        p.read_all();
        EXPECT_GT(p.output().size(), size_t{1} << 15) << "the trace filled the pipe";
        EXPECT_EQ(p.wait(), 1);
    }
}

// Killed outright as soon as the menu is back after a round (the pupil
// answers blanks, and leaves the weak round's follow-up with Esc),
// the program leaves the round in the file.
TEST_F(ProcessTest, AHardKillAfterARoundKeepsTheRound) {
    Process p = start_program(dir);
    // A line of keys only when the program waits, so that each wait answers it.
    ASSERT_TRUE(p.read_until("\"ev\":\"wait_key\""));
    p.send("x y 2 1\n");
    std::string cue;
    bool menu_back = false;
    for (int waits = 0; waits < 100 && !menu_back; ++waits) {
        const size_t from = p.output().size();
        ASSERT_TRUE(p.read_until("\"ev\":\"wait_key\""));
        std::istringstream fresh(p.output().substr(from));
        for (std::string line; std::getline(fresh, line);) {
            const auto e = testing_support::parse_event(line);
            if (e.ev() != "text" || e.number("colour") == 0 || e.text("s").find_first_not_of(' ') == std::string::npos)
                continue;
            cue = e.text("s");
            menu_back = menu_back || (cue == "Numbrook 3+4  Main Menu" && p.output().find("correct this time") < from);
        }
        p.send((cue.starts_with("Press space-bar to continue, Esc") ? "Esc" : testing_support::blank_answer(cue)) + "\n");
    }
    ASSERT_TRUE(menu_back);
    p.signal(SIGKILL);
    p.wait();
    EXPECT_EQ(records_in(dir)[0].tallies[2].attempted, 4);
}

// A second copy on the same records file says so and leaves the file
// alone, also after the first one has saved (and so replaced the file).
TEST_F(ProcessTest, ASecondCopyFindsTheRecordsInUse) {
    Process first = start_program(dir);
    first.send("x y 7 N\n");
    ASSERT_TRUE(first.read_until(R"("ev":"file","op":"write","name":"NBRECORD.DAT","ok":1)"));
    ASSERT_TRUE(first.read_until("\"ev\":\"wait_key\""));
    const auto before = testing_support::file_bytes(records);

    Process second = start_program(dir);
    second.send("x y\n");
    second.close_input();
    second.read_all();
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(second.output().find(R"("s":"Records file in use by another Numbrook...","font":"8x8")"), std::string::npos);
    EXPECT_EQ(second.output().find(R"("op":"write")"), std::string::npos);
    EXPECT_NE(second.error_output().find("is in use by another Numbrook"), std::string::npos);
    EXPECT_EQ(testing_support::file_bytes(records), before);

    first.close_input();
    EXPECT_EQ(first.wait(), 1);
    Process third = start_program(dir);
    third.close_input();
    third.read_all();
    EXPECT_EQ(third.output().find("in use"), std::string::npos) << "the lock went with the first copy";
}

// An adapter start-up refuses is said on standard error as well as in the
// trace, for whoever started the program from a script.
TEST_F(ProcessTest, AnUnsupportedAdapterIsSaidOnStandardError) {
    Process p({NUMBROOK_BINARY, "--headless", "--adapter", "foo"}, dir);
    p.close_input();
    p.read_all();
    EXPECT_EQ(p.wait(), 1);
    EXPECT_NE(p.output().find("or unsupported graphics adapter."), std::string::npos);
    EXPECT_NE(p.error_output().find("numbrook: unsupported graphics adapter 'foo'"), std::string::npos);
}

// Killed at any moment of a run of saves, each changing the file, the file
// is always byte for byte the records before or after one of the saves,
// and the next start clears the temporary files such kills leave.
TEST_F(ProcessTest, AHardKillNeverTearsTheFile) {
    std::mt19937 random(7);
    std::string script = "x y";
    std::set<std::vector<uint8_t>> whole_files = {testing_support::file_bytes(records)};
    nb::Records changed = records_in(dir);
    for (int i = 0; i < 200; ++i) {
        // Ann's first encouraging word, changed in the settings.
        const std::string word = "W" + std::to_string(i);
        script += " p 1 text:1 Enter text:" + word + " Enter Enter";
        changed[0].record_praise_words[0].assign(word);
        whole_files.insert(platform::to_file_form(nb::encode_records(changed)));
    }
    for (int run = 0; run < 20; ++run) {
        Process p = start_program(dir);
        p.send(script + "\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 80));
        p.signal(SIGKILL);
        p.wait();
        ASSERT_EQ(whole_files.count(testing_support::file_bytes(records)), 1u) << "run " << run;
        EXPECT_LE(leftovers_in(dir).size(), 1u) << "each start clears what the kill before it left";
    }
    Process next = start_program(dir);
    next.close_input();
    next.read_all();
    EXPECT_EQ(next.wait(), 1);
    EXPECT_EQ(leftovers_in(dir), std::vector<std::string>{});
}

}  // namespace
