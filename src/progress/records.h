// SPDX-License-Identifier: GPL-3.0-or-later
// The records file NBRECORD.DAT and the pupil record: three 508-byte
// records read whole at start-up and written whole after every round, every
// change of the pupils and their lists, and when a pupil leaves.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

inline constexpr const char* records_file_name = "NBRECORD.DAT";
// The records file the program reads and writes: NBRECORD.DAT in the
// working directory unless the command line names another.
const std::string& records_path();
void set_records_path(std::string path);
inline constexpr int student_count = 3;
inline constexpr int category_count = 14;
inline constexpr int list_length = 12;
inline constexpr size_t record_bytes = 508;
inline constexpr size_t image_bytes = student_count * record_bytes;

// A NUL-terminated text in a fixed field of the file. Reading stops at the
// NUL or one byte short of the field, whatever the file holds.
template <size_t N>
struct TextField {
    std::array<char, N> bytes{};

    std::string text() const {
        size_t n = 0;
        while (n + 1 < N && bytes[n] != '\0') ++n;
        return std::string(bytes.data(), n);
    }
    // Stores at most N - 1 characters and clears the rest of the field.
    void assign(std::string_view s) {
        bytes.fill('\0');
        s.copy(bytes.data(), std::min(s.size(), N - 1));
    }
    bool empty() const { return bytes[0] == '\0'; }
    // Whether the field ends with a NUL, as every field the program writes does.
    bool ends_within() const { return std::find(bytes.begin(), bytes.end(), '\0') != bytes.end(); }
    // Gives a field without its NUL one in its last byte, which reading
    // leaves out anyway.
    void end_within() {
        if (!ends_within()) bytes.back() = '\0';
    }
};

struct category_tally {
    uint16_t level;
    uint16_t correct;
    uint16_t attempted;
};

struct student_record {
    TextField<18> first_name;
    TextField<18> last_name;
    std::array<TextField<12>, list_length> record_problem_names;
    std::array<TextField<20>, list_length> record_praise_words;
    std::array<category_tally, category_count> tallies;
    uint16_t beginner_step;
    uint16_t reserved;  // 100 in a reset record; read by nothing
};

using Records = std::array<student_record, student_count>;
inline Records records_image{};
inline int16_t current_student = 0;

// The working lists of the run, filled from record 0 at start-up.
extern std::array<std::string, list_length> problem_names;
extern std::array<std::string, list_length> praise_words;

// The lists a reset record receives when no others were loaded.
extern const std::array<std::string_view, list_length> default_problem_names;
extern const std::array<std::string_view, list_length> default_praise_words;

// The progress graph's label of each category.
extern const std::array<std::string_view, category_count> category_labels;

// Records as the 1524 bytes of the file (before line-end translation), and
// back; bytes the file does not supply read as zero.
std::vector<uint8_t> encode_records(const Records& records);
void decode_records(const std::vector<uint8_t>& bytes, Records& records);

// Whether bytes read from a file (each 0x0D 0x0A as 0x0A, at most
// image_bytes + 1 of them) are a whole records file: exactly image_bytes,
// with every name and word field ending in a NUL within its length.
// Anything else is still read, as the old program read it, but is kept
// aside before it is first written over.
bool is_records_image(const std::vector<uint8_t>& bytes);

// A records file read whole and checked by that rule; no records, and why,
// when it cannot be read or is not one. Nothing is locked or written.
struct RecordsFileRead {
    std::optional<Records> records;
    std::string error;
};
RecordsFileRead read_records_file(const std::string& path);

// Reads the file into the image and holds it, locked, for the run.
enum class LoadResult { loaded, cannot_open, in_use };
struct LoadOutcome {
    LoadResult result;
    std::string reason;  // why it could not be read
};
LoadOutcome load_records();
// Writes the image to the file; false when it could not be written. A
// failure a retry may mend asks through the critical-error hook.
bool save_records();
// The silent save of a lesson or a change of the pupils: writes the image
// only when it differs from what the file holds and never asks; a failure
// is one line on standard error, and the next save tries again.
// A save that takes a pupil out of the file is written only once the file
// as it was is kept as a backup; when that cannot be done, nothing is
// written and the outcome says why.
enum class SaveResult { done, failed, deletion_refused, deletion_refused_disk_full };
SaveResult save_records_quietly();

void reset_record(student_record& record);
void copy_lists_of(const student_record& record);

// Creates a records file of three reset records with the default lists;
// refuses, leaving it alone, when the file is already there.
enum class NewRecords { created, already_there, failed };
NewRecords create_records_file();

}  // namespace nb
