// SPDX-License-Identifier: GPL-3.0-or-later
// The saves during a lesson: a round is in the file while its score is
// shown, and a save that fails asks nothing and is tried again.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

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

}  // namespace
