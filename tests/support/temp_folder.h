// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder for one test, removed afterwards (made writable first, as
// some tests take the write permission away), and the test's working
// directory while it lives when asked.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder {
public:
    enum class Enter { no, yes };

    // The name ends with the process id, so parallel test processes do not collide; two folders
    // with the same name in one process share the path, and the second one wipes the first.
    explicit TempFolder(const std::string& name, Enter enter = Enter::no)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // Clears anything left under the same name and pid before the folder is made.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        if (enter == Enter::yes) {
            // previous_ stays empty unless the folder was entered, and the destructor restores the
            // working directory only when it is set.
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~TempFolder() {
        if (!previous_.empty()) std::filesystem::current_path(previous_);
        std::error_code ignored;
        // owner_all lets a folder made read-only by a test be emptied; the error_code forms keep
        // the destructor from throwing, for example when the folder is already gone.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A missing or unreadable file gives an empty vector.
inline std::vector<uint8_t> file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // Creates the file or truncates an existing one before writing.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
