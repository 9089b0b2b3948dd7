#include "kernel/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace w32::kernel {

PrefixLock::PrefixLock(const std::string& prefix_dir)
    : fd_(::open(prefix_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

PrefixLock::~PrefixLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

void report_not_saved(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "w32: %s: changes not saved: %s\n", path.c_str(), reason.c_str());
}

std::string host_error_text(int host_error) { return std::strerror(host_error); }

std::optional<std::string> read_whole_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const int error = errno;
            ::close(fd);
            if (got == 0) return data;
            errno = error;
            return std::nullopt;
        }
        data.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace w32::kernel
