// SPDX-License-Identifier: GPL-3.0-or-later
// A learning platform's learner: the name the platform gives, and what the
// platform is told of the pupil's progress.
#include <gtest/gtest.h>

#include "progress/learner.h"

namespace {

// A comma splits the name into last and first; without one, the first word is the first name and
// the rest is the last. Surrounding blanks are trimmed, a bare "Lee," yields only a first name,
// bytes outside ASCII are dropped, and each part is cut to 17 characters.
TEST(Learner, ThePlatformsNameInEitherForm) {
    const struct {
        const char* platform_name;
        nb::LearnerName name;
    } rows[] = {
        {"Lee, Ann", {"Ann", "Lee"}},
        {"Ann Lee", {"Ann", "Lee"}},
        {"  Lee ,  Ann  ", {"Ann", "Lee"}},
        {"Mary Ann Lee", {"Mary", "Ann Lee"}},
        {"de la Cruz, Juan", {"Juan", "de la Cruz"}},
        {"Ann", {"Ann", ""}},
        {"Lee,", {"Lee", ""}},
        {"N\xC3\xBA\xC3\xB1" "ez, Jos\xC3\xA9\t", {"Jos", "Nez"}},
        {"Abcdefghijklmnopqrstu, Stuvwxyzabcdefghijk", {"Stuvwxyzabcdefghi", "Abcdefghijklmnopq"}},
    };
    // Each row compares the whole LearnerName, both parts at once.
    for (const auto& r : rows) EXPECT_EQ(nb::learner_name(r.platform_name), r.name) << r.platform_name;
}

TEST(Learner, ThePlatformHearsTheShareOfLevelsClimbedAndEachRowsLevel) {
    // An all-zero record scores 0, and every objective reads level 1, "not attempted", so a stored
    // level of 0 is reported as 1.
    nb::student_record fresh{};
    const std::string none = nb::learner_report(fresh);
    EXPECT_TRUE(none.starts_with("{\"score\":0,\"objectives\":[{\"id\":\"counting\",\"level\":1,\"top\":10,"
                                 "\"status\":\"not attempted\"},{\"id\":\"place_value\","))
        << none;
    EXPECT_TRUE(none.ends_with("{\"id\":\"shapes\",\"level\":1,\"top\":7,\"status\":\"not attempted\"}]}")) << none;

    // Counting climbed 3 of 9, Fractions (stored past its top) 13 of 13,
    // Estimating answered only in its second tally; 16 of the 75 levels there
    // are above the first: 21 %.
    nb::student_record some{};
    // Each tally is {level, correct, attempted}; Counting at level 4 has climbed 3 levels.
    some.tallies[0] = {4, 2, 3};
    some.tallies[9] = {15, 1, 1};
    some.tallies[13] = {0, 0, 5};
    const std::string report = nb::learner_report(some);
    // 16 of 75 levels is 21.33 %, so the score is truncated, not rounded.
    EXPECT_TRUE(report.starts_with("{\"score\":21,")) << report;
    for (const char* objective : {"{\"id\":\"counting\",\"level\":4,\"top\":10,\"status\":\"incomplete\"}",
                                  "{\"id\":\"estimating\",\"level\":1,\"top\":7,\"status\":\"incomplete\"}",
                                  "{\"id\":\"fractions\",\"level\":14,\"top\":14,\"status\":\"completed\"}",
                                  "{\"id\":\"decimals\",\"level\":1,\"top\":11,\"status\":\"not attempted\"}"})
        EXPECT_NE(report.find(objective), std::string::npos) << objective << " in " << report;

    nb::student_record top{};
    // Each category is put at its top level with one answer, so every level counts as climbed and
    // the score must be exactly 100.
    const uint16_t tops[] = {10, 3, 4, 4, 7, 9, 4, 6, 8, 14, 11, 7, 3, 7};
    for (size_t k = 0; k < top.tallies.size(); ++k) top.tallies[k] = nb::category_tally{tops[k], 1, 1};
    EXPECT_TRUE(nb::learner_report(top).starts_with("{\"score\":100,")) << nb::learner_report(top);
}

}  // namespace
