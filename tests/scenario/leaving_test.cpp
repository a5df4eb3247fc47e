#include <gtest/gtest.h>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/scenario.h"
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
    ASSERT_EQ(s.of("file").size(), 3u) << "read, written at the hand-over, written on closing";
    EXPECT_EQ(s.of("file")[1].number("ok"), 1);
    nb::Records records{};
    nb::decode_records(platform::from_file_form(*s.records_file, nb::image_bytes), records);
    EXPECT_EQ(records[0].tallies[11].level, 2);
}

// A folder the program may not write: the pupil is asked to retry, and
// giving up reports the failure; the program ends without crashing.
TEST(Leaving, AFailedWriteAsksThenReports) {
    const struct {
        const char* keys;
        const char* report;
    } rows[] = {
        {"7 n Enter Esc x", "Error updating the records file."},
        {"7 y Esc x", " Cannot update the records file (assuming CD demo use)."},
    };
    for (const auto& r : rows) {
        const int status = testing_support::run_unprivileged_in_read_only("/", [&] {
            ScenarioOptions o;
            o.read_only_folder = true;
            const Scenario s = run_scenario(std::string(to_main_menu) + r.keys, o);
            int asked = 0, reported = 0;
            for (const auto& e : s.events) {
                asked += e.ev() == "console" &&
                         e.text("s") == " When using CD demo press ESC, or press <ENTER> with NB34 floppy disk in drive C";
                reported += e.text("s") == r.report;
            }
            const bool first_path = std::string(r.keys).starts_with("7 n");
            if (asked != (first_path ? 2 : 1)) return 10 + asked;
            if (reported != 1) return 20;
            if (s.status != 1 || s.last().text("reason") != "exit") return 30;
            if (s.records_file != ScenarioOptions::pupil_records()) return 40;
            return 0;
        });
        EXPECT_EQ(status, 0) << r.keys;
    }
}

}  // namespace
