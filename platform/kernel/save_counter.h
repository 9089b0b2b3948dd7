// How many times the prefix's stores have been saved, by any process of this platform: a number
// in the file PREFIX/saves, mapped into each process's memory, so that a process sees another's
// save without asking the host at every call.
#pragma once
#include <cstdint>
#include <string>

namespace w32::kernel {

inline constexpr const char* save_counter_name = "saves";

class SaveCounter {
public:
    explicit SaveCounter(const std::string& prefix_dir);
    ~SaveCounter();
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    // The count now. Without the file (it could not be made or mapped) every call answers a new
    // number, so that a caller asks the host each time as it would without the counter.
    uint64_t value() const;
    // Counts a save; called under the prefix's lock after the file is in place.
    uint64_t raise();

private:
    uint64_t* count_ = nullptr;
    mutable uint64_t unmapped_ = 0;
};

}  // namespace w32::kernel
