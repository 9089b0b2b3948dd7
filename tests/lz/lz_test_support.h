// Real files in a temporary folder, seen from both sides of the path mapping.
#pragma once
#include <lzexpand.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace lz_test {

using Bytes = std::vector<std::uint8_t>;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string host(const std::string& name) const { return path_ + "/" + name; }
    // The same file as the program names it: "Z:" and the host path with backslashes.
    std::string windows(const std::string& name) const;

private:
    std::string path_;
};

std::string windows_path_of(const std::string& host_path);

void write_bytes(const std::string& host_path, const Bytes& data);
Bytes read_bytes(const std::string& host_path);

// A deterministic mixture of text and binary-looking bytes.
Bytes mixed_content(std::size_t size, std::uint32_t seed);
Bytes random_bytes(std::size_t size, std::uint32_t seed);

// A compressed file as COMPRESS lays it out: header and stream as given.
Bytes szdd_file(std::uint32_t declared_length, const Bytes& stream, std::uint8_t mode = 'A');

// Files of the process grow no larger than `bytes` while it lives: a write past that fails as on
// a full disk (without the signal that would end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_;
    void (*old_handler_)(int);
};

// Opens `source` for reading and `dest` with OF_CREATE | OF_WRITE, copies, closes both.
LONG lz_copy_file(const std::string& source_windows, const std::string& dest_windows);

}  // namespace lz_test

namespace lz_test {

// Runs a program by argument vector (no shell), its standard input and output optionally
// redirected to files. The exit status, or -1 when it could not run or did not exit.
int run_program(const std::vector<std::string>& argv, const std::string& stdin_path = {},
                const std::string& stdout_path = {});

}  // namespace lz_test
