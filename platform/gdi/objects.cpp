#include "gdi/objects.h"
#include "gdi/reset.h"

#include <cstdint>
#include <vector>

namespace w32::gdi {

namespace {

constexpr int slot_bits = 20;
constexpr uintptr_t slot_mask = (uintptr_t{1} << slot_bits) - 1;

struct Slot {
    uintptr_t generation = 0;
    std::unique_ptr<Object> object;
};

struct Table {
    std::vector<Slot> slots{1};  // slot 0 is never used, so no handle is null
    std::vector<size_t> free_slots;
};

Table& table() {
    static Table t;
    return t;
}

// Generations start at 1, which keeps every handle above the small numbers that stand for
// system colours where a brush is expected.
HANDLE encode(size_t slot, uintptr_t generation) {
    return reinterpret_cast<HANDLE>((generation << slot_bits) | slot);
}

Slot* slot_of(HANDLE handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    size_t index = value & slot_mask;
    uintptr_t generation = value >> slot_bits;
    Table& t = table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (!s.object || s.generation != generation) return nullptr;
    return &s;
}

}  // namespace

HANDLE add_object(std::unique_ptr<Object> object) {
    Table& t = table();
    size_t index;
    if (!t.free_slots.empty()) {
        index = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        if (t.slots.size() > slot_mask) return nullptr;
        index = t.slots.size();
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.generation += 1;
    s.object = std::move(object);
    return encode(index, s.generation);
}

Object* find_object(HANDLE handle) {
    Slot* s = slot_of(handle);
    return s ? s->object.get() : nullptr;
}

void reset() {
    std::vector<HANDLE> dcs, others;
    Table& t = table();
    for (size_t index = 1; index < t.slots.size(); ++index) {
        Slot& s = t.slots[index];
        if (!s.object) continue;
        s.object->selections = 0;
        if (!s.object->stock) (s.object->kind == Kind::dc ? dcs : others).push_back(encode(index, s.generation));
    }
    for (const std::vector<HANDLE>* handles : {&dcs, &others})
        for (HANDLE handle : *handles) remove_object(handle);
}

bool remove_object(HANDLE handle) {
    Slot* s = slot_of(handle);
    if (!s) return false;
    std::unique_ptr<Object> doomed = std::move(s->object);
    table().free_slots.push_back(static_cast<size_t>(s - table().slots.data()));
    return true;
}

}  // namespace w32::gdi
