#include "kernel/atomic_file.h"

#include "kernel/errors.h"

#include <winerror.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace w32::kernel {
namespace {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// mkstemp makes the file private; the finished file gets the mode a plain creation would give.
mode_t creation_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string temporary_pattern(const std::string& host_path) {
    const size_t slash = host_path.rfind('/');
    const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    return host_path.substr(0, name_start) + "." + host_path.substr(name_start) + ".XXXXXX";
}

}  // namespace

bool replace_file(const std::string& host_path, std::string_view bytes, DWORD& error) {
    std::string temp = temporary_pattern(host_path);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(errno);
        return false;
    }
    int host_error = 0;
    if (!write_all(fd, bytes) || ::fchmod(fd, creation_mode()) != 0 || ::fsync(fd) != 0) host_error = errno;
    if (::close(fd) != 0 && host_error == 0) host_error = errno;
    if (host_error == 0 && ::rename(temp.c_str(), host_path.c_str()) != 0) host_error = errno;
    if (host_error == 0) return true;
    ::unlink(temp.c_str());
    error = error_from_errno(host_error);
    return false;
}

}  // namespace w32::kernel
