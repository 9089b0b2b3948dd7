#include "atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lzcompress {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path);
}

mode_t default_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string temp_name_beside(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "." + path + ".XXXXXX";
    return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".XXXXXX";
}

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) fail("cannot open", path, errno);
    struct stat st;
    const int error = ::fstat(fd_, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error) {
        ::close(fd_);
        fail("cannot read", path, error);
    }
    size_ = std::uint64_t(st.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::read(std::span<std::uint8_t> into) {
    for (;;) {
        ssize_t got = ::read(fd_, into.data(), into.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot read", path_, errno);
        return std::size_t(got);
    }
}

AtomicFile::AtomicFile(const std::string& path) : path_(path), temp_(temp_name_beside(path)), fd_(::mkstemp(temp_.data())) {
    if (fd_ < 0) fail("cannot create a file beside", path, errno);
}

AtomicFile::~AtomicFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
}

void AtomicFile::write(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        ssize_t put = ::write(fd_, data.data(), data.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) fail("cannot write", path_, errno);
        data = data.subspan(std::size_t(put));
    }
}

void AtomicFile::commit() {
    if (::fchmod(fd_, default_file_mode()) != 0) fail("cannot set the mode of", path_, errno);
    if (::fsync(fd_) != 0) fail("cannot write", path_, errno);
    // close() reports late write errors.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || ::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        fail(closed != 0 ? "cannot write" : "cannot replace", path_, error);
    }
}

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data) {
    AtomicFile file(path);
    file.write(data);
    file.commit();
}

}  // namespace lzcompress
