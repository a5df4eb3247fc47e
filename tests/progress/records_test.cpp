// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Each test clears the shared three-record image and runs inside a fresh temporary folder that it
// enters, so the records file name resolves there; TearDown releases any file still held open.
class RecordsFile : public ::testing::Test {
protected:
    void SetUp() override { nb::records_image = {}; }
    void TearDown() override { platform::release_held_file(); }
    static bool loaded() { return nb::load_records().result == nb::LoadResult::loaded; }
    static Bytes file() { return testing_support::file_bytes(nb::records_file_name); }
    static void write_file(const Bytes& bytes) { testing_support::write_bytes(nb::records_file_name, bytes); }
    testing_support::TempFolder folder{"numbrook-records", testing_support::TempFolder::Enter::yes};
    fs::path dir = folder.path();
};

// Each record takes 508 bytes, 3 × 508 = 1524: names at 0 and 18, twelve 12-byte names from 36,
// twelve 20-byte phrases from 180, fourteen 6-byte tallies from 420, and words at 504 and 506.
// Words are stored low byte first, so 0x0201 appears as 1, 2.
TEST_F(RecordsFile, FieldsStandAtTheirOffsets) {
    auto& r = nb::records_image[1];
    r.first_name.assign("Ada");
    r.last_name.assign("Byron");
    r.record_problem_names[11].assign("Peter");
    r.record_praise_words[0].assign("Yes! Yes!");
    r.tallies[13] = {0x0201, 0x0403, 0x0605};
    r.beginner_step = 7;
    r.reserved = 100;
    const Bytes b = nb::encode_records(nb::records_image);
    ASSERT_EQ(b.size(), 1524u);
    const size_t at = 508;
    EXPECT_EQ(std::string(b.begin() + at, b.begin() + at + 4), std::string("Ada\0", 4));
    EXPECT_EQ(b[at + 18], 'B');
    EXPECT_EQ(b[at + 36 + 11 * 12], 'P');
    EXPECT_EQ(b[at + 180], 'Y');
    EXPECT_EQ((Bytes(b.begin() + at + 420 + 6 * 13, b.begin() + at + 504)), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b[at + 504], 7);
    EXPECT_EQ(b[at + 506], 100);
}

// Each row puts awkward bytes into the image, writes it, and reads it back.
TEST_F(RecordsFile, TheCodecGivesEveryImageBack) {
    // Each row gives the size its file must have. Each 0x0A byte in the image adds one byte to the
    // file, while 0x0D and 0x1A alone add none.
    const struct {
        const char* what;
        void (*fill)();
        size_t file_size;
    } rows[] = {
        {"a level of 10 is the byte 0x0A", [] { nb::records_image[0].tallies[2].level = 10; }, 1525},
        {"0x0D and 0x1A bytes", [] {
             nb::records_image[0].tallies[0].attempted = 13;
             nb::records_image[0].tallies[0].correct = 26;
             nb::records_image[2].first_name.assign("Zed");
         }, 1524},
        {"the words 13 and 10 packed together", [] { nb::records_image[1].tallies[4].level = 0x0A0D; }, 1525},
        {"every field as full of 0x0A as a records file can be", [] {
             for (auto& r : nb::records_image) {
                 const std::string tens(19, '\n');
                 r.first_name.assign(tens);
                 r.last_name.assign(tens);
                 for (auto& name : r.record_problem_names) name.assign(tens);
                 for (auto& phrase : r.record_praise_words) phrase.assign(tens);
                 r.tallies.fill({0x0A0A, 0x0A0A, 0x0A0A});
                 r.beginner_step = r.reserved = 0x0A0A;
             }
         }, 1524 + 1524 - 3 * (2 + 24)},  // all but the NUL ending each of 26 fields a record
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        nb::records_image = {};
        r.fill();
        // A copy is kept so the reloaded image can be compared by its encoded bytes, which covers
        // every field at once.
        const auto written = nb::records_image;
        ASSERT_TRUE(nb::save_records());
        EXPECT_EQ(file().size(), r.file_size);
        nb::records_image = {};
        ASSERT_TRUE(loaded());
        EXPECT_EQ(nb::encode_records(nb::records_image), nb::encode_records(written));
    }
    // from_file_form is given a limit one byte past the image, so a file that decodes to more than
    // an image is caught rather than cut.
    EXPECT_TRUE(nb::is_records_image(platform::from_file_form(file(), nb::image_bytes + 1)))
        << "the longest file a records image makes is a records file";
    // One byte more, and it is not one; the image still reads the same.
    const auto written = nb::records_image;
    // A file with one 0x0A byte more still loads to the same image, but it is no longer recognised
    // as a records image.
    Bytes longer = file();
    longer.push_back(0x0A);
    write_file(longer);
    nb::records_image = {};
    ASSERT_TRUE(loaded());
    EXPECT_EQ(nb::encode_records(nb::records_image), nb::encode_records(written));
    EXPECT_FALSE(nb::is_records_image(platform::from_file_form(longer, nb::image_bytes + 1)));

    // The pair 0x0D 0x0A of the third row stands as 0x0D 0x0D 0x0A in the file.
    nb::records_image = {};
    nb::records_image[1].tallies[4].level = 0x0A0D;
    ASSERT_TRUE(nb::save_records());
    const Bytes f = file();
    // Record 1's tally 4 starts at 508 + 420 + 24 = 952.
    const size_t at = 508 + 420 + 6 * 4;
    EXPECT_EQ((Bytes(f.begin() + at, f.begin() + at + 3)), (Bytes{0x0D, 0x0D, 0x0A}));
}

TEST_F(RecordsFile, ShortAndLongFiles) {
    nb::records_image[0].tallies[0].level = 9;
    // A 600-byte file fills record 0 and the first 92 bytes of record 1: 36 + 4 × 12 = 84, leaving
    // 8 bytes for its fifth problem name. Record 2 stays zero.
    write_file(Bytes(600, 0x41));
    ASSERT_TRUE(loaded());
    // The file ends 92 bytes into record 1, in its fifth word-problem name.
    EXPECT_EQ(nb::records_image[1].record_problem_names[4].text(), std::string(8, 'A'));
    EXPECT_EQ(nb::records_image[1].record_problem_names[5].text(), "");
    EXPECT_EQ(nb::records_image[2].tallies[0].level, 0);

    // Record 2's reserved word ends at byte 1523, so 5 becomes its high byte; the byte at 1524
    // lies beyond the image and is ignored.
    Bytes long_file(2000, 0);
    long_file[1523] = 5;
    long_file[1524] = 6;
    write_file(long_file);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(nb::records_image[2].reserved, 5 << 8);
}

TEST_F(RecordsFile, ANameWithoutItsEndReadsShortOfTheField) {
    // Without a NUL, a field's text stops one byte short of its size (17 of 18 for a name, 19 of
    // 20 for a phrase), yet the encoded image keeps every byte.
    write_file(Bytes(1524, 'x'));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(nb::records_image[0].first_name.text(), std::string(17, 'x'));
    EXPECT_EQ(nb::records_image[2].record_praise_words[11].text(), std::string(19, 'x'));
    EXPECT_EQ(nb::encode_records(nb::records_image), Bytes(1524, 'x')) << "the image keeps the file's bytes";
}

// The fixture's folder starts empty, so there is no file to open.
TEST_F(RecordsFile, AMissingFileCannotBeOpened) { EXPECT_FALSE(loaded()); }

TEST_F(RecordsFile, AFailedWriteLeavesTheOldFileWhole) {
    write_file(Bytes(1524, 3));
    nb::records_image[0].first_name.assign("New");
    // The save runs unprivileged in the folder made read-only, and the lambda's result comes back
    // as the status: 1 for saved, 0 for failed.
    const int status = testing_support::run_unprivileged_in_read_only(dir.c_str(), [] {
        return nb::save_records() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the write is reported as failed";
    EXPECT_EQ(file(), Bytes(1524, 3));
}

TEST_F(RecordsFile, ANewFileHoldsThreeResetRecordsAndNeverReplacesOne) {
    // A new file holds three reset records; a file already present, whatever its contents, is left
    // byte for byte as it was.
    ASSERT_EQ(nb::create_records_file(), nb::NewRecords::created);
    ASSERT_TRUE(loaded());
    for (const auto& r : nb::records_image) {
        EXPECT_TRUE(r.first_name.empty());
        EXPECT_EQ(r.record_problem_names[0].text(), "Susan");
        EXPECT_EQ(r.record_praise_words[11].text(), "Cool !");
        for (const auto& t : r.tallies) EXPECT_EQ((std::array{t.level, t.correct, t.attempted}), (std::array<uint16_t, 3>{1, 0, 0}));
        EXPECT_EQ(r.beginner_step, 1);
        EXPECT_EQ(r.reserved, 100);
    }
    write_file(Bytes{1, 2, 3});
    EXPECT_EQ(nb::create_records_file(), nb::NewRecords::already_there);
    EXPECT_EQ(file(), (Bytes{1, 2, 3}));
}

TEST_F(RecordsFile, ResetRecordTakesTheWorkingLists) {
    // The working lists are shared globals, so they are filled here and restored from the defaults
    // at the end for the tests that follow.
    for (int i = 0; i < nb::list_length; ++i) {
        nb::problem_names[i] = "Name" + std::to_string(i);
        nb::praise_words[i] = "Phrase" + std::to_string(i);
    }
    nb::praise_words[11] = "A phrase longer than nineteen";
    // reset_record copies the working lists into the record; a phrase longer than its field is cut
    // to 19 characters.
    nb::reset_record(nb::records_image[1]);
    for (int i = 0; i < nb::list_length; ++i) {
        EXPECT_EQ(nb::records_image[1].record_problem_names[i].text(), "Name" + std::to_string(i));
        if (i < 11) {
            EXPECT_EQ(nb::records_image[1].record_praise_words[i].text(), "Phrase" + std::to_string(i));
        }
    }
    EXPECT_EQ(nb::records_image[1].record_praise_words[11].text(), "A phrase longer tha");
    // copy_lists_of copies in the other direction, from a record to the working lists, so a zeroed
    // record empties them.
    nb::copy_lists_of(nb::records_image[2]);
    EXPECT_EQ(nb::problem_names[0], "") << "a zero record has empty lists";
    std::copy(nb::default_problem_names.begin(), nb::default_problem_names.end(), nb::problem_names.begin());
    std::copy(nb::default_praise_words.begin(), nb::default_praise_words.end(), nb::praise_words.begin());
}

}  // namespace
