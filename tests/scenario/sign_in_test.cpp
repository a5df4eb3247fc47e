// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/file_access.h"
#include "progress/learner.h"
#include "progress/records.h"
#include "progress/sign_in.h"
#include "support/scenario.h"
#include "toolkit/flow.h"

namespace {

using testing_support::Event;
using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;

// Builds options whose records file holds the given names in record order, each pupil at the given
// step; an empty pair leaves that record free.
ScenarioOptions with_pupils(const std::vector<std::pair<std::string, std::string>>& names, uint16_t step = 8) {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::pupil_records(names, step);
    return o;
}

// Options with the records file as delivered, holding no pupils, so sign-in asks for names at
// once.
ScenarioOptions fresh() {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::delivered_records();
    return o;
}

// Decodes the records file the scenario left behind; if no file is left, it returns all-empty
// records.
nb::Records records_left(const Scenario& s) {
    nb::Records records{};
    if (s.records_file) nb::decode_records(platform::from_file_form(*s.records_file, nb::image_bytes), records);
    return records;
}

// Joins first and last name with "/", so an empty record reads "/".
std::string names_of(const nb::student_record& r) { return r.first_name.text() + "/" + r.last_name.text(); }

TEST(SignIn, WhichRecordANewPupilTakes) {
    const struct {
        const char* what;
        ScenarioOptions options;
        std::string keys;
        int record;  // where "Bo Yu" lands
        size_t questions;  // "Is this" asked
    } rows[] = {
        {"a fresh file goes straight to the names", fresh(), "x text:Bo Enter text:Yu Enter y 2", 0, 0},
        {"pupils in the first and third record, both declined",
         with_pupils({{"Ann", "Lee"}, {"", ""}, {"Cy", "Do"}}), "x n n text:Bo Enter text:Yu Enter y 2", 1, 2},
        // An empty first name leaves the first record free for the next walk.
        {"a free first record and pupils after it, reached by a hand-over",
         with_pupils({{"", ""}, {"Ann", "Lee"}, {"Cy", "Do"}}),
         "x Enter text:Fa Enter y 2 7 n n n text:Bo Enter text:Yu Enter y 2", 0, 2},
    };
    for (const auto& r : rows) {
        // Every row ends by choosing 7 and confirming with y on the main menu, which gives exit
        // status 1.
        const Scenario s = run_scenario(r.keys + " 7 y", r.options);
        const auto records = records_left(s);
        EXPECT_EQ(names_of(records[r.record]), "Bo/Yu") << r.what;
        EXPECT_EQ(s.texts("Is this").size(), r.questions) << r.what;
        EXPECT_EQ(s.texts("Hello Bo !").size(), 1u) << r.what;
        EXPECT_EQ(s.status, 1) << r.what;
    }
}

// After three refusals and the full-file notice, Space dismisses it and the walk starts again; the
// fourth question is Ann's and y accepts it.
TEST(SignIn, AllThreeDeclinedShowsTheFileFullNoticeAndWalksAgain) {
    const Scenario s = run_scenario("x n n n Space y", with_pupils({{"Ann", "Lee"}, {"Bo", "Yu"}, {"Cy", "Do"}}));
    EXPECT_EQ(s.texts("The students' record file is full.").size(), 1u);
    EXPECT_EQ(s.texts("Is this").size(), 4u);
    EXPECT_EQ(s.texts("Hello again Ann !").size(), 1u) << "the walk starts again at the first record";
    const auto tones = s.tones();
    // The 320 Hz, 40 ms tone has to appear somewhere among the tones.
    EXPECT_NE(std::find(tones.begin(), tones.end(), std::pair<int64_t, int64_t>{320, 40}), tones.end());
}

TEST(SignIn, ReturningPupilsAndTheModeChoice) {
    const Scenario past = run_scenario("x y", with_pupils({{"Ann", "Lee"}}, 8));
    EXPECT_EQ(past.texts("Choose (1) Beginner's Mode").size(), 0u) << "past beginner's mode: straight to the menus";
    EXPECT_EQ(past.texts("Numbrook 3+4  Main Menu").size(), 1u);
    // An uppercase Y confirms the pupil here, and key 2 answers the mode choice that a step-3
    // pupil is offered.
    const Scenario newer = run_scenario("x Y 2", with_pupils({{"Ann", "Lee"}}, 3));
    EXPECT_EQ(newer.texts("Choose (1) Beginner's Mode").size(), 1u);
    EXPECT_EQ(newer.texts("Numbrook 3+4  Main Menu").size(), 1u);
    // The choice is offered up to the last step, 7, and never from 8 on.
    for (const uint16_t step : {1, 7, 8, 9}) {
        const Scenario s = run_scenario("x y", with_pupils({{"Ann", "Lee"}}, step));
        EXPECT_EQ(s.texts("Choose (1) Beginner's Mode").size(), step <= 7 ? 1u : 0u) << "step " << step;
    }
    // The rising sweep: 39 tones of 10 ms from 440 Hz.
    std::vector<int64_t> sweep;
    // Only 10 ms tones belong to the sweep; if its steps are even, (1960 - 440) / 38 gives 40 Hz
    // between neighbours, but only the ends are checked.
    for (const auto& [hz, ms] : past.tones())
        if (ms == 10) sweep.push_back(hz);
    ASSERT_EQ(sweep.size(), 39u);
    EXPECT_EQ(sweep.front(), 440);
    EXPECT_EQ(sweep.back(), 1960);
    const auto name_line = past.texts("Ann Lee ?");
    ASSERT_EQ(name_line.size(), 1u);
    EXPECT_EQ(name_line[0].number("colour"), 59);
}

// A seventeenth letter ends a name without Enter, Backspace removes the last letter and does
// nothing on an empty name, and n at the confirmation asks for both names again.
TEST(SignIn, NameEntry) {
    const struct {
        const char* keys;
        std::string names;
    } rows[] = {
        {"x text:ABCDEFGHIJKLMNOPQ text:Lee Enter y", "ABCDEFGHIJKLMNOPQ/Lee"},
        {"x Enter text:Lee Enter y", "/Lee"},
        {"x text:Anx Backspace n Enter text:Lee Backspace Enter y", "Ann/Le"},
        {"x Backspace text:Bo Enter text:Yu Enter y", "Bo/Yu"},
        {"x text:Ann Enter text:Lee Enter n text:Bo Enter text:Yu Enter y", "Bo/Yu"},
        // Extended keys before, between and after the letters change nothing.
        {"x Up text:Jo Left text:Jo Home Enter F1 text:O'Br End text:ien Enter y", "JoJo/O'Brien"},
        {"x text:ABCDEFGHIJKLMNOP Down text:Q text:Lee Enter y", "ABCDEFGHIJKLMNOPQ/Lee"},
    };
    for (const auto& r : rows) {
        // Each row ends with 2 for the mode choice, and the names land in the first record of a
        // fresh file.
        const Scenario s = run_scenario(std::string(r.keys) + " 2", fresh());
        EXPECT_EQ(names_of(records_left(s)[0]), r.names) << r.keys;
    }
    // Refusing with n shows the first-name prompt a second time, but the confirmation line for the
    // refused name appears only once.
    const Scenario asked_again = run_scenario("x text:Ann Enter text:Lee Enter n text:Bo Enter text:Yu Enter y 2", fresh());
    EXPECT_EQ(asked_again.texts("Type your FIRST name, and press <Enter>:").size(), 2u);
    EXPECT_EQ(asked_again.texts("The name Ann Lee").size(), 1u);
}

TEST(SignIn, LongNamesStandInFullInTheLines) {
    const std::string first(17, 'F'), last(17, 'L');
    // No Enter follows either name, because the seventeenth letter ends each one, and both lines
    // show the names in full.
    const Scenario s = run_scenario("x text:" + first + " text:" + last + " y 2", fresh());
    EXPECT_EQ(s.texts("The name " + first + " " + last).size(), 1u);
    EXPECT_EQ(s.texts("Hello " + first + " !").size(), 1u);
}

TEST(SignIn, AfterADeletionThePromptsAskForANewName) {
    std::vector<Event> events = testing_support::trace_of([] {
        testing_support::program_screen();
        // Empty records, with current_student and new_name_pending set, put the call in the state
        // left after a deletion, so the prompts say "new".
        nb::records_image = {};
        nb::current_student = 1;
        nb::new_name_pending = 1;
        // A MainMenuRequest thrown once the names are accepted is caught, so the trace ends
        // normally.
        try {
            nb::enter_student_names();
        } catch (const nb::MainMenuRequest&) {
        }
    }, "text:Bo Enter text:Yu Enter n text:Cy Enter text:Do Enter y 2");
    std::vector<std::string> prompts;
    for (const auto& e : events)
        if (e.text("s").starts_with("Type ")) prompts.push_back(e.text("s"));
    // After the first names are refused, the prompts go back to "your", and the pending flag is
    // cleared by the end.
    EXPECT_EQ(prompts, (std::vector<std::string>{
                           "Type new FIRST name, and press <Enter>:", "Type new LAST name, and press <Enter>:",
                           "Type your FIRST name, and press <Enter>:", "Type your LAST name, and press <Enter>:"}));
    EXPECT_EQ(nb::new_name_pending, 0);
    EXPECT_EQ(names_of(nb::records_image[1]), "Cy/Do");
}

}  // namespace

// The learner is greeted by the platform's name and never types it, is the
// first record's pupil and the only one, through a hand-over and Settings.
TEST(LearnerSignIn, TheLearnerIsTheFirstRecordsPupilAndTheOnlyOne) {
    // The learner name is given as "Last, First" here and as "First Last" in the second run; both
    // forms put Ann in first name and Lee in last name.
    ScenarioOptions first = fresh();
    first.learner = "Lee, Ann";
    const Scenario s = run_scenario("x 2 7 y", first);
    EXPECT_EQ(s.texts("Hello Ann !").size(), 1u);
    EXPECT_EQ(s.texts("Type your FIRST name, and press <Enter>:").size(), 0u);
    EXPECT_EQ(s.texts("Numbrook 3+4  Main Menu").size(), 1u);
    const auto records = records_left(s);
    EXPECT_EQ(names_of(records[0]), "Ann/Lee");
    // Both other records stay empty, "/" each.
    EXPECT_EQ(names_of(records[1]) + names_of(records[2]), "//");

    ScenarioOptions again;
    again.records_file = s.records_file;
    again.learner = "Ann Lee";
    // A hand-over offers only the learner; the pupils' list changes nothing.
    const Scenario back = run_scenario("x\n2\n7 n\n2\nAltF9 3\n1\n4\nEsc\n7 y", again);
    EXPECT_EQ(back.texts("Hello again Ann !").size(), 2u);
    EXPECT_EQ(back.texts("Is this").size(), 0u);
    EXPECT_EQ(back.texts("Type new FIRST name, and press <Enter>:").size(), 0u);
    EXPECT_EQ(back.texts("Numbrook 3+4  Main Menu").size(), 3u);
    // The whole records file is compared, so any write that changed a byte would fail here.
    EXPECT_EQ(back.records_file, s.records_file) << "nothing changed in the records";
}
