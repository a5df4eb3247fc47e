// SPDX-License-Identifier: GPL-3.0-or-later
// Earlier versions of the records: the backups runs keep, --backups and
// --restore on the real program, and the one rule of what a records file is
// for start-up, the report and a restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <ctime>
#include <random>
#include <set>
#include <tuple>

#include "platform/devices.h"
#include "platform/file_access.h"
#include "progress/records.h"
#include "support/process.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::Process;
using testing_support::records_of;
using testing_support::run_scenario;
using testing_support::ScenarioOptions;
using testing_support::TempFolder;
using testing_support::write_bytes;
using Bytes = std::vector<uint8_t>;

// "YYYY-MM-DD" of a stamp's date YYYYMMDD.
std::string made_of(const std::string& date) { return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2); }

std::string first_praise_word(const fs::path& file) {
    return records_of(file_bytes(file))[0].record_praise_words[0].text();
}

class Backups : public ::testing::Test {
protected:
    void SetUp() override { write_bytes(records, ScenarioOptions::pupil_records({{"Ann", "Lee"}, {"Bo", "Yu"}})); }

    // A run of the program in the folder on the file that is there.
    testing_support::Scenario run(const std::string& keys) {
        ScenarioOptions o;
        o.records_file.reset();
        o.folder = dir.string();
        return run_scenario(keys, o);
    }
    // A run that changes Ann's first encouraging word in Settings.
    void change_word(const std::string& word) { run("x y p 1 text:1 Enter text:" + word + " Enter Enter"); }

    // numbrook with the arguments in the folder: status, output, errors.
    std::tuple<int, std::string, std::string> command(std::vector<std::string> args) {
        args.insert(args.begin(), NUMBROOK_BINARY);
        Process p(args, dir);
        p.close_input();
        std::string out = p.read_all(), err = p.error_output();
        return {p.wait(), out, err};
    }
    std::vector<platform::KeptCopy> backups() const {
        return platform::kept_copies(records.string(), platform::CopyKind::backup);
    }

    TempFolder folder{"numbrook-backups"};
    fs::path dir = folder.path();
    fs::path records = dir / nb::records_file_name;
};

// Each run that changes the file keeps it as it was first; of one day's
// backups the last ten are kept and the day's first, the others dropped;
// a run that changes nothing keeps none.
TEST_F(Backups, RunsThatChangeTheFileKeepTheLastTenAndTheDaysFirst) {
    for (int i = 1; i <= 12; ++i) change_word("Word" + std::to_string(i));
    auto kept = backups();
    ASSERT_EQ(kept.size(), 11u);
    for (size_t n = 0; n < 10; ++n)
        EXPECT_EQ(first_praise_word(kept[n].path), "Word" + std::to_string(11 - n)) << "backup " << n + 1;
    EXPECT_EQ(first_praise_word(kept[10].path), "Yes! Yes!") << "the day's first: the file as it was delivered";
    EXPECT_EQ(first_praise_word(records), "Word12");

    const auto before = kept.front().path;
    run("x y 7 y");      // signs in and leaves: the file is written, but unchanged
    run("x y 6 6 7 n");  // raises the Shapes level once...
    run("x y 6 6 7 n");  // ...and not again
    kept = backups();
    ASSERT_EQ(kept.size(), 11u);
    EXPECT_NE(kept.front().path, before);
    EXPECT_EQ(first_praise_word(kept[1].path), "Word11");
    EXPECT_EQ(records_of(file_bytes(kept.front().path))[0].tallies[11].level, 1);
    EXPECT_EQ(first_praise_word(kept.front().path), "Word12");

    const auto [status, out, err] = command({"--backups"});
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out.rfind("Backups of " + records.string() + ", newest first:\n", 0), 0u) << out;
    EXPECT_NE(out.find("\n   1  " + kept[0].made + "  one of the last ten  Ann Lee (none yet), Bo Yu (none yet)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n  10  " + kept[9].made + "  one of the last ten  "), std::string::npos) << out;
    EXPECT_NE(out.find("\n  11  " + kept[10].made + "  first of its week    "), std::string::npos) << out;
}

// A run cut short between a new backup and the dropping of old ones leaves
// more than the rule keeps: the next start drops them. A backup made
// before a deletion stays for a year, and the listing says so.
TEST_F(Backups, TheNextStartKeepsTheRule) {
    const std::time_t now = std::time(nullptr);
    const auto date = [&](int days_ago) { return platform::local_time_text(now - days_ago * 86400, "%Y%m%d"); };
    const auto backup = [&](const std::string& suffix) {
        write_bytes(dir / (std::string(nb::records_file_name) + ".backup-" + suffix), file_bytes(records));
    };
    for (int i = 0; i < 12; ++i) backup(date(0) + "-0800" + (i < 10 ? "0" : "") + std::to_string(i));
    backup(date(730) + "-120000");
    backup(date(100) + "-120000-before-deletion");
    run("x y 7 y");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
    EXPECT_FALSE(left.contains("NBRECORD.DAT.backup-" + date(0) + "-080001")) << "neither the last ten nor the day's first";
    EXPECT_FALSE(left.contains("NBRECORD.DAT.backup-" + date(730) + "-120000")) << "older than a year";
    EXPECT_TRUE(left.contains("NBRECORD.DAT.backup-" + date(0) + "-080000"));
    EXPECT_TRUE(left.contains("NBRECORD.DAT.backup-" + date(100) + "-120000-before-deletion"));
    EXPECT_EQ(backups().size(), 12u);

    const auto [status, out, err] = command({"--backups"});
    EXPECT_NE(out.find("\n  12  " + made_of(date(100)) + " 12:00:00  before a deletion    Ann Lee"), std::string::npos) << out;
}

// A restore over no records file keeps nothing and says so; over one that
// is not a records file, keeps it as damaged, not as a backup. Pupils are
// listed with no more right answers than answered, whatever the file says.
TEST_F(Backups, RestoreOverNothingOrOverADamagedFile) {
    nb::Records kept = records_of(ScenarioOptions::pupil_records());
    kept[0].tallies[0] = {1, 12, 10};
    write_bytes(dir / "NBRECORD.DAT.backup-20261201-080000", platform::to_file_form(nb::encode_records(kept)));
    const auto [list_status, listing, list_err] = command({"--backups"});
    EXPECT_NE(listing.find("  Ann Lee (10 right of 10)\n"), std::string::npos) << listing;

    fs::remove(records);
    const auto [status, out, err] = command({"--restore", "1"});
    ASSERT_EQ(status, 0) << err;
    EXPECT_NE(out.find("Put back the records of 2026-12-01 08:00:00"), std::string::npos) << out;
    EXPECT_EQ(out.find("backup 1 now"), std::string::npos) << out;
    EXPECT_EQ(backups().size(), 1u);

    const Bytes shopping = {'m', 'i', 'l', 'k', '\n'};
    write_bytes(records, shopping);
    const auto [again_status, again, again_err] = command({"--restore", "1"});
    ASSERT_EQ(again_status, 0) << again_err;
    EXPECT_NE(again.find("was not a records file; it is kept in"), std::string::npos) << again;
    EXPECT_EQ(backups().size(), 1u) << "the damaged file is no backup";
    const auto damaged = platform::kept_copies(records.string(), platform::CopyKind::damaged);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(file_bytes(damaged[0].path), shopping);
}

// A deletion is written at once, and the records as they were just before
// it are kept, even when the run kept its backup earlier.
TEST_F(Backups, ADeletionIsSavedAtOnceAndCanBeUndone) {
    const auto s = run("x y p 1 text:1 Enter text:Hi Enter Enter p 3 2");
    std::vector<std::string> ops;
    for (const auto& e : s.of("file")) ops.push_back(e.text("op"));
    EXPECT_EQ(ops, (std::vector<std::string>{"read", "backup", "write", "backup", "write", "write"}));
    EXPECT_TRUE(records_of(file_bytes(records))[1].first_name.empty()) << "Bo's record is free in the file";
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(records_of(file_bytes(kept[0].path))[1].first_name.text(), "Bo");
    EXPECT_EQ(first_praise_word(kept[0].path), "Hi");
    EXPECT_TRUE(kept[0].before_deletion);
    EXPECT_FALSE(kept[1].before_deletion);

    const auto [status, out, err] = command({"--restore", "1"});
    ASSERT_EQ(status, 0) << err;
    EXPECT_NE(out.find("Ann Lee (none yet), Bo Yu (none yet)"), std::string::npos) << out;
    EXPECT_EQ(records_of(file_bytes(records))[1].first_name.text(), "Bo");
}

// A restore keeps the records it replaces as backup 1 first, so it can be
// undone; it is refused while a Numbrook runs on the file, and for a
// backup that is not there.
TEST_F(Backups, RestoreKeepsWhatItReplacesAndWaitsForTheProgram) {
    change_word("One");
    change_word("Two");
    const Bytes current = file_bytes(records), second = file_bytes(backups()[1].path);
    auto [status, out, err] = command({"--restore", "2"});
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(file_bytes(records), second);
    ASSERT_EQ(backups().size(), 3u);
    EXPECT_EQ(file_bytes(backups()[0].path), current);
    std::tie(status, out, err) = command({"--restore", "1"});
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(file_bytes(records), current) << "the restore undone";

    Process running({NUMBROOK_BINARY, "--headless"}, dir);
    ASSERT_TRUE(running.read_until("\"ev\":\"wait_key\""));
    const size_t count = backups().size();
    std::tie(status, out, err) = command({"--restore", "2"});
    EXPECT_EQ(status, 5);
    EXPECT_NE(err.find("is in use by another Numbrook"), std::string::npos) << err;
    EXPECT_EQ(file_bytes(records), current);
    EXPECT_EQ(backups().size(), count);
    running.close_input();
    running.wait();

    std::tie(status, out, err) = command({"--restore", "9"});
    EXPECT_EQ(status, 4);
    EXPECT_NE(err.find("there is no backup 9 of"), std::string::npos) << err;
    EXPECT_EQ(std::get<0>(command({"--restore", "0"})), 2);
}

// Files of every kind, each tried as the records file at start-up, with the
// report, and as a backup to restore. Only a whole records file is taken
// by the report and a restore; anything else is read at start-up as the
// old program read it, but kept aside, byte for byte, before it is written
// over.
TEST_F(Backups, OneRuleOfWhatARecordsFileIs) {
    const Bytes good = ScenarioOptions::pupil_records();
    nb::Records tens = records_of(good);
    for (auto& record : tens)
        for (auto& t : record.tallies) t = {10, 10, 10};
    const Bytes with_line_ends = platform::to_file_form(nb::encode_records(tens));
    Bytes no_carriage_returns;
    for (uint8_t b : with_line_ends)
        if (b != 0x0D) no_carriage_returns.push_back(b);
    Bytes doubled;  // every 0x0A written as 0x0D 0x0A once more
    for (uint8_t b : with_line_ends) {
        if (b == 0x0A) doubled.push_back(0x0D);
        doubled.push_back(b);
    }
    std::mt19937 random(25);
    Bytes noise(nb::image_bytes);
    for (auto& b : noise) b = static_cast<uint8_t>(random() % 255 + 1);
    nb::Records unended = records_of(good);
    unended[2].record_praise_words[11].bytes.fill('x');
    const Bytes name_without_end = platform::to_file_form(nb::encode_records(unended));
    nb::Records unended_problem = records_of(good);
    unended_problem[1].record_problem_names[11].bytes.fill('x');
    const Bytes problem_name_without_end = platform::to_file_form(nb::encode_records(unended_problem));
    Bytes one_more = good;
    one_more.push_back(0);

    const struct {
        const char* what;
        Bytes file;
        bool whole;
    } rows[] = {
        {"the records --new-records writes", ScenarioOptions::delivered_records(), true},
        {"a tally of 10 in every word", with_line_ends, true},
        {"the same with no 0x0D at all", no_carriage_returns, true},
        {"a shopping list", {'m', 'i', 'l', 'k', '\n'}, false},
        {"an empty file", {}, false},
        {"a short file", Bytes(good.begin(), good.begin() + 1000), false},
        {"one byte more", one_more, false},
        {"1524 random bytes", noise, false},
        {"line ends doubled", doubled, false},
        {"a word without its NUL", name_without_end, false},
        {"a problem name without its NUL", problem_name_without_end, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        EXPECT_EQ(nb::is_records_image(platform::from_file_form(r.file, nb::image_bytes + 1)), r.whole);

        write_bytes(records, r.file);
        EXPECT_EQ(std::get<0>(command({"--report"})), r.whole ? 0 : 3);
        const fs::path backup = dir / "NBRECORD.DAT.backup-20261201-080000";
        write_bytes(backup, r.file);
        write_bytes(records, good);
        EXPECT_EQ(std::get<0>(command({"--restore", "1"})), r.whole ? 0 : 3);
        fs::remove(backup);
        for (const auto& kept : backups()) fs::remove(kept.path);

        write_bytes(records, r.file);
        const auto s = run("");  // closing at the first key writes the file
        EXPECT_EQ(s.status, 1);
        const auto damaged = platform::kept_copies(records.string(), platform::CopyKind::damaged);
        ASSERT_EQ(damaged.size(), r.whole ? 0u : 1u);
        if (!r.whole) {
            EXPECT_EQ(file_bytes(damaged[0].path), r.file);
        }
        EXPECT_EQ(backups().size(), 0u) << "nothing changed; a damaged file's copy stands for its backup";
        EXPECT_TRUE(nb::is_records_image(platform::from_file_form(file_bytes(records), nb::image_bytes + 1)))
            << "the file written is a whole records file";
    }
}

}  // namespace
