// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/file_access.h"
#include "platform/program.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing_support::nobody;

TEST(LineEnds, TranslationBothWays) {
    const struct {
        Bytes image, file;
    } rows[] = {
        {{1, 0x0A, 2}, {1, 0x0D, 0x0A, 2}},
        {{0x0D, 0x0A}, {0x0D, 0x0D, 0x0A}},
        {{0x0D, 0x1A, 0x0D}, {0x0D, 0x1A, 0x0D}},
        {{0x0A, 0x0A}, {0x0D, 0x0A, 0x0D, 0x0A}},
        {{}, {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(platform::to_file_form(r.image), r.file);
        EXPECT_EQ(platform::from_file_form(r.file, 1000), r.image);
    }
    EXPECT_EQ(platform::from_file_form({1, 2, 3, 4}, 2), (Bytes{1, 2})) << "reading stops at the size asked for";
    EXPECT_EQ(platform::from_file_form({0x0D, 0x0A, 9}, 1), (Bytes{0x0A}));
}

class FileAccessTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::set_critical_error_hook(nullptr);
        platform::set_read_call(nullptr);
        platform::set_save_step_hook(nullptr);
        platform::release_held_file();
    }
    testing_support::TempFolder folder{"numbrook-files"};
    fs::path dir = folder.path();
    std::string file = (dir / "NBRECORD.DAT").string();
    static Bytes raw(const fs::path& name) { return testing_support::file_bytes(name); }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }
};

TEST_F(FileAccessTest, WriteThenReadGivesTheBytesBack) {
    Bytes image(1524, 7);
    image[100] = 0x0A;
    image[200] = 0x1A;
    ASSERT_TRUE(platform::write_translated(file, image));
    EXPECT_EQ(raw(file).size(), 1525u);
    const auto read = platform::read_translated(file, 1524);
    EXPECT_EQ(read.status, platform::ReadStatus::ok);
    EXPECT_EQ(read.bytes, image);
    EXPECT_EQ(names(), std::set<std::string>{"NBRECORD.DAT"}) << "no temporary file is left behind";
}

// Images full of 0x0A, written and read back whole: at the longest file
// a 1524-byte image can make (every byte 0x0A, 3048 bytes), and one byte
// past it, which reads as one image byte more than asked for.
TEST_F(FileAccessTest, ImagesFullOfLineEndsComeBackWhole) {
    Bytes every_tenth(1524, 7), all(1524, 0x0A);
    for (size_t i = 0; i < every_tenth.size(); i += 10) every_tenth[i] = 0x0A;
    for (const Bytes& image : {every_tenth, all}) {
        ASSERT_TRUE(platform::write_translated(file, image));
        const auto tens = static_cast<size_t>(std::count(image.begin(), image.end(), 0x0A));
        EXPECT_EQ(raw(file).size(), 1524 + tens);
        EXPECT_EQ(platform::read_translated(file, 1524).bytes, image);
        EXPECT_EQ(platform::read_translated(file, 1525).bytes, image) << "nothing follows the image";
    }
    Bytes past = raw(file);
    past.push_back(0x0A);
    testing_support::write_bytes(file, past);
    EXPECT_EQ(platform::read_translated(file, 1524).bytes, all);
    EXPECT_EQ(platform::read_translated(file, 1525).bytes.size(), 1525u) << "the byte past the image is seen";
    past.back() = 0x0D;
    testing_support::write_bytes(file, past);
    EXPECT_EQ(platform::read_translated(file, 1525).bytes.size(), 1525u) << "a lone 0x0D at the end is a byte";
}

// What makes a save survive a power cut, in its order: the new content
// written to a temporary file and flushed before it takes the file's name,
// then the folder flushed so that the new name lasts; a file written in
// place is flushed after it is written.
std::vector<std::pair<platform::SaveStep, std::string>> save_steps;
int note_step(platform::SaveStep step, const std::string& path) {
    save_steps.emplace_back(step, path);
    return 0;
}

TEST_F(FileAccessTest, EachSaveIsFlushedBeforeAndAfterItTakesTheName) {
    using platform::SaveStep;
    testing_support::write_bytes(file, {1, 2, 3});
    platform::set_save_step_hook(note_step);
    save_steps.clear();
    ASSERT_TRUE(platform::write_translated(file, {4, 5}));
    ASSERT_EQ(save_steps.size(), 4u);
    const std::string temp = save_steps[0].second;
    EXPECT_EQ(temp.rfind(platform::temporary_prefix(file), 0), 0u) << temp;
    EXPECT_EQ(save_steps, (std::vector<std::pair<SaveStep, std::string>>{{SaveStep::write, temp},
                                                                          {SaveStep::flush, temp},
                                                                          {SaveStep::rename, file},
                                                                          {SaveStep::flush_folder, dir.string() + "/"}}));

    // A copy kept beside it takes the same care.
    save_steps.clear();
    const auto kept = platform::keep_copy(file, platform::CopyKind::backup);
    ASSERT_TRUE(kept.copy.has_value());
    ASSERT_EQ(save_steps.size(), 4u);
    EXPECT_EQ(save_steps[0].first, SaveStep::write);
    EXPECT_EQ(save_steps[1], std::make_pair(SaveStep::flush, save_steps[0].second));
    EXPECT_EQ(save_steps[2], std::make_pair(SaveStep::rename, kept.copy->path));
    EXPECT_EQ(save_steps[3], std::make_pair(SaveStep::flush_folder, dir.string() + "/"));
    platform::set_save_step_hook(nullptr);
}

ssize_t failing_read(int, void*, size_t) {
    errno = EIO;
    return -1;
}

// Nothing but a regular file read whole is taken for records: never an
// empty image, and never a wait on a FIFO.
TEST_F(FileAccessTest, WhatCannotBeReadWholeCannotBeOpened) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        bool read_fails = false;
    } rows[] = {
        {"a missing file", [](const std::string&) {}},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }},
        {"a FIFO", [](const std::string& f) { ::mkfifo(f.c_str(), 0644); }},
        {"a link to a device", [](const std::string& f) { fs::create_symlink("/dev/null", f); }},
        {"a read error", [](const std::string& f) { testing_support::write_bytes(f, Bytes(1524, 1)); }, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove_all(file);
        r.make(file);
        platform::set_read_call(r.read_fails ? failing_read : nullptr);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(platform::read_translated(file, 1524).status, platform::ReadStatus::cannot_open);
        EXPECT_EQ(platform::hold_translated(file, 1524).status, platform::ReadStatus::cannot_open);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
    platform::set_read_call(nullptr);
    EXPECT_EQ(raw(file), Bytes(1524, 1)) << "the unreadable file is left as it was";
}

// Each set-up of the records file, saved once: whether it was saved,
// whether the disk prompt was asked, and the file's bytes, owner, mode and
// link afterwards. Rows that need another user run only as root.
TEST_F(FileAccessTest, SavingRespectsTheFileAndItsFolder) {
    const Bytes old_file{1, 2, 3}, new_image{9, 0x0A, 9}, new_file = platform::to_file_form(new_image);
    const fs::path shared = dir / "shared", target = shared / "class.dat";
    struct Row {
        const char* what;
        std::function<void()> make;
        bool as_nobody;
        bool saved;
        fs::path written;  // where the bytes land
        uid_t owner;
        mode_t mode;
    };
    const auto put = [&](const fs::path& f, uid_t owner, mode_t mode) {
        testing_support::write_bytes(f, old_file);
        ::chown(f.c_str(), owner, owner);
        ::chmod(f.c_str(), mode);
    };
    const auto link_to_target = [&] {
        fs::create_directory(shared);
        fs::create_symlink(target, file);
    };
    const Row rows[] = {
        {"a plain file keeps its mode", [&] { put(file, 0, 0640); }, false, true, file, 0, 0640},
        {"a writable file in a folder the pupil cannot write", [&] { put(file, nobody, 0644); }, true, true, file,
         nobody, 0644},
        {"root keeps another user's file theirs", [&] { put(file, nobody, 0600); }, false, true, file, nobody, 0600},
        {"a link is written through to its target", [&] {
             link_to_target();
             put(target, 0, 0644);
         }, false, true, target, 0, 0644},
        {"a link into a folder the pupil cannot write", [&] {
             link_to_target();
             put(target, nobody, 0664);
             ::chmod(dir.c_str(), 0777);
         }, true, true, target, nobody, 0664},
        {"a read-only file", [&] { put(file, 0, 0444); }, false, false, file, 0, 0444},
        {"someone else's file in a writable folder", [&] {
             put(file, 0, 0644);
             ::chmod(dir.c_str(), 0777);
         }, true, false, file, 0, 0644},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        ::chmod(dir.c_str(), 0755);
        r.make();
        const auto save = [&] {
            int asked = 0;
            platform::set_critical_error_hook([&](const platform::CriticalError&) {
                ++asked;
                return platform::ErrorAnswer::abort;
            });
            bool saved = false;
            try {
                saved = platform::write_translated(file, new_image);
            } catch (const platform::ProgramEnd&) {
            }
            platform::set_critical_error_hook(nullptr);
            return (saved ? 1 : 0) | (asked > 0 ? 2 : 0);
        };
        const int outcome = r.as_nobody ? testing_support::run_as_nobody(save) : save();
        EXPECT_EQ(outcome, r.saved ? 1 : 0) << "saved, and the disk prompt never asked";
        EXPECT_EQ(raw(r.written), r.saved ? new_file : old_file);
        struct stat st {};
        ASSERT_EQ(::stat(r.written.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, r.owner);
        EXPECT_EQ(st.st_mode & 07777, r.mode);
        if (r.written != file) {
            EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
        }
        for (const auto& e : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find("numbrook-save"), std::string::npos) << e.path();
    }
}

TEST_F(FileAccessTest, NothingButARegularFileIsWritten) {
    for (const auto& make : std::vector<std::function<void()>>{[&] { fs::create_directory(file); },
                                                               [&] { ::mkfifo(file.c_str(), 0644); }}) {
        fs::remove_all(file);
        make();
        int asked = 0;
        platform::set_critical_error_hook([&](const platform::CriticalError&) {
            ++asked;
            return platform::ErrorAnswer::retry;
        });
        EXPECT_FALSE(platform::write_translated(file, {1}));
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(fs::is_regular_file(file));
    }
}

// A small file system of two pages: room for the old file's own page but
// not for a second copy, or no room at all until the pupil frees some.
class FullDiskTest : public FileAccessTest {
protected:
    void SetUp() override {
        fs::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") != 0) GTEST_SKIP() << "cannot mount a small disk";
        mounted = true;
    }
    void TearDown() override {
        FileAccessTest::TearDown();
        if (mounted) ::umount(disk.c_str());
    }
    fs::path disk = dir / "disk";
    std::string records = (disk / "NBRECORD.DAT").string();
    bool mounted = false;
};

TEST_F(FullDiskTest, ANearlyFullDiskIsWrittenInPlace) {
    testing_support::write_bytes(records, Bytes(1524, 3));
    testing_support::write_bytes(disk / "filler", Bytes(4096, 0));
    int asked = 0;
    platform::set_critical_error_hook([&](const platform::CriticalError&) {
        ++asked;
        return platform::ErrorAnswer::abort;
    });
    platform::set_save_step_hook(note_step);
    save_steps.clear();
    EXPECT_TRUE(platform::write_translated(records, Bytes(1524, 4)));
    EXPECT_EQ(raw(records), Bytes(1524, 4));
    EXPECT_EQ(asked, 0);
    ASSERT_GE(save_steps.size(), 2u);
    EXPECT_EQ((std::vector(save_steps.end() - 2, save_steps.end())),
              (std::vector<std::pair<platform::SaveStep, std::string>>{{platform::SaveStep::write, records},
                                                                        {platform::SaveStep::flush, records}}))
        << "written in place, then flushed";
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), {}), 2) << "no temporary file is left behind";
}

TEST_F(FullDiskTest, AFullDiskAsksAndARetryAfterFreeingSpaceSaves) {
    testing_support::write_bytes(records, {});
    testing_support::write_bytes(disk / "filler", Bytes(8192, 0));
    int asked = 0, error = 0;
    platform::set_critical_error_hook([&](const platform::CriticalError& e) {
        ++asked;
        error = e.error_number;
        if (asked == 2) fs::remove(disk / "filler");
        return platform::ErrorAnswer::retry;
    });
    EXPECT_TRUE(platform::write_translated(records, Bytes(1524, 4)));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(raw(records), Bytes(1524, 4));
}

// Temporary files left by a save cut short are removed at the next start,
// beside the file or beside a link's target; nothing else is touched.
TEST_F(FileAccessTest, LeftoversOfEarlierSavesAreRemovedAndNothingElse) {
    const std::string prefix = ".NBRECORD.DAT.numbrook-save-";
    EXPECT_EQ(platform::temporary_prefix(file), (dir / prefix).string());
    const std::set<std::string> kept = {
        "NBRECORD.DAT",         prefix + "Ab12C",          prefix + "Ab12Cd7",     prefix + "Ab_2Cd",
        prefix.substr(1) + "Ab12Cd", ".OTHER.DAT.numbrook-save-Ab12Cd", "notes.txt",
    };
    for (const auto& name : kept) testing_support::write_bytes(dir / name, {1});
    testing_support::write_bytes(dir / (prefix + "Ab12Cd"), {1});
    testing_support::write_bytes(dir / (prefix + "zzzzzz"), {1});
    fs::create_directory(dir / (prefix + "Folder"));
    ASSERT_EQ(platform::hold_translated(file, 1524).status, platform::ReadStatus::ok);
    auto expected = kept;
    expected.insert(prefix + "Folder");
    EXPECT_EQ(names(), expected);

    platform::release_held_file();
    const fs::path other = dir / "elsewhere";
    fs::create_directory(other);
    testing_support::write_bytes(other / "class.dat", {1});
    testing_support::write_bytes(other / ".class.dat.numbrook-save-Qw34Er", {1});
    fs::remove(file);
    fs::create_symlink(other / "class.dat", file);
    ASSERT_EQ(platform::hold_translated(file, 1524).status, platform::ReadStatus::ok);
    EXPECT_FALSE(fs::exists(other / ".class.dat.numbrook-save-Qw34Er"));
}

// A second holder finds the file in use, also after the first one's save
// has replaced the file.
TEST_F(FileAccessTest, AHeldFileIsInUseForEveryoneElse) {
    testing_support::write_bytes(file, Bytes(1524, 1));
    ASSERT_EQ(platform::hold_translated(file, 1524).status, platform::ReadStatus::ok);
    const auto second_holder = [&] {
        return static_cast<int>(platform::hold_translated(file, 1524).status);
    };
    EXPECT_EQ(testing_support::run_in_child(second_holder, [] { return true; }),
              static_cast<int>(platform::ReadStatus::in_use));
    ASSERT_TRUE(platform::write_translated(file, Bytes(1524, 2)));
    EXPECT_EQ(testing_support::run_in_child(second_holder, [] { return true; }),
              static_cast<int>(platform::ReadStatus::in_use));
    platform::release_held_file();
    EXPECT_EQ(testing_support::run_in_child(second_holder, [] { return true; }),
              static_cast<int>(platform::ReadStatus::ok));
}

}  // namespace

// The backup rule by count and age, from 2026-12-13, a Sunday: ten of
// today's backups come first in every row but the first, so only what
// else keeps the older ones is seen.
TEST(BackupRule, TheLastTenTheFirstOfEachDayAndWeekAndDeletionsByAge) {
    using platform::KeptFor;
    EXPECT_EQ(platform::day_number(1970, 1, 1), 0);
    EXPECT_EQ(platform::day_number(1969, 12, 31), -1);
    EXPECT_EQ(platform::day_number(2000, 3, 1), 11017);
    EXPECT_EQ(platform::day_number(2026, 12, 13), 20800);
    const int64_t today = 20800;
    struct Backup {
        int64_t day;
        bool before_deletion;
        std::optional<KeptFor> kept_for;
    };
    // Today's first is kept as the day's, or as the week's when no older
    // one is of this week.
    const auto todays = [](KeptFor first, std::vector<Backup> older) {
        std::vector<Backup> all(9, {20800, false, KeptFor::recent});
        all.push_back({20800, false, first});
        all.insert(all.end(), older.begin(), older.end());
        return all;
    };
    const std::vector<Backup> rows[] = {
        // Twelve of one day: the last ten, and the first of the day and week.
        {{20800, false, KeptFor::recent}, {20800, false, KeptFor::recent}, {20800, false, KeptFor::recent},
         {20800, false, KeptFor::recent}, {20800, false, KeptFor::recent}, {20800, false, KeptFor::recent},
         {20800, false, KeptFor::recent}, {20800, false, KeptFor::recent}, {20800, false, KeptFor::recent},
         {20800, false, KeptFor::recent}, {20800, false, {}}, {20800, false, KeptFor::week}},
        // Mondays begin weeks; a day's first is kept for 29 days, not 30.
        todays(KeptFor::day, {{20794, false, KeptFor::week},  // Monday 2026-12-07
                {20793, false, KeptFor::day},      // Sunday 2026-12-06, not its week's first
                {20787, false, KeptFor::week},     // Monday 2026-11-30
                {20771, false, KeptFor::day},      // Saturday 2026-11-14, 29 days ago
                {20770, false, {}},                // Friday 2026-11-13, 30 days ago
                {20766, false, KeptFor::week}}),   // Monday 2026-11-09
        // A week's first is kept for 364 days, not 365.
        todays(KeptFor::week, {{20436, false, KeptFor::week}}),  // Sunday 2025-12-14
        todays(KeptFor::week, {{20435, false, {}}}),             // Saturday 2025-12-13
        // One made before a deletion is kept for a year, whatever else.
        todays(KeptFor::week, {{20770, true, KeptFor::deletion}, {20435, true, KeptFor::deletion}, {20434, true, {}}}),
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        std::vector<platform::BackupDay> days;
        for (const Backup& b : rows[r]) days.push_back({b.day, b.before_deletion});
        const auto kept = platform::backup_rule(days, today);
        ASSERT_EQ(kept.size(), rows[r].size());
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], rows[r][i].kept_for) << "row " << r << ", backup " << i;
    }
}
