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

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // close() reports late write errors, so it is checked where it matters.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void write_all(int fd, std::span<const std::uint8_t> data, const std::string& path) {
    while (!data.empty()) {
        ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) fail("cannot write", path, errno);
        data = data.subspan(std::size_t(put));
    }
}

mode_t default_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::vector<std::uint8_t> read_file(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail("cannot open", path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) fail("cannot read", path, errno);
    if (S_ISDIR(st.st_mode)) fail("cannot read", path, EISDIR);
    std::vector<std::uint8_t> data;
    data.reserve(std::size_t(st.st_size));
    std::uint8_t chunk[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot read", path, errno);
        if (got == 0) return data;
        data.insert(data.end(), chunk, chunk + got);
    }
}

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data) {
    std::string slash_dir;
    std::string name = path;
    if (auto slash = path.rfind('/'); slash != std::string::npos) {
        slash_dir = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
    std::string temp = slash_dir + "." + name + ".XXXXXX";
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) fail("cannot create a file beside", path, errno);
    try {
        write_all(fd.get(), data, path);
        if (::fchmod(fd.get(), default_file_mode()) != 0) fail("cannot set the mode of", path, errno);
        if (::fsync(fd.get()) != 0) fail("cannot write", path, errno);
        if (fd.close() != 0) fail("cannot write", path, errno);
        if (::rename(temp.c_str(), path.c_str()) != 0) fail("cannot replace", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace lzcompress
