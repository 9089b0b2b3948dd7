// Streamed reads and all-or-nothing writes for the build tools. Each throws std::system_error
// naming the path.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "kernel/atomic_file.h"

namespace lzcompress {

class InputFile {
public:
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();
    std::uint64_t size() const { return size_; }
    // Fills the front of `into`; 0 at the end of the file.
    std::size_t read(std::span<std::uint8_t> into);

private:
    std::string path_;
    int fd_;
    std::uint64_t size_ = 0;
};

// The platform's all-or-nothing file, with its failures thrown: without commit() nothing is left.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    void write(std::span<const std::uint8_t> data);
    void commit();

private:
    std::string path_;
    w32::kernel::AtomicFile file_;
};

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data);

}  // namespace lzcompress
