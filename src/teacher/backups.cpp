// SPDX-License-Identifier: GPL-3.0-or-later
// Listing and restoring the backups of the records file.
#include "teacher/backups.h"

#include <iostream>
#include <optional>
#include <string_view>

#include "platform/file_access.h"
#include "platform/program.h"
#include "progress/scoring.h"
#include "teacher/report.h"

namespace nb {
namespace {

std::string absolute(const std::string& path) { return platform::absolute_name(path); }

// Right answers go through shown_correct with both counts rather than adding t.correct directly,
// so the totals match what is shown elsewhere.
std::string pupil_totals(const student_record& record) {
    uint32_t right = 0, answered = 0;
    for (const category_tally& t : record.tallies) {
        right += shown_correct(t.correct, t.attempted);
        answered += t.attempted;
    }
    // A pupil who has answered nothing reads "none yet", not "0 right of 0".
    if (answered == 0) return "none yet";
    return std::to_string(right) + " right of " + std::to_string(answered);
}

// Why the backup rule keeps a backup.
std::string_view kept_for_words(std::optional<platform::KeptFor> kept_for) {
    if (!kept_for) return "dropped at next run";
    switch (*kept_for) {
        case platform::KeptFor::deletion: return "before a deletion";
        case platform::KeptFor::week: return "first of its week";
        case platform::KeptFor::day: return "first of its day";
        // recent leaves the switch so that every path ends in a return.
        case platform::KeptFor::recent: break;
    }
    return "one of the last ten";
}

// The same in the listing's column.
std::string kept_for_text(const platform::KeptCopy& backup) {
    // width must be at least the longest phrase. "dropped at next run" and "one of the last ten"
    // are both 19 characters, and width - size is unsigned.
    constexpr size_t width = 19;
    const std::string_view words = kept_for_words(backup.kept_for);
    return std::string(words) + std::string(width - words.size(), ' ');
}

// The reason goes out as the one diagnostic line, and the status is handed back so callers can
// refuse in a single return.
int refuse(int status, const std::string& why) {
    platform::diagnostic(why);
    return status;
}

}  // namespace

std::string pupils_summary(const Records& records) {
    std::string summary;
    for (const student_record& record : records) {
        // A record with an empty first name is an unused slot and is left out.
        if (record.first_name.empty()) continue;
        if (!summary.empty()) summary += ", ";
        summary += pupil_name(record) + " (" + pupil_totals(record) + ")";
    }
    return summary.empty() ? "no pupils" : summary;
}

int list_backups() {
    const auto backups = platform::kept_copies(records_path(), platform::CopyKind::backup);
    if (backups.empty()) {
        std::cout << "No backups of " << absolute(records_path())
                  << " yet: one is kept each time a run of Numbrook first changes it.\n";
        return 0;
    }
    std::cout << "Backups of " << absolute(records_path()) << ", newest first:\n";
    for (size_t i = 0; i < backups.size(); ++i) {
        // Each backup is read in full. One that does not parse is listed as not a records file
        // rather than ending the listing.
        const auto records = read_records_file(backups[i].path).records;
        // Numbers below 10 get an extra space so that one- and two-digit numbers line up; the
        // listing counts from 1.
        std::cout << (i < 9 ? "   " : "  ") << i + 1 << "  " << backups[i].made << "  " << kept_for_text(backups[i])
                  << "  " << (records ? pupils_summary(*records) : "(not a records file)") << "\n";
    }
    std::cout << "Kept: the last ten, the first of each day for 30 days, and for a year the first of each week and\n"
                 "every one made before a deletion.\n"
                 "numbrook --restore N puts backup N back; the records it replaces are kept as a backup first.\n";
    return 0;
}

int restore_backup(int number) {
    const std::string& path = records_path();
    const auto backups = platform::kept_copies(path, platform::CopyKind::backup);
    // number counts from 1, as in the listing, so 1 is backups[0].
    if (number < 1 || static_cast<size_t>(number) > backups.size())
        return refuse(report_no_pupil, "there is no backup " + std::to_string(number) + " of " + absolute(path) +
                                           " (there are " + std::to_string(backups.size()) + "; numbrook --backups lists them)");
    const platform::KeptCopy chosen = backups[static_cast<size_t>(number) - 1];
    // The backup is read and checked before the current file is touched, so a bad backup changes
    // nothing.
    const auto restored = read_records_file(chosen.path).records;
    if (!restored) return refuse(report_unreadable, chosen.path + " is not a Numbrook records file");

    // Held like a running Numbrook holds it, so none can start meanwhile.
    const auto current = platform::hold_translated(path, image_bytes + 1);
    // Once held, the file stays held until one of the release_held_file calls below.
    if (current.status == platform::ReadStatus::in_use)
        return refuse(report_unwritable, "the records file " + absolute(path) +
                                             " is in use by another Numbrook; close that one first");
    const bool exists = platform::name_taken(path);
    // A missing file is not refused: the restore creates it. A file that exists but cannot be read
    // is refused.
    if (current.status != platform::ReadStatus::ok && exists)
        return refuse(report_unreadable, "cannot read the records file " + path + ": " + current.reason);
    std::optional<platform::KeptCopy> replaced;
    // whole decides how the replaced file is kept: as a backup when it is a records image, as a
    // damaged copy otherwise.
    const bool whole = is_records_image(current.bytes);
    if (exists) {
        const auto kept = platform::keep_copy(path, whole ? platform::CopyKind::backup : platform::CopyKind::damaged);
        // If the current file cannot be kept, the hold is released and nothing is written.
        if (!kept.copy) {
            platform::release_held_file();
            return refuse(report_unwritable, "could not keep the records now in " + path + " (" + kept.reason +
                                                 "), so nothing was restored");
        }
        replaced = kept.copy;
    }
    // OnFailure::report makes the write report its own failure, so the only thing left here is the
    // exit status.
    const bool written = platform::write_translated(path, encode_records(*restored), platform::OnFailure::report);
    // The hold is released before the result is checked, so the failure path lets go too.
    platform::release_held_file();
    if (!written) return report_unwritable;
    std::cout << "Put back the records of " << chosen.made << " in " << absolute(path) << ": "
              << pupils_summary(*restored) << ".\n";
    // The file just kept is the newest backup, hence number 1.
    if (replaced && whole) std::cout << "The records they replaced are backup 1 now (numbrook --restore 1 undoes this).\n";
    if (replaced && !whole) std::cout << "The file they replaced was not a records file; it is kept in " << replaced->path << ".\n";
    return 0;
}

}  // namespace nb
