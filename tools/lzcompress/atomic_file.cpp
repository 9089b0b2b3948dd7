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

AtomicFile::AtomicFile(const std::string& path) : path_(path), file_(path) {
    if (file_.error()) fail("cannot create a file beside", path, file_.error());
}

void AtomicFile::write(std::span<const std::uint8_t> data) {
    if (const int error = file_.write(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())))
        fail("cannot write", path_, error);
}

void AtomicFile::commit() {
    if (const int error = file_.commit()) fail("cannot write", path_, error);
}

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data) {
    AtomicFile file(path);
    file.write(data);
    file.commit();
}

}  // namespace lzcompress
