// SPDX-License-Identifier: GPL-3.0-or-later
// Files in the working directory, read and written whole with the old PC's
// line-end translation (each byte 0x0A stored as 0x0D 0x0A).
//
// Writing is crash-safe where the folder allows it (a temporary file beside
// the target, flushed, renamed over it) and falls back to the old program's
// plain write in place where it does not. A symbolic link is written
// through to its target; a file the user may not write is never replaced.
// A failure a retry could mend goes to the critical-error hook first.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ReadStatus { ok, cannot_open, in_use };
struct ReadResult {
    ReadStatus status = ReadStatus::cannot_open;
    std::vector<uint8_t> bytes;  // up to max_bytes, each 0x0D 0x0A pair read as one 0x0A
    std::string reason;          // why it could not be read
};

// Reads a regular file (never a folder, FIFO or device, and never blocking
// on one) up to max_bytes translated bytes; any read error fails it.
ReadResult read_translated(const std::string& name, size_t max_bytes);

// As read_translated, and keeps the file open and locked for the whole run,
// so a second copy of the program finds it in use. The lock is the
// system's advisory one, dropped when the process ends however it ends.
// Leftover temporary files of earlier saves of this file are removed.
ReadResult hold_translated(const std::string& name, size_t max_bytes);
// Closes the held file and drops its lock.
void release_held_file();
// Whether the file of that name is the one held for the run.
bool holds_file(const std::string& name);

// Replaces the file's content with the bytes, each 0x0A written as
// 0x0D 0x0A; false when it could not be written (one line on standard
// error says why). Unless told not to ask, a failure a retry may mend goes
// to the critical-error hook, which may end the program.
enum class OnFailure { ask, report };
bool write_translated(const std::string& name, const std::vector<uint8_t>& bytes,
                      OnFailure on_failure = OnFailure::ask);

// Creates the file with the bytes, translated, only if it is not there
// yet; the file appears whole or not at all.
enum class CreateResult { created, exists, failed };
CreateResult create_translated(const std::string& name, const std::vector<uint8_t>& bytes);

// The translations themselves.
std::vector<uint8_t> to_file_form(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> from_file_form(const std::vector<uint8_t>& file, size_t max_bytes);

// A name made absolute from the working directory, as a person finds the
// file (links are not followed, nothing is checked).
std::string absolute_name(const std::string& name);
// Whether anything has that name, even a link to nothing.
bool name_taken(const std::string& name);

// The name prefix of the temporary files beside `name`; six letters and
// digits follow it.
std::string temporary_prefix(const std::string& name);

// The critical-error hook: asked whether to try again when writing failed
// for a reason a retry may mend (no space, an input/output error, a
// read-only file system). Without a hook the write gives up. Answering
// abort ends the program, as the old PC's system did.
enum class ErrorAnswer { retry, abort };
struct CriticalError {
    std::string file;
    int error_number;  // errno
};
using CriticalErrorHook = std::function<ErrorAnswer(const CriticalError&)>;
void set_critical_error_hook(CriticalErrorHook hook);

// The system's read, replaceable so tests can make reading fail; nullptr
// puts the real one back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t count);
void set_read_call(ReadCall call);

// The steps that make a save survive a power cut, reported as they are
// taken so that tests can follow their order and make one fail: the data
// written to a file, the file flushed to the disk, a file renamed into
// place, a folder flushed. The hook answers 0 to go on, or the error the
// step then fails with (a folder's flush cannot fail); nullptr stops the
// reports.
enum class SaveStep { write, flush, rename, flush_folder };
using SaveStepHook = int (*)(SaveStep step, const std::string& path);
void set_save_step_hook(SaveStepHook hook);

// The system's flock, replaceable where another lock stands for it (the
// browser's, held by another tab of the page); nullptr puts it back.
using LockCall = int (*)(int fd, int operation);
void set_lock_call(LockCall call);

// Copies of the file as it is now, kept beside it under its name and a
// suffix that says what they are and when they were made:
// NAME.backup-YYYYMMDD-HHMMSS (kept by the backup rule below; one made
// before a deletion ends in -before-deletion) and
// NAME.damaged-YYYYMMDD-HHMMSS (never removed). A symbolic link's copies
// are kept beside its target.
enum class CopyKind { backup, damaged };
// Why a backup is made: the first change of a run, or a deletion.
enum class BackupOccasion { change, deletion };

// The backup rule, by count and age: the last ten, the first of each day
// for the last 30 days, the first of each week (from Monday) for a year,
// and every one made before a deletion for a year. Why each backup is
// kept, the longest-lasting reason first; nothing for one that goes.
enum class KeptFor { deletion, week, day, recent };
struct BackupDay {
    int64_t day;  // the local calendar day it was made, in days since 1970-01-01
    bool before_deletion;
};
std::vector<std::optional<KeptFor>> backup_rule(const std::vector<BackupDay>& newest_first, int64_t today);
inline constexpr size_t backups_recent = 10;
// The day number of a local date YYYYMMDD.
int64_t day_number(int year, unsigned month, unsigned day);

struct KeptCopy {
    std::string path;
    std::string made;  // "YYYY-MM-DD HH:MM:SS", local time
    bool before_deletion = false;
    std::optional<KeptFor> kept_for;  // of a backup: why the rule keeps it
};
// Copies the file whole, crash-safely, never over another file, and then
// applies the backup rule; the copy, or nothing with why not. Unless told
// not to ask, a failure a retry may mend goes to the critical-error hook
// first, as a failed write does.
struct KeepResult {
    std::optional<KeptCopy> copy;
    std::string reason;
    bool no_room = false;  // the disk or the quota is full
};
KeepResult keep_copy(const std::string& name, CopyKind kind, BackupOccasion occasion = BackupOccasion::change,
                     OnFailure on_failure = OnFailure::report);
// The copies of that kind, newest first.
std::vector<KeptCopy> kept_copies(const std::string& name, CopyKind kind);
// Removes the backups the rule does not keep, as of today.
void apply_backup_rule(const std::string& name);

}  // namespace platform
