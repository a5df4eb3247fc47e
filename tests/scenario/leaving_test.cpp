// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/scenario.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;
using testing_support::to_main_menu;

TEST(Leaving, AnyKeyButNLeavesWithTheFarewell) {
    for (const char* key : {"y", "Y", "Enter", "q", "F1"}) {
        const Scenario s = run_scenario(std::string(to_main_menu) + "7 " + key);
        EXPECT_EQ(s.status, 1) << key;
        EXPECT_EQ(s.last().text("reason"), "exit") << key;
        EXPECT_EQ(s.texts("Exit Numbrook 3+4 ?").size(), 4u) << "drawn thick";
        const auto lines = s.of("console");
        ASSERT_GE(lines.size(), 4u) << key;
        EXPECT_EQ(lines[3].text("s"), "                         Goodbye from Numbrook 3+4");
        EXPECT_EQ(s.of("file").back().text("op"), "write");
        // The farewell's tunes: title_tune, then menu_tune backwards.
        const auto tones = s.tones();
        ASSERT_GE(tones.size(), 35u);
        EXPECT_EQ(tones[tones.size() - 11].first, 784) << "title_tune ends";
        EXPECT_EQ(tones[tones.size() - 10].first, 523) << "menu_tune backwards begins";
        EXPECT_EQ(tones.back().first, 261);
    }
}

TEST(Leaving, NHandsOverToTheNextPupil) {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::pupil_records({{"Ann", "Lee"}, {"Bo", "Yu"}});
    // Opening the Shapes menu raises the first pupil's Shapes level: a change to write.
    const Scenario s = run_scenario(std::string(to_main_menu) + "6 6 7 N", o);
    EXPECT_EQ(s.texts("Is this").size(), 2u) << "the walk begins again at the first record";
    std::vector<std::string> ops;
    for (const auto& e : s.of("file")) ops.push_back(e.text("op") + (e.number("ok") == 1 ? "" : " failed"));
    EXPECT_EQ(ops, (std::vector<std::string>{"read", "backup", "write", "write", "write"}))
        << "the file as it was kept, then written when the menu came back, at the hand-over and on closing";
    nb::Records records{};
    nb::decode_records(platform::from_file_form(*s.records_file, nb::image_bytes), records);
    EXPECT_EQ(records[0].tallies[11].level, 2);

    // Bo, the second pupil, hands over: the next pupil is asked for from the
    // first record on, so Ann is asked about first.
    const Scenario from_bo = run_scenario("x n y 7 N", o);
    std::vector<std::string> asked;
    for (const auto& e : from_bo.of("text"))
        if (e.text("s").ends_with(" ?") && e.number("colour") == 59) asked.push_back(e.text("s"));
    EXPECT_EQ(asked, (std::vector<std::string>{"Ann Lee ?", "Bo Yu ?", "Ann Lee ?"}));
}

// A file the pupil may not write: no retry can help, so the pupil is not
// asked; the failure is reported, and the hand-over's message stays until
// a key is pressed. The file is left as it was.
TEST(Leaving, AFileThePupilMayNotWriteReportsAtOnce) {
    const struct {
        const char* keys;
        const char* report;
    } rows[] = {
        {"7 n", "Error updating the records file."},
        {"7 y", " Cannot update the records file (assuming CD demo use)."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.keys);
        ScenarioOptions o;
        o.file_mode = 0444;
        const Scenario s = run_scenario(std::string(to_main_menu) + r.keys + " x x", o);
        int asked = 0;
        size_t reported_at = 0;
        for (size_t i = 0; i < s.events.size(); ++i) {
            asked += s.events[i].text("s").starts_with(" When using CD demo");
            if (s.events[i].text("s") == r.report) reported_at = i;
        }
        EXPECT_EQ(asked, 0);
        ASSERT_NE(reported_at, 0u);
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.last().text("reason"), "exit");
        EXPECT_EQ(s.records_file, ScenarioOptions::pupil_records());
        if (std::string(r.keys) == "7 n") {
            const auto& next = s.events[reported_at + 2];
            EXPECT_EQ(s.events[reported_at + 1].number("hz"), 330);
            EXPECT_EQ(next.ev(), "key") << "the message waits for a key before the screen is cleared";
        }
    }
}

// A writable file in a folder the pupil may not write (a teacher's shared
// folder) is saved in place.
TEST(Leaving, AWritableFileInAFolderThePupilCannotWriteIsSaved) {
    const int status = testing_support::run_unprivileged_in_read_only("/", [] {
        ScenarioOptions o;
        o.read_only_folder = true;
        const Scenario s = run_scenario(std::string(to_main_menu) + "6 6 7 N", o);
        nb::Records records{};
        nb::decode_records(platform::from_file_form(s.records_file.value_or(std::vector<uint8_t>{}), nb::image_bytes),
                           records);
        if (s.texts("Is this").empty()) return 10;
        if (records[0].tallies[11].level != 2) return 20;
        for (const auto& e : s.events)
            if (e.text("s").starts_with(" When using CD demo")) return 30;
        return 0;
    });
    EXPECT_EQ(status, 0);
}

// A write-protected disk (a read-only file system): the drive prompt, for
// a whole records file and for one that must first be kept aside alike;
// Esc ends the program at once with a line saying the records were not
// saved.
TEST(Leaving, EscAtTheDrivePromptEndsTheProgram) {
    std::vector<uint8_t> not_whole = ScenarioOptions::pupil_records();
    not_whole.push_back(0);
    for (const auto& file : {ScenarioOptions::pupil_records(), not_whole}) {
        testing_support::TempFolder folder("numbrook-protected-disk");
        if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a disk";
        ScenarioOptions o;
        o.folder = folder.path().string();
        o.records_file = file;
        o.prepare = [&] { ASSERT_EQ(::mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0); };
        const Scenario s = run_scenario(std::string(to_main_menu) + "7 n Esc x", o);
        ::umount(folder.path().c_str());
        const std::string which = file.size() == nb::image_bytes ? "a whole file" : "a file to keep aside";
        const auto lines = s.of("console");
        ASSERT_EQ(lines.size(), 2u) << which;
        EXPECT_EQ(lines[0].text("s"), " When using CD demo press ESC, or press <ENTER> with NB34 floppy disk in drive C")
            << which;
        EXPECT_EQ(lines[1].text("s"), " NBRECORD.DAT was not saved.") << which;
        EXPECT_EQ(s.status, 1) << which;
        EXPECT_EQ(s.last().text("reason"), "exit") << which;
        EXPECT_EQ(s.events[s.events.size() - 2].ev(), "console") << which << ": no further key is asked for";
    }
}

}  // namespace
