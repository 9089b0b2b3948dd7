#include "kernel/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace w32::kernel {
namespace {

std::string temporary_pattern(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name_at) + "." + path.substr(name_at) + ".XXXXXX";
}

// mkstemp makes the file private; the finished file gets the mode a plain creation would give.
mode_t creation_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The rename itself is only durable once the folder that holds the name is synced.
void sync_folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(std::string path)
    : path_(std::move(path)), temp_(temporary_pattern(path_)), fd_(::mkstemp(temp_.data())) {
    if (fd_ < 0) error_ = errno;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

int AtomicFile::write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) error_ = errno;
        else bytes.remove_prefix(static_cast<size_t>(put));
    }
    return error_;
}

// A file written and closed, with the mode a plain creation would give: 0 or the errno.
int AtomicFile::close_synced() {
    if (error_ != 0) return error_;
    if (::fchmod(fd_, creation_mode()) != 0 || ::fsync(fd_) != 0) {
        error_ = errno;
        discard();
        return error_;
    }
    // close() reports late write errors.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        error_ = errno;
        ::unlink(temp_.c_str());
    }
    return error_;
}

int AtomicFile::commit() {
    if (close_synced() != 0) return error_;
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
        ::unlink(temp_.c_str());
        return error_;
    }
    sync_folder_of(path_);
    return 0;
}

int AtomicFile::commit_if_absent() {
    if (close_synced() != 0) return error_;
    if (::link(temp_.c_str(), path_.c_str()) != 0 && errno != EEXIST) error_ = errno;
    ::unlink(temp_.c_str());
    if (error_ == 0) sync_folder_of(path_);
    return error_;
}

int write_file_atomically(const std::string& path, std::string_view data) {
    AtomicFile file(path);
    file.write(data);
    return file.commit();
}

int create_file_atomically(const std::string& path, std::string_view data) {
    AtomicFile file(path);
    file.write(data);
    return file.commit_if_absent();
}

}  // namespace w32::kernel
