#include "kernel/save_counter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace w32::kernel {
namespace {

uint64_t* map_counter(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    // A file shorter than the count (new, or cut by hand) is made whole; the bytes added are 0.
    if (::fstat(fd, &st) != 0 || (st.st_size < off_t(sizeof(uint64_t)) && ::ftruncate(fd, sizeof(uint64_t)) != 0)) {
        ::close(fd);
        return nullptr;
    }
    void* mapped = ::mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return mapped == MAP_FAILED ? nullptr : static_cast<uint64_t*>(mapped);
}

}  // namespace

SaveCounter::SaveCounter(const std::string& prefix_dir) : count_(map_counter(prefix_dir + "/" + save_counter_name)) {}

SaveCounter::~SaveCounter() {
    if (count_) ::munmap(count_, sizeof(uint64_t));
}

uint64_t SaveCounter::value() const {
    if (!count_) return ++unmapped_;
    return std::atomic_ref<uint64_t>(*count_).load(std::memory_order_acquire);
}

uint64_t SaveCounter::raise() {
    if (!count_) return ++unmapped_;
    return std::atomic_ref<uint64_t>(*count_).fetch_add(1, std::memory_order_acq_rel) + 1;
}

}  // namespace w32::kernel
