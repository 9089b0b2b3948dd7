// Streamed reads and all-or-nothing writes for the build tools. Each throws std::system_error
// naming the path.
#pragma once
#include <cstdint>
#include <span>
#include <string>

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

// Written through a temporary file beside `path` that commit() renames over `path`, so that a
// reader sees the old file or the whole new one, never a part; without commit() nothing is left.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();
    void write(std::span<const std::uint8_t> data);
    void commit();

private:
    std::string path_;
    std::string temp_;
    int fd_;
};

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data);

}  // namespace lzcompress
