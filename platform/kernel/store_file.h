// The prefix's stores on disk (the registry files, win.ini): read whole, replaced whole (see
// atomic_file.h), and changed by one process at a time.
#pragma once
#include <optional>
#include <string>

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

// One line on stderr for a store whose changes could not be written: the file and why. The
// program learns of it from the call's result; the line tells the user who sees no message.
void report_not_saved(const std::string& path, const std::string& reason);
// The reason for a host error, as report_not_saved takes it.
std::string host_error_text(int host_error);

// The file's bytes; nothing with errno set when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& path);

}  // namespace w32::kernel
