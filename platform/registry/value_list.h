// A key's values, in the order they were first set, found by name without regard to case. Names
// and data lie in the key's arena, so that setting a value makes no allocation of its own: a
// program may set many thousands of values in one key.
#pragma once
#include <windef.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "registry/byte_arena.h"

namespace w32::registry {

// A value as its key holds it. The views stay good until the value is set again or removed.
struct Value {
    std::string_view name;  // empty: the key's default value
    DWORD type;
    std::string_view data;
};

class ValueList {
public:
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Value operator[](size_t position) const;
    std::optional<Value> find(std::string_view name) const;
    // A new name goes last; a name already there keeps its place and its first spelling, as
    // Windows keeps them. `mark` marks the value as set since the store was last saved.
    void set(std::string_view name, DWORD type, std::string_view data, bool mark = false);
    bool remove(std::string_view name);
    bool marked(size_t position) const { return entries_[position].marked; }
    void unmark_all();

    class Iterator {
    public:
        Iterator(const ValueList& list, size_t position) : list_(&list), position_(position) {}
        Value operator*() const { return (*list_)[position_]; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const ValueList* list_;
        size_t position_;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

private:
    // Kept small, as a key may hold many thousands: the name lies at `at` in `bytes_`, the data
    // right after it.
    struct Entry {
        char* at;
        uint32_t name_size : 31;  // a C string's length, far below this
        uint32_t marked : 1;
        uint32_t data_size;
        uint32_t hash;
        DWORD type;
    };
    // A slot of the open-addressing table of positions in `entries_`.
    struct Slot {
        uint32_t hash = 0;
        uint32_t position_plus_one = 0;  // 0: the slot is empty
    };

    static uint32_t hash_of(std::string_view name);
    static std::string_view name_of(const Entry& entry) { return {entry.at, entry.name_size}; }
    // The slot that holds `name`, or the empty one where its search ends; the table has slots.
    size_t slot_for(uint32_t hash, std::string_view name) const;
    void place(uint32_t hash, size_t position);
    void rebuild_slots(size_t count);
    // Room in `arena` for a name and its data, written there.
    static char* keep(ByteArena& arena, std::string_view name, std::string_view data);
    void replace_data(Entry& entry, std::string_view data);
    void compact_when_mostly_wasted();

    std::deque<Entry> entries_;  // in pieces: a key that grows never copies the entries it has
    std::vector<Slot> slots_;  // a power of two long, at most three quarters used
    ByteArena bytes_;
    size_t used_ = 0;  // bytes of `bytes_` that hold the values
    size_t wasted_ = 0;  // bytes of `bytes_` that no value uses any more
};

}  // namespace w32::registry
