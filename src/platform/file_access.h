// Files in the working directory, read and written whole with the old PC's
// line-end translation (each byte 0x0A stored as 0x0D 0x0A). Writing is
// crash-safe, and a failure a retry could mend goes to the critical-error
// hook first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Reads up to max_bytes bytes, each 0x0D 0x0A pair read as one 0x0A; empty
// when the file cannot be opened.
std::optional<std::vector<uint8_t>> read_translated(const std::string& name, size_t max_bytes);

// Replaces the file with the bytes, each 0x0A written as 0x0D 0x0A. Either
// the old file or the new one stays whole whatever happens; false when it
// could not be written.
bool write_translated(const std::string& name, const std::vector<uint8_t>& bytes);

// Creates the file with the bytes, translated, only if it is not there
// yet; the file appears whole or not at all.
enum class CreateResult { created, exists, failed };
CreateResult create_translated(const std::string& name, const std::vector<uint8_t>& bytes);

// The translations themselves.
std::vector<uint8_t> to_file_form(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> from_file_form(const std::vector<uint8_t>& file, size_t max_bytes);

// The critical-error hook: asked whether to try again when writing failed
// for a reason the user may mend (no space, a read-only or protected
// folder, an input/output error). Without a hook the write gives up.
enum class ErrorAnswer { retry, abort };
struct CriticalError {
    std::string file;
    int error_number;  // errno
};
using CriticalErrorHook = std::function<ErrorAnswer(const CriticalError&)>;
void set_critical_error_hook(CriticalErrorHook hook);

}  // namespace platform
