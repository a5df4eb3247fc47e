// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report: its rows, the table and the CSV of crafted records,
// and the commands on the real program, which never write the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "platform/file_access.h"
#include "progress/records.h"
#include "shell/report.h"
#include "support/process.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Process;
using testing_support::ScenarioOptions;
using testing_support::TempFolder;

// Three free records as --new-records writes them.
nb::Records fresh_records() {
    // from_file_form turns the on-disk bytes into the image_bytes form that decode_records reads.
    nb::Records records{};
    nb::decode_records(platform::from_file_form(ScenarioOptions::delivered_records(), nb::image_bytes), records);
    return records;
}

// Stores the level, correct and attempted counts of one category, replacing whatever tally was
// there.
void set_tally(nb::student_record& r, int category, uint16_t level, uint16_t correct, uint16_t attempted) {
    r.tallies[static_cast<size_t>(category)] = {level, correct, attempted};
}

// Ann Lee at beginner's step 3 with a few of everything the report must
// get right: a level of 0 and one past the top, counts at their limit, and
// the rows that add a second tally (Estimating 4 + 13, Big Numbers 7 + 12).
nb::Records class_records() {
    // Only records[0] gets a name here, and records that stay nameless are left out of the table
    // and the CSV.
    nb::Records records = fresh_records();
    nb::student_record& ann = records[0];
    ann.first_name.assign("Ann");
    ann.last_name.assign("Lee");
    ann.beginner_step = 3;
    set_tally(ann, 0, 0, 0, 0);
    // 65535 is the largest uint16_t count, so categories 1 and 13 sit at their limit, and adding
    // 13 into Estimating must go past 16 bits without wrapping.
    set_tally(ann, 1, 9, 65535, 65535);
    set_tally(ann, 4, 2, 10, 20);
    set_tally(ann, 13, 5, 65535, 65535);
    set_tally(ann, 12, 2, 3, 4);
    // A level of 65535 is far past this category's highest.
    set_tally(ann, 6, 65535, 1, 3);
    set_tally(ann, 9, 1, 9, 2);  // only a damaged file holds more right than answered
    return records;
}

// report_rows gives 12 rows although the record has more tallies: category 13 folds into the
// Estimating row and 12 into Big Numbers. The level comes from the row's own category only, so
// Estimating keeps 2, not the 5 of category 13. The counts add: 10 + 65535 = 65545 right and 20 +
// 65535 = 65555 answered. Levels are held in range (9 shows as 3, 65535 as 4), and right is capped
// at answered, so 9 of 2 shows 2.
TEST(Report, RowsFollowTheProgressGraph) {
    const auto rows = nb::report_rows(class_records()[0]);
    ASSERT_EQ(rows.size(), 12u);
    const struct {
        size_t row;
        const char* category;
        uint16_t level;
        uint32_t right, answered;
    } expected[] = {
        {0, "Counting", 1, 0, 0},                   // level 0 shows as 1
        {1, "Place Value", 3, 65535, 65535},        // above its highest (3)
        {4, "Estimating", 2, 65545, 65555},         // with category 13
        {6, "Multiply & Divide", 4, 1, 3},          // 65535 shows as the highest
        {7, "Big Numbers +,-", 1, 3, 4},            // with category 12
        {9, "Fractions", 1, 2, 2},                  // 9 right of 2 shows as 2
        {11, "Shapes", 1, 0, 0},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(rows[e.row].category, e.category);
        EXPECT_EQ(rows[e.row].level, e.level) << e.category;
        EXPECT_EQ(rows[e.row].right, e.right) << e.category;
        EXPECT_EQ(rows[e.row].answered, e.answered) << e.category;
    }
}

// Rows with nothing answered say none yet and have no percent. The percent is cut down, not
// rounded: 65545 of 65555 is 99.98 and prints 99, and 1 of 3 prints 33. Ann's block is followed
// directly by Zoe's, so the nameless records[1] is skipped. A beginner_step of 8 prints as
// finished.
TEST(Report, TableOfEachPupil) {
    nb::Records records = class_records();
    records[2].first_name.assign("Zoe");
    records[2].beginner_step = 8;
    const std::string table = nb::report_table(records, "NBRECORD.DAT");
    EXPECT_EQ(table.substr(0, table.find("Zoe")),
              "Numbrook 3+4 progress report of NBRECORD.DAT\n"
              "\n"
              "Ann Lee, beginner's mode: step 3\n"
              "  Category           Level   Right  Answered  Percent\n"
              "  Counting               1  none yet\n"
              "  Place Value            3   65535     65535     100%\n"
              "  Addition               1  none yet\n"
              "  Subtraction            1  none yet\n"
              "  Estimating             2   65545     65555      99%\n"
              "  Word Problems +,-      1  none yet\n"
              "  Multiply & Divide      4       1         3      33%\n"
              "  Big Numbers +,-        1       3         4      75%\n"
              "  Word Problems x,/      1  none yet\n"
              "  Fractions              1       2         2     100%\n"
              "  Decimals               1  none yet\n"
              "  Shapes                 1  none yet\n"
              "\n");
    EXPECT_NE(table.find("Zoe, beginner's mode: finished\n"), std::string::npos);
    // With no named pupil, the table is just its title line and a notice.
    EXPECT_EQ(nb::report_table(fresh_records(), "x.dat"),
              "Numbrook 3+4 progress report of x.dat\n\nNo pupil has signed in yet.\n");
}

// CSV lines end in CR LF. The 1 + 2 * 12 lines are the header plus 12 rows for each of the two
// named pupils, Ann and records[1]. A row with nothing answered leaves the percent field empty.
TEST(Report, CsvRowsForASpreadsheet) {
    nb::Records records = class_records();
    records[1].first_name.assign("Li, \"Jo\"");
    records[1].last_name.assign("=HYPERLINK(1)");
    records[1].beginner_step = 8;
    const std::string csv = nb::report_csv(records);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 * 12);
    EXPECT_EQ(csv.substr(0, csv.find("Addition")),
              "first_name,last_name,beginners_mode,category,level,right,answered,percent\r\n"
              "Ann,Lee,step 3,Counting,1,0,0,\r\n"
              "Ann,Lee,step 3,Place Value,3,65535,65535,100\r\n"
              "Ann,Lee,step 3,");
    // The summed Estimating counts and the cut-down 99 appear in the CSV just as in the table. The
    // category name Big Numbers +,- is quoted for its comma, inner quotes are doubled, and a
    // leading = gets an apostrophe before it.
    EXPECT_NE(csv.find("Ann,Lee,step 3,Estimating,2,65545,65555,99\r\n"), std::string::npos);
    // Quoted where it must be, and never read as a formula.
    EXPECT_NE(csv.find("\"Li, \"\"Jo\"\"\",'=HYPERLINK(1),finished,\"Big Numbers +,-\",1,0,0,\r\n"),
              std::string::npos);
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets a fresh temp folder holding NBRECORD.DAT, written from the class records with Zoe
// added. The written bytes are kept in original so a test can show that a command left the file
// unchanged.
class ReportCommand : public ::testing::Test {
protected:
    void SetUp() override {
        nb::Records records = class_records();
        records[2].first_name.assign("Zoe");
        original = platform::to_file_form(nb::encode_records(records));
        std::ofstream(folder.path() / "NBRECORD.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
    }
    // Runs numbrook with the arguments in the folder: status, output, errors.
    std::tuple<int, std::string, std::string> run(std::vector<std::string> args) {
        // Process execs argv[0], so the program path goes in front of the arguments.
        args.insert(args.begin(), NUMBROOK_BINARY);
        Process p(args, folder.path());
        // Closing stdin first means a program that reads input sees end of file instead of
        // waiting.
        p.close_input();
        // Standard output is read to its end, then standard error, and only after that is the
        // status collected.
        std::string out = p.read_all(), err = p.error_output();
        return {p.wait(), out, err};
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        // Sorting makes the comparisons independent of the order in which the directory is listed.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder{"numbrook-report"};
    std::vector<uint8_t> original;
};

// The pupil is given as ann and is still found as Ann. A PNG starts with an 8-byte signature and
// then the IHDR chunk's length and type, so bytes 12 to 15 spell IHDR. The big-endian width and
// height sit at 16 and 20: 640 by 480.
TEST_F(ReportCommand, TheGraphIsAPictureOfTheScreenAndTheRecordsStayAsTheyWere) {
    const auto [status, out, err] = run({"--report-graph", "ann", "ann.png"});
    ASSERT_EQ(status, 0) << err;
    const auto png = bytes_of(folder.path() / "ann.png");
    // 24 bytes cover the height word read at bytes 20 to 23.
    ASSERT_GE(png.size(), 24u);
    const auto word = [&](size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 480);
    EXPECT_EQ(bytes_of(folder.path() / "NBRECORD.DAT"), original);
    // Only the picture is added; the command leaves no other file behind in the folder.
    EXPECT_EQ(files(), (std::vector<std::string>{"NBRECORD.DAT", "ann.png"}));

    // With no --records, the report reads NBRECORD.DAT from the working folder, and reading it
    // changes none of its bytes.
    const auto [report_status, table, report_err] = run({"--report"});
    EXPECT_EQ(report_status, 0) << report_err;
    EXPECT_NE(table.find("Ann Lee, beginner's mode: step 3\n"), std::string::npos);
    EXPECT_EQ(bytes_of(folder.path() / "NBRECORD.DAT"), original);
}

// Status 3 means records that cannot be read or are not a records file. Status 4 means an unknown
// pupil, and the message lists the named ones. Status 5 means an output that cannot be written,
// including the records file even when spelled ./NBRECORD.DAT. Status 2 means a command-line
// error. Each message starts with numbrook: and no case writes or removes a file.
TEST_F(ReportCommand, FailuresSayWhyAndWriteNothing) {
    // short.dat and sub are made before the loop, which is why each file list below expects them.
    std::ofstream(folder.path() / "short.dat") << "too short";
    fs::create_directory(folder.path() / "sub");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } rows[] = {
        {{"--records", "missing.dat", "--report"}, 3, "cannot read the records file missing.dat: "},
        {{"--records", "sub", "--report", "--csv"}, 3, "cannot read the records file sub: "},
        {{"--records", "short.dat", "--report"}, 3, "short.dat is not a Numbrook records file"},
        {{"--report-graph", "Bob", "bob.png"}, 4, "no pupil named Bob in NBRECORD.DAT (the pupils are Ann, Zoe)"},
        {{"--report-graph", "Ann", "nowhere/ann.png"}, 5, "cannot write nowhere/ann.png: "},
        {{"--report-graph", "Ann", "sub"}, 5, "cannot write sub: "},
        {{"--report-graph", "Ann", "./NBRECORD.DAT"}, 5, "cannot write ./NBRECORD.DAT: it is the records file"},
        {{"--csv"}, 2, "--csv goes with --report"},
    };
    for (const auto& r : rows) {
        const auto [status, out, err] = run(r.args);
        EXPECT_EQ(status, r.status) << r.args[0] << " " << r.args[1];
        EXPECT_EQ(err.rfind("numbrook: ", 0), 0u) << err;
        EXPECT_NE(err.find(r.says), std::string::npos) << err;
        EXPECT_EQ(bytes_of(folder.path() / "NBRECORD.DAT"), original);
        EXPECT_EQ(files(), (std::vector<std::string>{"NBRECORD.DAT", "short.dat", "sub"}));
    }
}

}  // namespace
