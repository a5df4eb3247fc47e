// SPDX-License-Identifier: GPL-3.0-or-later
// The saves during a lesson: a round is in the file while its score is
// shown, and a save that fails asks nothing and is tried again.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/pupil.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace {

using testing_support::blank_pupil;
using testing_support::Event;
using testing_support::PupilPlan;
using testing_support::run_driven;
using testing_support::Scenario;
using testing_support::ScenarioOptions;
using testing_support::when_drawn;

bool drawn(const std::vector<Event>& trace, const std::string& text) {
    for (const auto& e : trace)
        if (e.ev() == "text" && e.text("s") == text) return true;
    return false;
}

// An addition round: at the first key the program wants after the score
// (the pupil still reading it, or a follow-up), the round is in the file.
TEST(Saving, ARoundIsInTheFileWhileItsScoreIsShown) {
    std::optional<nb::category_tally> in_file;
    const auto pupil = blank_pupil(PupilPlan{{{{"x", "y", "2", "1"}, when_drawn("0 out of 4 correct this time = 0%")},
                                              {{"Space"}, nullptr}}});
    const Scenario s = run_driven(
        [&](const std::vector<Event>& trace) {
            if (!in_file && drawn(trace, "0 out of 4 correct this time = 0%"))
                in_file = testing_support::records_of(testing_support::file_bytes(nb::records_file_name))[0].tallies[2];
            return pupil(trace);
        },
        {});
    ASSERT_TRUE(in_file.has_value());
    EXPECT_EQ(in_file->attempted, 4);
    EXPECT_EQ(in_file->correct, 0);
    const auto score = s.texts("0 out of 4 correct this time = 0%");
    ASSERT_EQ(score.size(), 1u);
    const auto writes = s.of("file");
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[1].text("op"), "backup");
    EXPECT_EQ(writes[2].text("op"), "write");
    EXPECT_EQ(writes[2].t(), score[0].t()) << "written as the score shows, within its pause";
}

// A read-only disk after a hand-over (when the drive prompt is in force for
// leaving): the save after a lesson fails with one line on standard error
// and in the trace, asks nothing, and the next save writes what changed.
TEST(Saving, AFailedSaveAsksNothingAndIsTriedAgain) {
    testing_support::TempFolder folder("numbrook-saving-disk");
    const std::string disk = folder.path().string();
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a disk";
    const auto remount = [&](unsigned long flags) {
        return ::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | flags, nullptr) == 0;
    };
    ScenarioOptions o;
    o.folder = disk;
    int step = 0;
    testing::internal::CaptureStderr();
    const Scenario s = run_driven(
        [&](const std::vector<Event>& trace) -> std::optional<std::string> {
            switch (step++) {
                case 0: return "x y 7 n x y";  // a hand-over, and Ann again
                case 1:
                    if (!remount(MS_RDONLY)) return std::nullopt;
                    return "6 6";  // the Shapes menu raises her level
                case 2:
                    if (!remount(0)) return std::nullopt;
                    return "6 6";
                default: (void)trace; return std::nullopt;
            }
        },
        o);
    const std::string errors = testing::internal::GetCapturedStderr();
    ::umount(disk.c_str());
    ASSERT_EQ(step, 4) << "the disk could be remounted";
    std::vector<std::string> writes;
    for (const auto& e : s.of("file"))
        if (e.text("op") == "write") writes.push_back(e.number("ok") == 1 ? "ok" : "failed");
    EXPECT_EQ(writes, (std::vector<std::string>{"ok", "failed", "ok", "ok"}))
        << "the hand-over, the failed save, the save after the next lesson, closing";
    for (const auto& line : s.of("console")) EXPECT_EQ(line.text("s").find("When using CD demo"), std::string::npos);
    EXPECT_NE(errors.find("numbrook: could not save "), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(s.last().text("reason"), "host closed");
}

namespace deletion {

std::vector<std::pair<std::string, std::string>> two_pupils = {{"Ann", "Lee"}, {"Bo", "Yu"}};
const char* refused_line = "The records could not be changed: the disk is full.";

// Backups that cannot be made, as on a full disk.
bool backups_refused = false;
int refuse_backups(platform::SaveStep step, const std::string& path) {
    return backups_refused && step == platform::SaveStep::rename && path.find(".backup-") != std::string::npos ? ENOSPC
                                                                                                            : 0;
}

std::string names_in(const std::vector<uint8_t>& file, int record) {
    const auto records = testing_support::records_of(file);
    return records[static_cast<size_t>(record)].first_name.text() + " " +
           records[static_cast<size_t>(record)].last_name.text();
}

}  // namespace deletion

// A deletion is written only after the file as it was is kept: while no
// backup can be made, Bo stays in the file and the screen says why; the
// next save backs up first, then writes.
TEST(Saving, ADeletionWaitsForItsBackup) {
    using namespace deletion;
    testing_support::TempFolder folder("numbrook-deletion");
    ScenarioOptions o;
    o.folder = folder.path().string();
    o.records_file = ScenarioOptions::pupil_records(two_pupils);
    platform::set_save_step_hook(refuse_backups);
    backups_refused = true;
    std::optional<std::vector<uint8_t>> while_refused;
    int step = 0;
    testing::internal::CaptureStderr();
    const Scenario s = run_driven(
        [&](const std::vector<Event>& trace) -> std::optional<std::string> {
            switch (step++) {
                case 0: return "x y p 3 2";  // Settings: delete pupil 2
                case 1:
                    if (!drawn(trace, refused_line)) return std::nullopt;
                    while_refused = testing_support::file_bytes(folder.path() / nb::records_file_name);
                    backups_refused = false;
                    return "Space text:Bo Enter text:Do Enter y 2";  // another Bo
                default: return std::nullopt;
            }
        },
        o);
    const std::string errors = testing::internal::GetCapturedStderr();
    platform::set_save_step_hook(nullptr);
    ASSERT_TRUE(while_refused.has_value()) << "the screen said the records could not be changed";
    EXPECT_EQ(names_in(*while_refused, 1), "Bo Yu") << "the deletion was not written";
    EXPECT_NE(errors.find("did not save"), std::string::npos) << errors;
    EXPECT_EQ(names_in(*s.records_file, 1), "Bo Do");
    const auto backups = platform::kept_copies((folder.path() / nb::records_file_name).string(), platform::CopyKind::backup);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups[0].before_deletion) << "Bo Do is not Bo Yu";
    EXPECT_EQ(names_in(testing_support::file_bytes(backups[0].path), 1), "Bo Yu");
    std::vector<std::string> ops;
    for (const auto& e : s.of("file")) ops.push_back(e.text("op") + (e.number("ok") ? "" : " failed"));
    EXPECT_EQ(ops, (std::vector<std::string>{"read", "backup failed", "backup", "write", "write"}))
        << "the refused deletion, the backup and the save after the new names, closing";
}

// The same on a real full disk: nothing written, no backup, the line on
// the screen; room made, the next save keeps the backup and writes.
TEST(Saving, ADeletionOnAFullDiskIsNotWritten) {
    using namespace deletion;
    testing_support::TempFolder folder("numbrook-full-disk");
    const std::string disk = folder.path().string();
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a disk (needs root)";
    const std::filesystem::path filler = folder.path() / "filler";
    ScenarioOptions o;
    o.folder = disk;
    o.records_file = ScenarioOptions::pupil_records(two_pupils);
    o.prepare = [&] {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        const std::vector<char> block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    };
    std::optional<std::vector<uint8_t>> while_full;
    size_t backups_while_full = 99;
    int step = 0;
    testing::internal::CaptureStderr();
    const Scenario s = run_driven(
        [&](const std::vector<Event>& trace) -> std::optional<std::string> {
            switch (step++) {
                case 0: return "x y p 3 2";
                case 1:
                    if (!drawn(trace, refused_line)) return std::nullopt;
                    while_full = testing_support::file_bytes(folder.path() / nb::records_file_name);
                    backups_while_full =
                        platform::kept_copies((folder.path() / nb::records_file_name).string(), platform::CopyKind::backup).size();
                    std::filesystem::remove(filler);
                    return "Space text:Cy Enter text:Do Enter y 2";
                default: return std::nullopt;
            }
        },
        o);
    testing::internal::GetCapturedStderr();
    const auto backups = platform::kept_copies((folder.path() / nb::records_file_name).string(), platform::CopyKind::backup);
    const std::string kept_name = backups.empty() ? "" : names_in(testing_support::file_bytes(backups[0].path), 1);
    ::umount(disk.c_str());
    ASSERT_TRUE(while_full.has_value()) << "the screen said the disk is full";
    EXPECT_EQ(names_in(*while_full, 1), "Bo Yu");
    EXPECT_EQ(backups_while_full, 0u);
    EXPECT_EQ(names_in(*s.records_file, 1), "Cy Do");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(kept_name, "Bo Yu");
}

}  // namespace
