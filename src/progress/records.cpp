// SPDX-License-Identifier: GPL-3.0-or-later
// The records file and the pupil record.
#include "progress/records.h"

#include <algorithm>

#include "platform/file_access.h"
#include "platform/program.h"

namespace nb {
namespace {

// The file's layout of one record: fields in order, words little-endian.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    template <size_t N>
    void text(const TextField<N>& f) {
        out_.insert(out_.end(), f.bytes.begin(), f.bytes.end());
    }
    void word(uint16_t w) {
        out_.push_back(static_cast<uint8_t>(w & 0xFF));
        out_.push_back(static_cast<uint8_t>(w >> 8));
    }

private:
    std::vector<uint8_t>& out_;
};

class Reader {
public:
    Reader(const std::vector<uint8_t>& in, size_t at) : in_(in), at_(at) {}
    template <size_t N>
    void text(TextField<N>& f) {
        for (char& c : f.bytes) c = static_cast<char>(byte());
    }
    void word(uint16_t& w) {
        const uint8_t low = byte();
        w = static_cast<uint16_t>(low | (byte() << 8));
    }

private:
    uint8_t byte() {
        const size_t i = at_++;
        return i < in_.size() ? in_[i] : 0;
    }
    const std::vector<uint8_t>& in_;
    size_t at_;
};

// Reader and Writer walk the fields in the file's order; const records
// only ever meet the Writer.
template <class Io, class Record>
void each_field(Io& io, Record& r) {
    io.text(r.first_name);
    io.text(r.last_name);
    for (auto& name : r.record_problem_names) io.text(name);
    for (auto& phrase : r.record_praise_words) io.text(phrase);
    for (auto& t : r.tallies) {
        io.word(t.level);
        io.word(t.correct);
        io.word(t.attempted);
    }
    io.word(r.beginner_step);
    io.word(r.reserved);
}

template <class Names, size_t N>
void copy_list(const Names& from, std::array<TextField<N>, list_length>& to) {
    for (int i = 0; i < list_length; ++i) to[i].assign(from[i]);
}

}  // namespace

const std::array<std::string_view, list_length> default_problem_names = {
    "Susan", "Brian", "James", "Jacob", "Taryn", "Maya", "John", "Nicky", "Sarah", "Kristy", "Jessa", "Peter",
};
const std::array<std::string_view, list_length> default_praise_words = {
    "Yes! Yes!", "Zowie Bingo!", "Excellent !", "Very Good !",   "You got it!", "That's it!",
    "All right!", "Good for you!", "Yes!",      "That's right!", "Terrific!",   "Cool !",
};

std::array<std::string, list_length> problem_names = [] {
    std::array<std::string, list_length> names;
    std::copy(default_problem_names.begin(), default_problem_names.end(), names.begin());
    return names;
}();
std::array<std::string, list_length> praise_words = [] {
    std::array<std::string, list_length> words;
    std::copy(default_praise_words.begin(), default_praise_words.end(), words.begin());
    return words;
}();

const std::array<std::string_view, category_count> category_labels = {
    "Counting",          "Place Value",       "Addition",         "Subtraction", "Estimating",
    "Word Problems +,-", "Multiply & Divide", "Big Numbers +,-",  "Word Problems x,/",
    "Fractions",         "Decimals",          "Shapes",           "",            "",
};

std::vector<uint8_t> encode_records(const Records& records) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image_bytes);
    Writer w(bytes);
    for (const auto& record : records) each_field(w, record);
    return bytes;
}

void decode_records(const std::vector<uint8_t>& bytes, Records& records) {
    for (size_t r = 0; r < records.size(); ++r) {
        Reader reader(bytes, r * record_bytes);
        each_field(reader, records[r]);
    }
}

bool is_records_image(const std::vector<uint8_t>& bytes) {
    if (bytes.size() != image_bytes) return false;
    Records records{};
    decode_records(bytes, records);
    return std::all_of(records.begin(), records.end(), [](const student_record& r) {
        const auto ended = [](const auto& list) {
            return std::all_of(list.begin(), list.end(), [](const auto& field) { return field.ends_within(); });
        };
        return r.first_name.ends_within() && r.last_name.ends_within() && ended(r.record_problem_names) &&
               ended(r.record_praise_words);
    });
}

RecordsFileRead read_records_file(const std::string& path) {
    const auto read = platform::read_translated(path, image_bytes + 1);
    if (read.status != platform::ReadStatus::ok)
        return {std::nullopt, "cannot read the records file " + path + ": " + read.reason};
    if (!is_records_image(read.bytes))
        return {std::nullopt, path + " is not a Numbrook records file: it does not hold three whole records of " +
                                  std::to_string(record_bytes) + " bytes"};
    Records records{};
    decode_records(read.bytes, records);
    return {records, {}};
}

namespace {

std::string chosen_records_path = records_file_name;

// A damaged file's fields get their NULs before the program first writes
// over it, so that the records it writes are whole; what the program shows
// of them stays the same.
void end_every_field(Records& records) {
    for (student_record& r : records) {
        r.first_name.end_within();
        r.last_name.end_within();
        for (auto& name : r.record_problem_names) name.end_within();
        for (auto& phrase : r.record_praise_words) phrase.end_within();
    }
}

// What the program knows of the file it holds for the run; it holds only
// while the file is held.
struct HeldRecords {
    bool loaded = false;
    std::vector<uint8_t> image;  // as the file holds it since loading or the last write
    bool whole = true;           // a whole records file, not yet to be kept aside
    bool backup_kept = false;    // the file as it was before this run changed it
};
HeldRecords held;

bool holding() { return held.loaded && platform::holds_file(records_path()); }

// Whether a pupil who was in the file has gone from the image: the record
// emptied, or holding another name (as the names read, so that a damaged
// name given its end is still the same pupil).
bool frees_a_pupil(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    Records was{}, is{};
    decode_records(before, was);
    decode_records(after, is);
    const auto name = [](const student_record& r) { return std::pair(r.first_name.text(), r.last_name.text()); };
    for (size_t r = 0; r < student_count; ++r)
        if (!was[r].first_name.empty() && name(was[r]) != name(is[r])) return true;
    return false;
}

// A file that is not a whole records file is kept aside before anything
// is written over it, or not written at all; a failure a retry may mend
// asks, as a failed write does, when the save asks.
bool keep_damaged_file(platform::OnFailure on_failure) {
    const auto kept = platform::keep_copy(records_path(), platform::CopyKind::damaged,
                                          platform::BackupOccasion::change, on_failure);
    if (!kept.copy) {
        platform::diagnostic(records_path() + " is not a whole records file and could not be kept aside (" +
                             kept.reason + "), so it is not written over");
        return false;
    }
    platform::diagnostic(records_path() + " was not a whole records file; its bytes are kept in " +
                         platform::absolute_name(kept.copy->path));
    held.whole = held.backup_kept = true;
    end_every_field(records_image);
    return true;
}

// The file as it was before this run changed it, and before each deletion
// of a pupil, is kept as a backup. One that cannot be made is tried again
// at the next write; why is told once the write is done. A deletion waits
// for its backup: without one it is not written at all.
struct BackupOutcome {
    std::string failure;
    bool refused = false;  // a deletion that must not be written
    bool no_room = false;
};
BackupOutcome keep_backup(const std::vector<uint8_t>& image, platform::OnFailure on_failure) {
    if (image == held.image) return {};
    const bool deletion = frees_a_pupil(held.image, image);
    if (held.backup_kept && !deletion) return {};
    const auto occasion = deletion ? platform::BackupOccasion::deletion : platform::BackupOccasion::change;
    const auto kept = platform::keep_copy(records_path(), platform::CopyKind::backup, occasion,
                                          deletion ? on_failure : platform::OnFailure::report);
    if (kept.copy) {
        held.backup_kept = true;
        return {};
    }
    return {kept.reason, deletion, kept.no_room};
}

SaveResult write_records(platform::OnFailure on_failure) {
    const bool ours = holding();
    if (ours && !held.whole && !keep_damaged_file(on_failure)) return SaveResult::failed;
    const std::vector<uint8_t> image = encode_records(records_image);
    const BackupOutcome backup = ours ? keep_backup(image, on_failure) : BackupOutcome{};
    if (backup.refused) {
        platform::diagnostic("did not save " + records_path() + ": a pupil would go from it, and the file as it is " +
                             "could not be kept as a backup first (" + backup.failure + ")");
        return backup.no_room ? SaveResult::deletion_refused_disk_full : SaveResult::deletion_refused;
    }
    if (!platform::write_translated(records_path(), image, on_failure)) return SaveResult::failed;
    if (!backup.failure.empty())
        platform::diagnostic("saved " + records_path() + ", but could not keep a backup of it as it was: " +
                             backup.failure);
    held.image = image;
    return SaveResult::done;
}

}  // namespace

const std::string& records_path() { return chosen_records_path; }
void set_records_path(std::string path) { chosen_records_path = std::move(path); }

LoadOutcome load_records() {
    const auto read = platform::hold_translated(records_path(), image_bytes + 1);
    switch (read.status) {
        case platform::ReadStatus::ok: break;
        case platform::ReadStatus::in_use: return {LoadResult::in_use, read.reason};
        default: return {LoadResult::cannot_open, read.reason};
    }
    decode_records(read.bytes, records_image);
    held = {true, encode_records(records_image), is_records_image(read.bytes), false};
    // What a run cut short left beyond the backup rule goes now.
    platform::apply_backup_rule(records_path());
    return {LoadResult::loaded, {}};
}

bool save_records() { return write_records(platform::OnFailure::ask) == SaveResult::done; }

SaveResult save_records_quietly() {
    if (!holding() || (held.whole && encode_records(records_image) == held.image)) return SaveResult::done;
    return write_records(platform::OnFailure::report);
}

void reset_record(student_record& record) {
    record.first_name.assign("");
    record.last_name.assign("");
    copy_list(problem_names, record.record_problem_names);
    copy_list(praise_words, record.record_praise_words);
    record.tallies.fill({1, 0, 0});
    record.beginner_step = 1;
    record.reserved = 100;
}

void copy_lists_of(const student_record& record) {
    for (int i = 0; i < list_length; ++i) {
        problem_names[i] = record.record_problem_names[i].text();
        praise_words[i] = record.record_praise_words[i].text();
    }
}

NewRecords create_records_file() {
    Records fresh{};
    for (auto& record : fresh) {
        reset_record(record);
        copy_list(default_problem_names, record.record_problem_names);
        copy_list(default_praise_words, record.record_praise_words);
    }
    switch (platform::create_translated(records_path(), encode_records(fresh))) {
        case platform::CreateResult::created: return NewRecords::created;
        case platform::CreateResult::exists: return NewRecords::already_there;
        default: return NewRecords::failed;
    }
}

}  // namespace nb
