#include "kernel/open_files.h"
#include "kernel/reset.h"

#include <mutex>
#include <set>
#include <utility>

namespace w32::kernel {
namespace {

struct OpenFiles {
    std::mutex mutex;
    std::multiset<std::pair<dev_t, ino_t>> held;
};

OpenFiles& open_files() {
    static OpenFiles files;
    return files;
}

}  // namespace

OpenFileMark::OpenFileMark(dev_t device, ino_t inode) : held_(true), device_(device), inode_(inode) {
    std::lock_guard lock(open_files().mutex);
    open_files().held.emplace(device, inode);
}

OpenFileMark::OpenFileMark(OpenFileMark&& other) noexcept
    : held_(std::exchange(other.held_, false)), device_(other.device_), inode_(other.inode_) {}

OpenFileMark& OpenFileMark::operator=(OpenFileMark&& other) noexcept {
    if (this != &other) {
        release();
        held_ = std::exchange(other.held_, false);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

OpenFileMark::~OpenFileMark() { release(); }

void OpenFileMark::release() {
    if (!held_) return;
    held_ = false;
    std::lock_guard lock(open_files().mutex);
    auto it = open_files().held.find({device_, inode_});
    if (it != open_files().held.end()) open_files().held.erase(it);
}

void reset_open_files() {
    std::lock_guard lock(open_files().mutex);
    open_files().held.clear();
}

bool is_held_open(dev_t device, ino_t inode) {
    std::lock_guard lock(open_files().mutex);
    return open_files().held.count({device, inode}) > 0;
}

}  // namespace w32::kernel
