// Finds a key's values by name without regard to case: an open-addressing table of positions in
// the key's list of values, so that finding or adding a value makes no allocation of its own.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace w32::registry {

struct Value;
// A key's values, in the order they were first set; kept in pieces so that a key that grows
// never moves the values it has.
using Values = std::deque<Value>;

class ValueIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // The position in `values` of the value named `name`, or npos.
    size_t find(std::string_view name, const Values& values) const;
    // The same; when there is none, the next position (`values.size()`) is taken for `name`, the
    // caller appends the value there, and the answer is npos.
    size_t find_or_add(std::string_view name, const Values& values);
    // Forgets `position`, which was taken out of the list: the positions after it move down one.
    void remove(size_t position);

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t position_plus_one = 0;  // 0: the slot is empty
    };

    static uint32_t hash_of(std::string_view name);
    size_t find(uint32_t hash, std::string_view name, const Values& values) const;
    // The slot that holds `name`, or the empty one where its search ends; the table has slots.
    size_t slot_for(uint32_t hash, std::string_view name, const Values& values) const;
    void place(uint32_t hash, size_t position);
    void grow();

    std::vector<Slot> slots_;  // a power of two long, at most three quarters used
    size_t used_ = 0;
};

}  // namespace w32::registry
