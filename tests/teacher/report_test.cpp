// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report: its rows, the table and the CSV of crafted records,
// and the commands on the real program, which never write the records.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <iterator>
#include <tuple>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/process.h"
#include "support/scenario.h"
#include "support/temp_folder.h"
#include "teacher/class_page.h"
#include "teacher/report.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Process;
using testing_support::ScenarioOptions;
using testing_support::TempFolder;

// Three free records as --new-records writes them.
nb::Records fresh_records() {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(ScenarioOptions::delivered_records(), nb::image_bytes), records);
    return records;
}

// Stores one category's tally in the brace order level, right, answered; the category is the raw
// tally index, so 12 and 13 reach the tallies that the report adds into other rows.
void set_tally(nb::student_record& r, int category, uint16_t level, uint16_t correct, uint16_t attempted) {
    r.tallies[static_cast<size_t>(category)] = {level, correct, attempted};
}

// Ann Lee at beginner's step 3 with a few of everything the report must
// get right: a level of 0 and one past the top, counts at their limit, and
// the rows that add a second tally (Estimating 4 + 13, Big Numbers 7 + 12).
nb::Records class_records() {
    // Starting from the free records keeps slots 1 and 2 as delivered, so later tests can name
    // them without touching the first pupil's tallies.
    nb::Records records = fresh_records();
    nb::student_record& ann = records[0];
    ann.first_name.assign("Ann");
    ann.last_name.assign("Lee");
    ann.beginner_step = 3;
    // Categories left unset keep their delivered tallies and show in the table at level 1 with
    // none yet.
    set_tally(ann, 0, 0, 0, 0);
    set_tally(ann, 1, 9, 65535, 65535);
    // Category 4 here and category 13 below add into the one Estimating row: 10 + 65535 = 65545
    // right and 20 + 65535 = 65555 answered, which fits only because report counts are wider than
    // the record's uint16_t.
    set_tally(ann, 4, 2, 10, 20);
    set_tally(ann, 13, 5, 65535, 65535);
    // Category 12 adds into the Big Numbers row, which shows 3 right of 4 answered.
    set_tally(ann, 12, 2, 3, 4);
    // A level of 65535 is above any real level; the expected row shows it as the row's highest, 4.
    set_tally(ann, 6, 65535, 1, 3);
    set_tally(ann, 9, 1, 9, 2);  // only a damaged file holds more right than answered
    return records;
}

TEST(Report, RowsFollowTheProgressGraph) {
    // One row for each graph row, so the fourteen tally indexes used here (0 to 13) fold into
    // twelve rows.
    const auto rows = nb::report_rows(class_records()[0]);
    ASSERT_EQ(rows.size(), 12u);
    const struct {
        size_t row;
        const char* category;
        uint16_t level;
        // Right and answered are 32-bit because a row that adds two tallies can pass 65535.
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
        // Streaming the category names the failing row, since the loop checks several rows with
        // the same assertions.
        EXPECT_EQ(rows[e.row].answered, e.answered) << e.category;
    }
}

// One group of the class as the reports see it.
nb::ClassRecords one_group(const nb::Records& records) {
    // The braces build ClassRecords as its file list and an empty problem list; the one GroupFile
    // holds group, path, saved time in ISO form with a T, and the records.
    return {{{"3A", "class/3A/NBRECORD.DAT", "2026-12-13T10:42:07", records}}, {}};
}

TEST(Report, TableOfEachGroupAndPupil) {
    // The third slot gets a name and step 8, which the table shows as finished; the unnamed second
    // slot is left out of the table.
    nb::Records records = class_records();
    records[2].first_name.assign("Zoe");
    records[2].beginner_step = 8;
    nb::ClassRecords two_groups = one_group(records);
    two_groups.files.push_back({"3B", "class/3B/NBRECORD.DAT", "2026-12-01T08:00:00", fresh_records()});
    // The second argument only fills the title; the table's percentages are cut down, not rounded
    // to the nearest: 65545 of 65555 is 99.98% and prints 99%, and 1 of 3 prints 33%.
    const std::string table = nb::report_table(two_groups, "class");
    // Everything before the second pupil's heading is compared exactly: title, group heading with
    // the saved time shown with a space instead of the T, and the first pupil's twelve rows, where
    // 0 answered prints none yet instead of counts.
    EXPECT_EQ(table.substr(0, table.find("Zoe")),
              "Numbrook 3+4 progress report of class\n"
              "\n"
              "Group 3A (class/3A/NBRECORD.DAT, file saved 2026-12-13 10:42:07)\n"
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
    // A group whose file holds no named pupil still gets its heading and a line saying so, and it
    // counts in the summary's groups but adds no pupils.
    EXPECT_NE(table.find("\nGroup 3B (class/3B/NBRECORD.DAT, file saved 2026-12-01 08:00:00)\n\n"
                         "No pupil has signed in yet.\n\nClass summary: 2 pupils in 2 groups\n"),
              std::string::npos);
    // An empty class still prints the title and a zero summary, with no group sections.
    EXPECT_EQ(nb::report_table({}, "class"), "Numbrook 3+4 progress report of class\n\nClass summary: 0 pupils in 0 groups\n");
}

TEST(Report, ClassSummaryCountsPupilsAtEachLevelAndTheClassAnswers) {
    nb::Records a = fresh_records(), b = fresh_records();
    a[0].first_name.assign("Ann");
    a[2].first_name.assign("Cy");
    b[1].first_name.assign("Dan");
    // The first group holds two pupils and the second one, so the summary adds across files.
    set_tally(a[0], 2, 2, 6, 8);     // Addition at 2
    set_tally(a[2], 2, 4, 1, 1);     // Addition at 4
    set_tally(b[1], 2, 2, 9, 9);     // Addition at 2
    set_tally(b[1], 4, 7, 5, 10);    // Estimating at its highest, 7
    set_tally(b[1], 13, 1, 4, 6);    // counted in the Estimating row
    set_tally(a[2], 1, 65535, 0, 0);  // Place Value shows its highest, 3
    // A record with only a last name is not a pupil, which is why the summary counts 3 and not 4.
    b[2].last_name.assign("Nobody");  // no first name: no pupil
    nb::ClassRecords records = one_group(a);
    records.files.push_back({"3B", "class/3B/NBRECORD.DAT", "", b});
    const nb::ClassSummary summary = nb::class_summary(records);
    EXPECT_EQ(summary.pupils, 3);
    EXPECT_EQ(summary.groups, 2);
    // Seven level columns, as many as the summary table below prints.
    EXPECT_EQ(summary.levels_shown, 7u);
    ASSERT_EQ(summary.rows.size(), 12u);
    // Index 0 is level 1: two pupils at level 2 and one at level 4; the class totals are 6 + 1 + 9
    // = 16 right and 8 + 1 + 9 = 18 answered.
    EXPECT_EQ(summary.rows[2].pupils_at_level, (std::vector<int>{0, 2, 0, 1}));
    EXPECT_EQ(summary.rows[2].right, 16u);
    EXPECT_EQ(summary.rows[2].answered, 18u);
    // The second group's pupil counts once, at level 7 from category 4, though category 13 stands
    // at level 1; the answers still add both tallies: 5 + 4 = 9 right, 10 + 6 = 16 answered.
    EXPECT_EQ(summary.rows[4].pupils_at_level, (std::vector<int>{2, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(summary.rows[4].right, 9u);
    EXPECT_EQ(summary.rows[4].answered, 16u);
    // The level of 65535 counts at the row's highest, 3, so it lands at index 2.
    EXPECT_EQ(summary.rows[1].pupils_at_level, (std::vector<int>{2, 0, 1}));

    const std::string table = nb::report_table(records, "class");
    const std::string tail = table.substr(table.find("Class summary"));
    // 16 of 18 is 88.9% and prints 88%; a row's blank columns past its own levels keep the Right
    // column lined up, and Place Value shows none yet because nobody in the class answered it.
    EXPECT_EQ(tail.substr(0, tail.find("  Subtraction")),
              "Class summary: 3 pupils in 2 groups\n"
              "                    Pupils at level\n"
              "  Category             1   2   3   4   5   6   7   Right  Answered  Percent\n"
              "  Counting             3   0   0   0   0   0   0  none yet\n"
              "  Place Value          2   0   1                  none yet\n"
              "  Addition             0   2   0   1                  16        18      88%\n");
}

TEST(Report, APupilNeedsALookBelow74PercentOverEightOrMore) {
    const struct {
        uint32_t right, answered;
        bool look;
    } rows[] = {
        {5, 8, true}, {0, 7, false}, {6, 8, false}, {73, 100, true}, {74, 100, false}, {20, 27, false}, {0, 0, false},
    };
    // The row is category, level, right, answered; by the table, 5 of 8 (62.5%) and 73 of 100 need
    // a look, while 0 of 7 has too few answers, and 6 of 8 (75%), 74 of 100 and 20 of 27 (74.07%)
    // do not.
    for (const auto& r : rows)
        EXPECT_EQ(nb::needs_a_look({"Addition", 1, r.right, r.answered}), r.look) << r.right << " of " << r.answered;
}

TEST(Report, CsvRowsForASpreadsheet) {
    nb::Records records = class_records();
    // A comma and quotes in a field force CSV quoting, with each inner quote doubled.
    records[1].first_name.assign("Li, \"Jo\"");
    // A field starting with = gets a leading apostrophe so a spreadsheet reads it as text; the @
    // group below does too.
    records[1].last_name.assign("=HYPERLINK(1)");
    records[1].beginner_step = 8;
    nb::ClassRecords group = one_group(records);
    group.files[0].group = "@3A";
    const std::string csv = nb::report_csv(group);
    // One header line plus twelve lines for each of the two named pupils; each line ends in \r\n,
    // so counting \n counts lines, and rows with nothing answered leave the percent empty.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 * 12);
    EXPECT_EQ(csv.substr(0, csv.find("Addition")),
              "group,first_name,last_name,file_saved,beginners_mode,category,level,right,answered,percent\r\n"
              "'@3A,Ann,Lee,2026-12-13T10:42:07,step 3,Counting,1,0,0,\r\n"
              "'@3A,Ann,Lee,2026-12-13T10:42:07,step 3,Place Value,3,65535,65535,100\r\n"
              "'@3A,Ann,Lee,2026-12-13T10:42:07,step 3,");
    EXPECT_NE(csv.find(",step 3,Estimating,2,65545,65555,99\r\n"), std::string::npos);
    // Quoted where it must be, and never read as a formula.
    EXPECT_NE(csv.find("'@3A,\"Li, \"\"Jo\"\"\",'=HYPERLINK(1),2026-12-13T10:42:07,finished,\"Big Numbers +,-\",1,0,0,\r\n"),
              std::string::npos);
}

void write_records(const fs::path& file, const nb::Records& records) {
    // Creates the group folders first, so the nested paths in the tests below need no setup of
    // their own.
    fs::create_directories(file.parent_path());
    const auto bytes = platform::to_file_form(nb::encode_records(records));
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before any reader opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each layout of a class folder: the files found, in the report's order,
// with their groups, and how many problems are told.
TEST(ClassRecords, FindsEveryRecordsFileOnceWithItsGroup) {
    // Enter::yes lets the relative paths below resolve inside the temporary folder.
    TempFolder folder{"numbrook-class", TempFolder::Enter::yes};
    const nb::Records records = fresh_records();
    write_records("class/3B/NBRECORD.DAT", records);
    write_records("class/3A/NBRECORD.DAT", records);
    write_records("class/term 2/4A/NBRECORD.DAT", records);
    write_records("class/NBRECORD.DAT", records);
    write_records("outside/4B/NBRECORD.DAT", records);
    // A backup name and a lower-case name are not the records file name, so neither is read as
    // records.
    std::ofstream("class/3A/NBRECORD.DAT.backup-20261213-101010") << "not read";
    std::ofstream("class/3A/nbrecord.dat") << "not read";
    fs::create_directories("class/3A/notes");
    // A link back to the parent makes a loop that reading must not follow twice.
    fs::create_directory_symlink("..", "class/3A/loop");
    // A link from the class folder to another folder: its group is named by the link path,
    // linked/4B.
    fs::create_directory_symlink("../outside", "class/linked");
    fs::create_directories("damaged/3C");
    write_records("damaged/3D/NBRECORD.DAT", records);
    // Text under the records file name: one problem, while the good file beside it is still read.
    std::ofstream("damaged/3C/NBRECORD.DAT") << "my shopping list";
    fs::create_directories("empty/nothing");
    // The browser's downloads, each named after its group.
    write_records("downloads/NBRECORD-3A Table 1.DAT", records);
    // Downloads take their group from the name after NBRECORD-; an empty group or an extra suffix
    // keeps a file out.
    write_records("downloads/NBRECORD-3B.DAT", records);
    write_records("downloads/older/NBRECORD-4C.DAT", records);
    std::ofstream("downloads/NBRECORD-.DAT") << "not read";
    std::ofstream("downloads/NBRECORD-3B.DAT.txt") << "not read";

    using Found = std::vector<std::pair<std::string, std::string>>;
    // Each layout gives the paths passed, the group and path of each file in the expected order,
    // and the problem count; the expected order is sorted and not the argument order, a file
    // directly in a given folder takes that folder's name, and a missing path or a folder with no
    // records file is a problem.
    const struct {
        std::vector<std::string> paths;
        Found found;
        size_t problems;
    } layouts[] = {
        {{"class/3A/NBRECORD.DAT"}, {{"3A", "class/3A/NBRECORD.DAT"}}, 0},
        {{"class/3A"}, {{"3A", "class/3A/NBRECORD.DAT"}}, 0},
        {{"class"},
         {{"3A", "class/3A/NBRECORD.DAT"},
          {"3B", "class/3B/NBRECORD.DAT"},
          {"class", "class/NBRECORD.DAT"},
          {"linked/4B", "class/linked/4B/NBRECORD.DAT"},
          {"term 2/4A", "class/term 2/4A/NBRECORD.DAT"}},
         0},
        // A folder or file reached again, by a link or another path, counts once.
        {{"class/3B", "class/3B/NBRECORD.DAT", "class/3B/", "outside", "class/linked"},
         {{"3B", "class/3B/NBRECORD.DAT"}, {"4B", "outside/4B/NBRECORD.DAT"}},
         0},
        {{"damaged"}, {{"3D", "damaged/3D/NBRECORD.DAT"}}, 1},
        {{"empty", "missing", "class/3A/nbrecord.dat"}, {}, 3},
        {{"downloads"},
         {{"3A Table 1", "downloads/NBRECORD-3A Table 1.DAT"},
          {"3B", "downloads/NBRECORD-3B.DAT"},
          {"4C", "downloads/older/NBRECORD-4C.DAT"}},
         0},
        {{"downloads/NBRECORD-3B.DAT", "downloads/NBRECORD-3A Table 1.DAT"},
         {{"3A Table 1", "downloads/NBRECORD-3A Table 1.DAT"}, {"3B", "downloads/NBRECORD-3B.DAT"}},
         0},
    };
    for (const auto& layout : layouts) {
        const nb::ClassRecords read = nb::read_class(layout.paths);
        Found found;
        // Paths are normalised so a file reached as class/3B/ compares equal to the others.
        for (const nb::GroupFile& file : read.files) found.emplace_back(file.group, fs::path(file.path).lexically_normal());
        EXPECT_EQ(found, layout.found) << layout.paths[0];
        EXPECT_EQ(read.problems.size(), layout.problems) << layout.paths[0];
    }
    // Problems follow the order of the paths given, the damaged file's before the empty folder's.
    const auto problems = nb::read_class({"damaged", "empty"}).problems;
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "damaged/3C/NBRECORD.DAT is not a Numbrook records file: it does not hold three whole "
                           "records of 508 bytes");
    EXPECT_EQ(problems[1], "no records file (NBRECORD.DAT) in empty");
}

// An environment variable set for a test, and put back as it was after it.
class ScopedVariable {
public:
    // Keeps the old value before overwriting it; an unset variable leaves kept_ empty, so the
    // destructor unsets it again.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* was = std::getenv(name);
        if (was) kept_ = was;
        set(value);
    }
    ~ScopedVariable() { set(kept_ ? kept_->c_str() : nullptr); }
    // Copying is deleted so only one object puts the variable back.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    void set(const char* value) const {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
        // tzset after each change so local-time conversions in the code under test see the new TZ
        // at once.
        tzset();
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> kept_;
};

// Headings show the home folder as ~, as a person types it.
TEST(ClassRecords, PathsAreShownWithTheHomeFolderAsTilde) {
    // HOME is set only for this test, so the rows below do not depend on the machine.
    const ScopedVariable home("HOME", "/home/teacher");
    const struct {
        const char* path;
        const char* shown;
    } rows[] = {
        {"/home/teacher/.local/share/numbrook/3A/NBRECORD.DAT", "~/.local/share/numbrook/3A/NBRECORD.DAT"},
        {"/home/teacher", "~"},
        {"/home/teachers/NBRECORD.DAT", "/home/teachers/NBRECORD.DAT"},
        {"class/3A/NBRECORD.DAT", "class/3A/NBRECORD.DAT"},
    };
    // The home folder becomes ~ only as a whole path component: /home/teachers keeps its full
    // path.
    for (const auto& r : rows) EXPECT_EQ(nb::shown_path(r.path), r.shown) << r.path;
}

TEST(ClassRecords, TheTimeIsTheFilesSavedTimeInLocalIso8601) {
    TempFolder folder{"numbrook-class", TempFolder::Enter::yes};
    write_records("3A/NBRECORD.DAT", fresh_records());
    const auto written = std::chrono::sys_days{std::chrono::year{2026} / 12 / 13} + std::chrono::hours{10} +
                         std::chrono::minutes{42} + std::chrono::seconds{7};
    // The file's time is set to a fixed UTC instant, so only the time zone changes what is shown.
    fs::last_write_time("3A/NBRECORD.DAT", std::chrono::file_clock::from_sys(written));
    const ScopedVariable zone("TZ", "UTC0");
    // at(0) throws if no file was found, failing the test instead of reading past the end.
    EXPECT_EQ(nb::read_class({"3A"}).files.at(0).saved, "2026-12-13T10:42:07");
    zone.set("CET-1");
    // CET-1 is one hour east of UTC in POSIX TZ form, so the same instant reads an hour later.
    EXPECT_EQ(nb::read_class({"3A"}).files.at(0).saved, "2026-12-13T11:42:07");
}

std::vector<uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty vector, which then fails the comparisons.
    return {std::istreambuf_iterator<char>(in), {}};
}

class ReportCommand : public ::testing::Test {
protected:
    // Writes the records with a third pupil into the folder and keeps their bytes, so each command
    // test can check the records file is unchanged afterwards.
    void SetUp() override {
        nb::Records records = class_records();
        records[2].first_name.assign("Zoe");
        original = platform::to_file_form(nb::encode_records(records));
        std::ofstream(folder.path() / "NBRECORD.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
    }
    // Runs numbrook with the arguments in the folder: status, output, errors.
    std::tuple<int, std::string, std::string> run(std::vector<std::string> args) {
        // The program path goes first as argv[0], and the process runs in the test folder, so
        // relative arguments resolve there.
        args.insert(args.begin(), NUMBROOK_BINARY);
        Process p(args, folder.path());
        // Closing input means the program cannot wait on the keyboard; output and errors are read
        // before waiting for the exit status.
        p.close_input();
        std::string out = p.read_all(), err = p.error_output();
        return {p.wait(), out, err};
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        // Sorted, so the listing does not depend on directory order; the tests compare it to prove
        // no stray file was written.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The folder is not entered, so test code goes through folder.path() while the program runs
    // there.
    TempFolder folder{"numbrook-report"};
    std::vector<uint8_t> original;
};

TEST_F(ReportCommand, TheGraphIsAPictureOfTheScreenAndTheRecordsStayAsTheyWere) {
    // The name is given in lower case and still matches the first pupil.
    const auto [status, out, err] = run({"--report-graph", "ann", "ann.png"});
    ASSERT_EQ(status, 0) << err;
    const auto png = bytes_of(folder.path() / "ann.png");
    // 24 bytes reach past the signature, the first chunk's length and type, and the width and
    // height fields.
    ASSERT_GE(png.size(), 24u);
    // Reads a big-endian 32-bit value, as PNG stores numbers: bytes 12 to 15 name the IHDR chunk,
    // 16 and 20 start the width and height.
    const auto word = [&](size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 480);
    EXPECT_EQ(bytes_of(folder.path() / "NBRECORD.DAT"), original);
    EXPECT_EQ(files(), (std::vector<std::string>{"NBRECORD.DAT", "ann.png"}));

    // With no path, --report reads NBRECORD.DAT in the working folder.
    const auto [report_status, table, report_err] = run({"--report"});
    EXPECT_EQ(report_status, 0) << report_err;
    EXPECT_NE(table.find("Ann Lee, beginner's mode: step 3\n"), std::string::npos);
    EXPECT_EQ(bytes_of(folder.path() / "NBRECORD.DAT"), original);
}

TEST_F(ReportCommand, FailuresSayWhyAndWriteNothing) {
    // A short file, a subfolder with only a backup name, and the records file make up the folder
    // each row must leave as it is.
    std::ofstream(folder.path() / "short.dat") << "too short";
    fs::create_directory(folder.path() / "sub");
    std::ofstream(folder.path() / "sub" / "NBRECORD.DAT.backup-20261213-101010") << "not read";
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } rows[] = {
        {{"--records", "missing.dat", "--report"}, 3, "cannot read the records file missing.dat: "},
        {{"--records", "sub", "--report", "--csv"}, 3, "no records file (NBRECORD.DAT) in sub"},
        {{"--records", "short.dat", "--report"}, 3, "short.dat is not a Numbrook records file"},
        {{"--report-graph", "Bob", "bob.png"}, 4, "no pupil named Bob in NBRECORD.DAT (the pupils are Ann, Zoe)"},
        {{"--report-graph", "Ann", "nowhere/ann.png"}, 5, "cannot write nowhere/ann.png: "},
        {{"--report-graph", "Ann", "sub"}, 5, "cannot write sub: "},
        {{"--report-graph", "Ann", "./NBRECORD.DAT"}, 5, "cannot write ./NBRECORD.DAT: it is a records file"},
        {{"--report-html", "sub", "."}, 5, "cannot write sub: "},
        {{"--report", "short.dat", "NBRECORD.DAT"}, 3, "short.dat is not a Numbrook records file"},
        {{"--csv"}, 2, "--csv goes with --report"},
    };
    for (const auto& r : rows) {
        const auto [status, out, err] = run(r.args);
        EXPECT_EQ(status, r.status) << r.args[0] << " " << r.args[1];
        // Every error starts with the program name, checked by rfind at position 0.
        EXPECT_EQ(err.rfind("numbrook: ", 0), 0u) << err;
        EXPECT_NE(err.find(r.says), std::string::npos) << err;
        EXPECT_EQ(bytes_of(folder.path() / "NBRECORD.DAT"), original);
        // After every failure the folder holds exactly what SetUp and this test put there.
        EXPECT_EQ(files(), (std::vector<std::string>{"NBRECORD.DAT", "short.dat", "sub"}));
    }
}

// A picture that libpng reads whole: its width and height.
std::pair<uint32_t, uint32_t> png_size(const std::string& bytes) {
    // The simplified libpng reader needs a zeroed png_image with its version set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {0, 0};
    // RGB with PNG_IMAGE_SIZE sizes the buffer for the whole picture, and finishing the read
    // decodes every row, so a cut-off picture returns {0, 0}.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {0, 0};
    return {image.width, image.height};
}

// Decodes standard base64 by adding six bits per digit and taking a byte whenever eight or more
// are waiting; it stops at the first =.
std::string base64_decoded(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = bits << 6 | static_cast<uint32_t>(digits.find(c));
        // For TWFueQ==, the four digits TWFu give Man; then e (30) and Q (16) make 30 << 6 | 16 =
        // 1936 with 12 bits waiting, and 1936 >> 4 = 121 is y, leaving 4 bits unused.
        if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8) & 0xFF);
    }
    return bytes;
}

TEST(ClassPage, Base64AsDataAddressesHoldIt) {
    // Lengths 0 to 4 cover no padding, one and two = signs, and the last string checks a zero byte
    // and bytes above 127.
    for (const std::string& bytes : std::vector<std::string>{"", "M", "Ma", "Man", "Many", std::string("\0\xFF\x80\x7F", 4)})
        EXPECT_EQ(base64_decoded(nb::base64(bytes)), bytes);
    EXPECT_EQ(nb::base64("Many"), "TWFueQ==");
}

// A class of nine pupils in three groups, one file damaged, as a teacher
// keeps it with the launcher's groups.
class ClassReport : public ReportCommand {
protected:
    void SetUp() override {
        // Markup characters and an apostrophe in names and in the group 4 & <C> check the escaping
        // of the page.
        const char* names[3][3][2] = {{{"Ann", "Lee"}, {"Ben", "Ong"}, {"Cy", "Park"}},
                                      {{"Dana", "Moss"}, {"Ben", "Ruiz"}, {"<b>Fay", "\"Stone\" & Co"}},
                                      {{"Gus", "Tan"}, {"Hana", "Ito"}, {"Ivo", "O'Kral"}}};
        const char* groups[3] = {"3A", "3B", "4 & <C>"};
        for (int g = 0; g < 3; ++g) {
            nb::Records records = fresh_records();
            for (int p = 0; p < 3; ++p) {
                records[p].first_name.assign(names[g][p][0]);
                records[p].last_name.assign(names[g][p][1]);
                // Right is g + p of 8, at most 4 of 8 (50%), so all nine need a look; the class
                // total is 18 right of 72 answered.
                set_tally(records[p], 3, 2, static_cast<uint16_t>(g + p), 8);  // Subtraction: all below 74%
            }
            // 412 answered is more than a graph row draws, which the page's caption must say for
            // this pupil only.
            if (g == 2) set_tally(records[0], 0, 1, 396, 412);  // Gus counted more than a graph row holds
            write_records(folder.path() / "class" / groups[g] / "NBRECORD.DAT", records);
        }
        fs::create_directories(folder.path() / "class" / "3D");
        // A damaged group makes every command on the whole class end with status 3.
        std::ofstream(folder.path() / "class" / "3D" / "NBRECORD.DAT") << "my shopping list";
    }
};

TEST_F(ClassReport, OneTableAndOneCsvForTheWholeClass) {
    const auto [status, table, err] = run({"--report", "class"});
    // Status 3 comes with the table of the good groups still printed.
    EXPECT_EQ(status, 3) << "a damaged file among good ones";
    EXPECT_EQ(err, "numbrook: class/3D/NBRECORD.DAT is not a Numbrook records file: it does not hold three whole "
                   "records of 508 bytes\n");
    for (const char* group : {"\nGroup 3A (class/3A/NBRECORD.DAT, file saved ", "\nGroup 3B (class/3B/NBRECORD.DAT",
                              "\nGroup 4 & <C> (class/4 & <C>/NBRECORD.DAT"})
        EXPECT_NE(table.find(group), std::string::npos) << group;
    // The second group's first pupil stands under the 3B heading.
    EXPECT_LT(table.find("Group 3B"), table.find("Dana Moss, beginner's mode: step 1"));
    EXPECT_NE(table.find("Class summary: 9 pupils in 3 groups\n"), std::string::npos);
    // All nine pupils at level 2 in Subtraction, 18 of 72 answered right, which is 25%.
    EXPECT_NE(table.find("  Subtraction          0   9   0   0      18        72      25%\n"), std::string::npos) << table;

    // The damaged folder is not among these paths, so the command succeeds; 1 + 6 × 12 lines for
    // two groups of three.
    const auto [csv_status, csv, csv_err] = run({"--report", "--csv", "--records", "class/3A/NBRECORD.DAT", "class/4 & <C>"});
    EXPECT_EQ(csv_status, 0) << csv_err;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 6 * 12);
    EXPECT_EQ(csv.find("group,first_name,last_name,file_saved,beginners_mode,category,level,right,answered,percent\r\n"
                       "3A,Ann,Lee,20"),
              0u);
    // 4 & <C> needs no CSV quoting, having no comma or quote.
    EXPECT_NE(csv.find("\r\n4 & <C>,Ivo,O'Kral,20"), std::string::npos);
}

TEST_F(ClassReport, TheClassPageHoldsEveryPupilAndNothingFromElsewhere) {
    const auto [status, out, err] = run({"--report-html", "class.html", "class"});
    // Status 3 from the damaged group, but the page is still written.
    EXPECT_EQ(status, 3) << err;
    std::ifstream in(folder.path() / "class.html");
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    // None of these may appear, so the page loads nothing from outside itself.
    for (const char* banned : {"<script", "<link", "url(", "@import", "http:", "https:", "<iframe", "<object"})
        EXPECT_EQ(page.find(banned), std::string::npos) << banned;
    // Names and groups from the files are text, never markup, wherever they stand.
    for (const char* raw : {"<b>Fay", "O'Kral", "4 & <C>"}) EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    EXPECT_NE(page.find("&lt;b&gt;Fay &quot;Stone&quot; &amp; Co"), std::string::npos);
    EXPECT_NE(page.find("Ivo O&#39;Kral"), std::string::npos);
    EXPECT_NE(page.find("4 &amp; &lt;C&gt;"), std::string::npos);
    // Every id once, and every link inside the page to an id that is there.
    std::map<std::string, int> ids;
    // The space before id keeps the pattern from matching inside longer attribute names.
    const std::regex id_attribute(R"re( id="([^"]*)")re"), link(R"re(href="([^"]*)")re");
    for (auto m = std::sregex_iterator(page.begin(), page.end(), id_attribute); m != std::sregex_iterator(); ++m)
        ++ids[(*m)[1].str()];
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << "id " << id;
    size_t links = 0;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), link); m != std::sregex_iterator(); ++m, ++links) {
        const std::string target = (*m)[1].str();
        // Every link must point inside the page, to an id it holds.
        ASSERT_TRUE(target.starts_with("#")) << target;
        EXPECT_TRUE(ids.contains(target.substr(1))) << target;
    }
    EXPECT_GE(links, 9u + 9u) << "each pupil linked from the list of who needs a look and from the class table";
    // First the pupils who need a look: all nine, for Subtraction.
    const std::string look = page.substr(page.find("<section id=\"look\">"), page.find("<section id=\"class\">") -
                                                                                 page.find("<section id=\"look\">"));
    for (const char* name : {"Ann Lee", "Ben Ong", "Cy Park", "Dana Moss", "Ben Ruiz", "Gus Tan", "Hana Ito", "Ivo O&#39;Kral"})
        EXPECT_NE(look.find(std::string(name) + "</a>"), std::string::npos) << name;
    // A pupil with 2 of 8 right in Subtraction is listed at 25%.
    EXPECT_NE(look.find("Subtraction at level 2, 25% of 8 right"), std::string::npos);
    // One picture for each pupil, each a whole PNG of the graph.
    std::vector<std::string> pictures;
    const std::string source = "src=\"";
    // Searching again from one past each match finds each src in turn.
    for (size_t at = page.find(source); at != std::string::npos; at = page.find(source, at + 1)) {
        const size_t start = at + source.size(), end = page.find('"', start);
        const std::string address = page.substr(start, end - start);
        ASSERT_EQ(address.rfind("data:image/png;base64,", 0), 0u) << address.substr(0, 40);
        // The 22 characters skipped are the data:image/png;base64, prefix.
        pictures.push_back(base64_decoded(address.substr(22)));
    }
    // Nine pictures, one per named pupil; the damaged group adds none.
    ASSERT_EQ(pictures.size(), 9u);
    for (const std::string& picture : pictures) EXPECT_EQ(png_size(picture), (std::pair<uint32_t, uint32_t>{640, 480}));
    // Only Gus's graph has a row drawn shorter than the table's count, and
    // his caption says so; on paper every graph is drawn light.
    const std::string cut = ". Rows of more than 150 problems are drawn as 150, at the same percentage</figcaption>";
    ASSERT_NE(page.find(cut), std::string::npos);
    // find equal to rfind means the note appears exactly once.
    EXPECT_EQ(page.find(cut), page.rfind(cut));
    EXPECT_LT(page.rfind("<figcaption>Gus Tan", page.find(cut)), page.find(cut));
    // The nearest caption start for that pupil before the note lies after the previous figure's
    // end, so the note is in that pupil's own figure.
    EXPECT_GT(page.rfind("<figcaption>Gus Tan", page.find(cut)), page.rfind("</figure>", page.find(cut)) + 1);
    // The print style that lightens every graph.
    EXPECT_NE(page.find("filter: invert(1) hue-rotate(180deg)"), std::string::npos);
    // The same picture as the graph command draws.
    ASSERT_EQ(std::get<0>(run({"--report-graph", "Cy", "cy.png", "class"})), 3);
    const auto cy = bytes_of(folder.path() / "cy.png");
    // Pictures are in page order, so index 2 is the third pupil of the first group, drawn here by
    // the graph command.
    EXPECT_EQ(std::string(cy.begin(), cy.end()), pictures[2]);
}

TEST_F(ClassReport, APupilIsNamedBySeveralOnlyWithTheWholeName) {
    const auto [status, out, err] = run({"--report-graph", "ben", "ben.png", "class"});
    // A first name shared by two pupils is refused with status 4, naming each with its group, and
    // no picture is written.
    EXPECT_EQ(status, 4);
    EXPECT_NE(err.find("more than one pupil is named ben: Ben Ong (3A), Ben Ruiz (3B); give the first and last "
                       "name"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(folder.path() / "ben.png"));
    // The whole name matches without regard to case within the one group folder.
    EXPECT_EQ(std::get<0>(run({"--report-graph", "BEN RUIZ", "ben.png", "class/3B"})), 0);
    EXPECT_TRUE(fs::exists(folder.path() / "ben.png"));
}

}  // namespace
