// Whole-file reads and crash-safe writes with the old line-end translation.
#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/host.h"

namespace platform {
namespace {

CriticalErrorHook critical_error_hook;

bool can_be_mended(int error_number) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case EROFS:
        case EACCES:
        case EPERM: return true;
        default: return false;
    }
}

std::string folder_of(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? "." : name.substr(0, slash + 1);
}

bool write_all(int fd, const std::vector<uint8_t>& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void sync_folder_of(const std::string& name) {
    const int dir = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// A temporary file beside `name`, holding the data flushed to disk; returns
// 0 or the errno of the step that failed, and leaves no file then.
int write_temporary(const std::string& name, const std::vector<uint8_t>& data, std::string& temp) {
    temp = name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    struct stat old {};
    const mode_t mode = ::stat(name.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    int error = 0;
    if (::fchmod(fd, mode) != 0 || !write_all(fd, data) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    return error;
}

// One attempt: the temporary file renamed over the target, and the folder
// flushed so the rename itself survives. Returns 0 or an errno.
int replace_file(const std::string& name, const std::vector<uint8_t>& data) {
    std::string temp;
    if (const int error = write_temporary(name, data, temp)) return error;
    if (::rename(temp.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return error;
    }
    sync_folder_of(name);
    return 0;
}

void trace_file(const char* op, const std::string& name, bool ok) {
    host().trace("file", {{"op", std::string(op)}, {"name", name}, {"ok", int64_t{ok ? 1 : 0}}});
}

}  // namespace

std::vector<uint8_t> to_file_form(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (uint8_t b : bytes) {
        if (b == 0x0A) out.push_back(0x0D);
        out.push_back(b);
    }
    return out;
}

std::vector<uint8_t> from_file_form(const std::vector<uint8_t>& file, size_t max_bytes) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < file.size() && out.size() < max_bytes; ++i) {
        if (file[i] == 0x0D && i + 1 < file.size() && file[i + 1] == 0x0A) ++i;
        out.push_back(file[i]);
    }
    return out;
}

std::optional<std::vector<uint8_t>> read_translated(const std::string& name, size_t max_bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        trace_file("read", name, false);
        return std::nullopt;
    }
    // At most two file bytes make one image byte; one more tells a lone 0x0D.
    std::vector<uint8_t> file(2 * max_bytes + 1);
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    file.resize(static_cast<size_t>(in.gcount()));
    trace_file("read", name, true);
    return from_file_form(file, max_bytes);
}

bool write_translated(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::vector<uint8_t> file = to_file_form(bytes);
    for (;;) {
        const int error = replace_file(name, file);
        if (error == 0) {
            trace_file("write", name, true);
            return true;
        }
        if (!can_be_mended(error) || !critical_error_hook ||
            critical_error_hook({name, error}) != ErrorAnswer::retry) {
            trace_file("write", name, false);
            return false;
        }
    }
}

CreateResult create_translated(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string temp;
    if (write_temporary(name, to_file_form(bytes), temp) != 0) return CreateResult::failed;
    // A link, unlike a rename, never replaces a file that is already there.
    const int linked = ::link(temp.c_str(), name.c_str());
    const int error = errno;
    ::unlink(temp.c_str());
    if (linked != 0) return error == EEXIST ? CreateResult::exists : CreateResult::failed;
    sync_folder_of(name);
    trace_file("write", name, true);
    return CreateResult::created;
}

void set_critical_error_hook(CriticalErrorHook hook) { critical_error_hook = std::move(hook); }

}  // namespace platform
