// SPDX-License-Identifier: GPL-3.0-or-later
// Settings from the main menu: lists, pupils, sound and display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/menu_drivers.h"
#include "support/scenario.h"

namespace {

using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;
using testing_support::to_main_menu;
using namespace testing_support::menu_drivers;

// Ann Lee (signed in by to_main_menu) with some work done, and Cy Do.
ScenarioOptions two_pupils() {
    nb::Records records{};
    nb::decode_records(
        platform::from_file_form(ScenarioOptions::pupil_records({{"Ann", "Lee"}, {"Cy", "Do"}}), nb::image_bytes),
        records);
    records[0].tallies[2] = {3, 10, 12};  // well done: no hint at sign-in
    records[1].tallies[5] = {4, 7, 9};
    ScenarioOptions o;
    o.records_file = platform::to_file_form(nb::encode_records(records));
    return o;
}

nb::Records records_left(const Scenario& s) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(s.records_file.value(), nb::image_bytes), records);
    return records;
}

bool is_reset(const nb::student_record& r) {
    for (const auto& t : r.tallies)
        if (t.level != 1 || t.correct != 0 || t.attempted != 0) return false;
    return r.beginner_step == 1 && r.reserved == 100;
}

TEST(Settings, TheMenuOffersTheDisplayOnlyOnEgaAndVga) {
    for (const std::string adapter : {"vga", "ega", "cga", "hercules", "ega-mono", "ibm8514"}) {
        ScenarioOptions o = two_pupils();
        o.adapter = adapter;
        const Scenario s = run_scenario(std::string(to_main_menu) + "p 5 Esc", o);
        const bool switchable = adapter == "vga" || adapter == "ega";
        EXPECT_EQ(s.texts("(Choose a number or <Esc>)").size(), 1u) << adapter;
        EXPECT_EQ(s.texts("5) Switch Color/MONO").size(), switchable ? 1u : 0u) << adapter;
        EXPECT_EQ(s.texts("Video is set to:").size(), switchable ? 1u : 0u) << adapter;
    }
}

// Pupil 2 is deleted while pupil 1 is signed in: the new names go into
// record 2, who is greeted and offered beginner's mode; Ann keeps her work.
TEST(Settings, DeletingAPupilAsksForTheNewPupilsNames) {
    const Scenario s =
        run_scenario(std::string(to_main_menu) + "AltF9 3 2 text:Bo Enter text:Yu Enter y 2", two_pupils());
    EXPECT_EQ(s.texts("Type new FIRST name, and press <Enter>:").size(), 1u);
    EXPECT_EQ(s.texts("Hello Bo !").size(), 1u);
    EXPECT_EQ(s.texts("Choose (1) Beginner's Mode").size(), 1u);
    const nb::Records r = records_left(s);
    EXPECT_EQ(r[1].first_name.text(), "Bo");
    EXPECT_EQ(r[1].last_name.text(), "Yu");
    EXPECT_TRUE(is_reset(r[1]));
    // The other records are left byte for byte.
    const auto before = platform::from_file_form(two_pupils().records_file.value(), nb::image_bytes);
    const auto after = platform::from_file_form(s.records_file.value(), nb::image_bytes);
    for (size_t record : {0u, 2u}) {
        const auto from = static_cast<std::ptrdiff_t>(record * nb::record_bytes);
        const auto to = from + static_cast<std::ptrdiff_t>(nb::record_bytes);
        EXPECT_TRUE(std::equal(before.begin() + from, before.begin() + to, after.begin() + from)) << record;
    }
}

TEST(Settings, DeletingAllResetsEveryRecord) {
    const Scenario s = run_scenario(std::string(to_main_menu) + "p 3 4 text:Bo Enter text:Yu Enter y 2", two_pupils());
    EXPECT_EQ(s.texts("Type your FIRST name, and press <Enter>:").size(), 1u);
    EXPECT_EQ(s.texts("Type your LAST name, and press <Enter>:").size(), 1u);
    const nb::Records r = records_left(s);
    EXPECT_EQ(r[0].first_name.text(), "Bo");
    for (const auto& record : r) EXPECT_TRUE(is_reset(record));
    EXPECT_TRUE(r[1].first_name.empty());
}

// The window closed in the middle of the names after a deletion: the next
// start asks for the names again.
TEST(Settings, ClosingDuringTheNewNamesLeavesAFileThatStarts) {
    for (const std::string keys : {"p 3 4", "p 3 4 text:Bo Enter", "p 3 1 text:Bo"}) {
        SCOPED_TRACE(keys);
        const Scenario closed = run_scenario(std::string(to_main_menu) + keys, two_pupils());
        ScenarioOptions next;
        next.records_file = closed.records_file;
        const Scenario s = run_scenario("x text:Di Enter text:Ng Enter y 2", next);
        EXPECT_EQ(s.texts("Hello Di !").size(), 1u);
        EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 1u);
    }
}

TEST(Settings, AnyOtherKeyRenamesTheSignedInPupil) {
    const Scenario s = run_scenario(std::string(to_main_menu) + "p 3 x text:Annie Enter text:Lee Enter y 2", two_pupils());
    const nb::Records r = records_left(s);
    EXPECT_EQ(r[0].first_name.text(), "Annie");
    EXPECT_EQ(r[0].tallies[2].attempted, 12) << "the work is kept";
    EXPECT_EQ(r[1].first_name.text(), "Cy");
}

// A changed word goes into the record and the list in use, which a record
// reset afterwards receives; a bare Enter keeps an entry; 13 leaves.
TEST(Settings, ChangedWordsReachTheRecordAndLaterResets) {
    const Scenario s = run_scenario(std::string(to_main_menu) +
                                        "p 1 text:3 Enter text:Super-duper Enter text:4 Enter Enter text:13 Enter "
                                        "p 2 text:1 Enter text:Zoe Enter x Enter "
                                        "p 3 2 text:Bo Enter text:Yu Enter y 2",
                                    two_pupils());
    EXPECT_EQ(s.texts("<-- Current Encouraging Words").size(), 1u);
    EXPECT_EQ(s.texts("<-- Current Word Problem Names").size(), 1u);
    EXPECT_GE(s.texts("Super-duper").size(), 1u);
    const nb::Records r = records_left(s);
    const nb::Records before = [] {
        nb::Records b{};
        nb::decode_records(platform::from_file_form(two_pupils().records_file.value(), nb::image_bytes), b);
        return b;
    }();
    EXPECT_EQ(r[0].record_praise_words[2].text(), "Super-duper");
    EXPECT_EQ(r[0].record_praise_words[3].text(), before[0].record_praise_words[3].text());
    EXPECT_EQ(r[0].record_problem_names[0].text(), "Zoe");
    EXPECT_EQ(r[1].record_praise_words[2].text(), "Super-duper") << "the lists in use";
    EXPECT_EQ(r[1].record_problem_names[0].text(), "Zoe");
}

// Ten characters stand in a name and seventeen in a phrase: the entry ends
// by itself there, and the key after it meets the number prompt.
TEST(Settings, NewItemsStopAtTheirLength) {
    const Scenario s = run_scenario(std::string(to_main_menu) +
                                        "p 2 text:5 Enter text:Bartholomew Enter "
                                        "p 1 text:5 Enter text:Wonderful-work!!!X Enter",
                                    two_pupils());
    const nb::Records r = records_left(s);
    EXPECT_EQ(r[0].record_problem_names[4].text(), "Bartholome");
    EXPECT_EQ(r[0].record_praise_words[4].text(), "Wonderful-work!!!");
    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 3u) << "w and X left the lists";
}

TEST(Settings, TheSoundSwitchSilencesWhatFollows) {
    const std::string shapes_menu = " 6 6";
    const Scenario on = run_scenario(std::string(to_main_menu) + "p 4 Space Space Esc" + shapes_menu, two_pupils());
    const Scenario off = run_scenario(std::string(to_main_menu) + "p 4 Space Esc" + shapes_menu, two_pupils());
    EXPECT_GT(off.texts("OFF").size(), 0u);
    EXPECT_GT(on.tones().size(), off.tones().size());
    EXPECT_EQ(count_tones(off, {660, 80}), 0u) << "the shapes decoration's first beep";
}

}  // namespace
