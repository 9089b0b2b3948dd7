// Host file descriptors behind the LZ handles.
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace w32::lz {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// pread until `size` bytes or the end of the file: the count, or -1 on an error.
std::ptrdiff_t read_at(int fd, off_t offset, std::uint8_t* buffer, std::size_t size);

// write until all is written; false on any error (a full disk, a file-size limit, ...).
bool write_all(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace w32::lz
