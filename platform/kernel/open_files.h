// The host files that the platform's handles hold open. Windows refuses to delete a file that
// is open without delete sharing, and no handle here is opened with it.
#pragma once
#include <sys/types.h>

namespace w32::kernel {

// Counts a host file as open for as long as the mark lives.
class OpenFileMark {
public:
    OpenFileMark() = default;
    OpenFileMark(dev_t device, ino_t inode);
    OpenFileMark(OpenFileMark&& other) noexcept;
    OpenFileMark& operator=(OpenFileMark&& other) noexcept;
    OpenFileMark(const OpenFileMark&) = delete;
    OpenFileMark& operator=(const OpenFileMark&) = delete;
    ~OpenFileMark();

private:
    void release();

    bool held_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

bool is_held_open(dev_t device, ino_t inode);

}  // namespace w32::kernel
