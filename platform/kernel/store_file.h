// The prefix's stores on disk (the registry files, win.ini): read whole, replaced whole, and
// changed by one process at a time.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace w32::kernel {

// Holds an exclusive lock on the prefix folder while it lives: every process that saves a store
// takes it around reading, merging and replacing the file.
class PrefixLock {
public:
    explicit PrefixLock(const std::string& prefix_dir);
    ~PrefixLock();
    PrefixLock(const PrefixLock&) = delete;
    PrefixLock& operator=(const PrefixLock&) = delete;

private:
    int fd_;
};

// The file's bytes; nothing with errno set when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& path);

// Writes a temporary file beside `path`, syncs it and renames it over `path`, so that a reader
// or a crash sees the old file or the whole new one, never a part. 0, or the errno of the step
// that failed (the temporary file is then removed and `path` is untouched).
int write_file_atomically(const std::string& path, std::string_view data);

}  // namespace w32::kernel
