// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/scenario.h"

namespace {

using testing_support::run_scenario;
using testing_support::Scenario;
using testing_support::ScenarioOptions;

// Options that change only the adapter and keep the default records file.
ScenarioOptions on(const char* adapter) {
    ScenarioOptions o;
    o.adapter = adapter;
    return o;
}

TEST(StartUp, EachAdapterGetsItsValuesAndTheMainMenuItsPlaces) {
    const struct {
        const char* adapter;
        int64_t max_x, max_y, title_colour, item_colour;
    } rows[] = {{"vga", 639, 479, 63, 63},      {"ega", 639, 349, 63, 63}, {"ega-mono", 639, 349, 63, 63},
                {"cga", 639, 199, 63, 15},      {"hercules", 719, 347, 1, 1}, {"ibm8514", 639, 767, 63, 63}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.adapter);
        const Scenario s = run_scenario(testing_support::to_main_menu, on(r.adapter));
        const auto start = s.of("start");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(start[0].number("max_x"), r.max_x);
        EXPECT_EQ(start[0].number("max_y"), r.max_y);
        // For vga, v = 479 / 12 = 39 and centre = 639 / 2 = 319, so the title is at y 39, the
        // items at 117 through 351 and the footer at 429.
        const int64_t v = r.max_y / 12, centre = r.max_x / 2;
        const auto title = s.texts("Numbrook 3+4  Main Menu");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].number("x"), centre);
        EXPECT_EQ(title[0].number("y"), v);
        // On hercules both colours are 1, and on cga only the title keeps 63.
        EXPECT_EQ(title[0].number("colour"), r.title_colour) << "monochrome screens ignore hues";
        const char* items[] = {"1 = Counting Patterns", "2 = Add, Subtract, Mult., Divide", "3 = Estimating",
                               "4 = Word Problems", "5 = Fractions & Decimals", "6 = Shapes, Sizes, Graph",
                               "7 = Exit Program"};
        for (int i = 0; i < 7; ++i) {
            const auto item = s.texts(items[i]);
            ASSERT_EQ(item.size(), 1u) << items[i];
            EXPECT_EQ(item[0].number("y"), (3 + i) * v);
            EXPECT_EQ(item[0].number("colour"), r.item_colour);
        }
        const auto footer = s.texts("<Alt><F-9> = change settings");
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0].number("y"), 11 * v);
        // Every run ends when the scenario host closes, after the keys run out.
        EXPECT_EQ(s.last().text("reason"), "host closed");
    }
}

TEST(StartUp, AnUnsupportedAdapterIsRefused) {
    // No keys are needed, because the program stops before sign-in with two console lines and
    // status 1.
    const Scenario s = run_scenario("", on("tandy"));
    const auto lines = s.of("console");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text("s"), "Graphics system error: No error");
    EXPECT_EQ(lines[1].text("s"), "or unsupported graphics adapter.");
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.of("start").empty());
}

TEST(StartUp, AMissingRecordsFileStopsTheProgram) {
    ScenarioOptions o;
    o.records_file.reset();
    const Scenario s = run_scenario("1 2 3", o);
    const auto message = s.texts("Cannot open records file...");
    ASSERT_EQ(message.size(), 1u);
    // With x = 319 / 3 = 106 and y = 4 * 47 = 188 in the 8x8 font, the message and its single 280
    // Hz tone are all that appear before the program waits five seconds and stops.
    EXPECT_EQ(message[0].number("x"), 319 / 3);
    EXPECT_EQ(message[0].number("y"), 4 * 47);
    EXPECT_EQ(message[0].text("font"), "8x8");
    EXPECT_EQ(s.tones(), (std::vector<std::pair<int64_t, int64_t>>{{280, 40}}));
    EXPECT_EQ(s.status, 1);
    EXPECT_GE(s.last().t(), 5000) << "five seconds to read it";
    EXPECT_TRUE(s.of("key").empty());
    EXPECT_FALSE(s.records_file.has_value()) << "the program never creates the file at start-up";
}

// Stands in for read by failing every call with EIO.
ssize_t failing_read(int, void*, size_t) {
    errno = EIO;
    return -1;
}

// A records file that cannot be read whole (a folder, a FIFO, a read error
// on a flaky stick) stops the program as a missing one does: never an
// empty image, nothing written over it, no wait on the FIFO.
TEST(StartUp, RecordsThatCannotBeReadWholeStopTheProgram) {
    const struct {
        const char* what;
        std::function<void()> make;
        // Only the read-error row leaves the default records file in place and makes reading
        // itself fail.
        bool read_fails = false;
    } rows[] = {
        {"a folder", [] {
             std::filesystem::remove(nb::records_file_name);
             std::filesystem::create_directory(nb::records_file_name);
         }},
        {"a FIFO", [] {
             std::filesystem::remove(nb::records_file_name);
             ::mkfifo(nb::records_file_name, 0644);
         }},
        {"a read error", [] {}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ScenarioOptions o;
        o.prepare = r.make;
        // The replacement read is installed only for this run and removed right after it, before
        // any check, so later rows and tests read normally.
        platform::set_read_call(r.read_fails ? failing_read : nullptr);
        const Scenario s = run_scenario(std::string(testing_support::to_main_menu) + "7 y", o);
        platform::set_read_call(nullptr);
        EXPECT_EQ(s.texts("Cannot open records file...").size(), 1u);
        EXPECT_EQ(s.status, 1);
        EXPECT_TRUE(s.of("key").empty());
        // Exactly one file event, reporting failure.
        ASSERT_EQ(s.of("file").size(), 1u) << "read, and never written";
        EXPECT_EQ(s.of("file")[0].number("ok"), 0);
        if (r.read_fails) {
            // The untouched file still equals the default pupil records, so nothing was written.
            EXPECT_EQ(s.records_file, ScenarioOptions::pupil_records());
        }
    }
}

TEST(MainMenu, RisingRunThenTheMenuTune) {
    const Scenario s = run_scenario(testing_support::to_main_menu);
    // The title screen and sign-in sound first.
    auto tones = s.tones();
    ASSERT_GE(tones.size(), 7u + 10u);
    // Keeps the last 17 tones: seven of the rising run, 1280 to 1760 Hz at 80 ms, then the
    // ten-note tune.
    tones.erase(tones.begin(), tones.end() - 17);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tones[i], (std::pair<int64_t, int64_t>{1280 + 80 * i, 80}));
    const std::vector<int64_t> tune = {261, 261, 329, 329, 392, 370, 392, 523, 493, 523};
    for (size_t i = 0; i < tune.size(); ++i) EXPECT_EQ(tones[7 + i].first, tune[i]);
    int digits = 0;
    bool after_title = false;
    for (const auto& e : s.events) {
        // Digits are counted only from the greeting on, so the title screen's text is left out.
        after_title = after_title || (e.ev() == "text" && e.text("s") == "Hello again Ann !");
        if (after_title && e.ev() == "text") digits += e.text("s").size() == 1 && isdigit(e.text("s")[0]);
    }
    EXPECT_EQ(digits, 7 * 7) << "seven bold digits, each drawn seven times";
}

TEST(MainMenu, OtherKeysLeaveTheMenuWaiting) {
    const Scenario s = run_scenario(std::string(testing_support::to_main_menu) + "F1 Esc x Enter 8 9 0");
    // Every key is read, but none of the extra keys chooses an item.
    EXPECT_EQ(s.of("key").size(), 2u + 8u);
    EXPECT_EQ(s.of("clear").size(), 2u) << "the title screen and the main menu clear it, nothing else";
    EXPECT_EQ(s.last().text("reason"), "host closed");
}

TEST(HostClosed, TheRecordsFileIsWrittenBackByteForByte) {
    ScenarioOptions o;
    auto image = platform::from_file_form(ScenarioOptions::pupil_records(), 1524);
    // A tally of 10 and a pair 13, 10 make the file longer than the image.
    image[420] = 10;
    image[600] = 0x0D;
    image[601] = 0x0A;
    const auto records = platform::to_file_form(image);
    ASSERT_EQ(records.size(), 1526u);
    o.records_file = records;
    // The program reads the file, opens item 1, waits 500 ms and takes x; the records written back
    // when the host closes have to match the input exactly.
    const Scenario s = run_scenario(std::string(testing_support::to_main_menu) + "1 wait:500 x", o);
    ASSERT_TRUE(s.records_file.has_value());
    EXPECT_EQ(*s.records_file, records);
    // One event for the read and one for the write.
    EXPECT_EQ(s.of("file").size(), 2u);
}

}  // namespace
