#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_access.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

TEST(LineEnds, TranslationBothWays) {
    const struct {
        Bytes image, file;
    } rows[] = {
        {{1, 0x0A, 2}, {1, 0x0D, 0x0A, 2}},
        {{0x0D, 0x0A}, {0x0D, 0x0D, 0x0A}},
        {{0x0D, 0x1A, 0x0D}, {0x0D, 0x1A, 0x0D}},
        {{0x0A, 0x0A}, {0x0D, 0x0A, 0x0D, 0x0A}},
        {{}, {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(platform::to_file_form(r.image), r.file);
        EXPECT_EQ(platform::from_file_form(r.file, 1000), r.image);
    }
    EXPECT_EQ(platform::from_file_form({1, 2, 3, 4}, 2), (Bytes{1, 2})) << "reading stops at the size asked for";
    EXPECT_EQ(platform::from_file_form({0x0D, 0x0A, 9}, 1), (Bytes{0x0A}));
}

class FileAccessTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"numbrook-files"};
    fs::path dir = folder.path();
    std::string file = (dir / "NBRECORD.DAT").string();
    static Bytes raw(const std::string& name) { return testing_support::file_bytes(name); }
};

TEST_F(FileAccessTest, WriteThenReadGivesTheBytesBack) {
    Bytes image(1524, 7);
    image[100] = 0x0A;
    image[200] = 0x1A;
    ASSERT_TRUE(platform::write_translated(file, image));
    EXPECT_EQ(raw(file).size(), 1525u);
    EXPECT_EQ(platform::read_translated(file, 1524), image);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary file is left behind";
}

TEST_F(FileAccessTest, ReadingAMissingFileFails) {
    EXPECT_FALSE(platform::read_translated((dir / "nothing").string(), 10).has_value());
}

TEST_F(FileAccessTest, ReplacingKeepsTheFilesPermissions) {
    ASSERT_TRUE(platform::write_translated(file, {1}));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::write_translated(file, {2}));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(raw(file), Bytes{2});
}

TEST_F(FileAccessTest, AFailureNobodyCanMendIsNotAskedAbout) {
    int asked = 0;
    platform::set_critical_error_hook([&](const platform::CriticalError&) {
        ++asked;
        return platform::ErrorAnswer::retry;
    });
    EXPECT_FALSE(platform::write_translated((dir / "missing-folder" / "NBRECORD.DAT").string(), {1}));
    EXPECT_EQ(asked, 0);
    platform::set_critical_error_hook(nullptr);
}

// In a read-only folder the hook is asked each time; the old file stays
// whole. Root may write anywhere, so the check runs as nobody then.
TEST_F(FileAccessTest, AReadOnlyFolderAsksTheHookAndKeepsTheOldFile) {
    ASSERT_TRUE(platform::write_translated(file, {1, 2, 3}));
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::all);
    const int status = testing_support::run_unprivileged_in_read_only(dir.c_str(), [&] {
        int asked = 0, error = 0;
        platform::set_critical_error_hook([&](const platform::CriticalError& e) {
            error = e.error_number;
            return ++asked < 3 ? platform::ErrorAnswer::retry : platform::ErrorAnswer::abort;
        });
        const bool written = platform::write_translated(file, {9, 9});
        return written ? 12 : asked != 3 ? 13 : error != EACCES ? 14 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(raw(file), (Bytes{1, 2, 3}));
}

}  // namespace
