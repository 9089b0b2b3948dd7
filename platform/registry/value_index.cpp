#include "registry/value_index.h"

#include <array>

#include "kernel/ansichar.h"
#include "registry/key_tree.h"

namespace w32::registry {
namespace {

// The upper-case form of every character, looked up rather than worked out for each one.
const std::array<unsigned char, 256>& upper_case() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> upper{};
        for (size_t c = 0; c < upper.size(); ++c) upper[c] = kernel::upper_ansi(static_cast<unsigned char>(c));
        return upper;
    }();
    return table;
}

}  // namespace

// FNV-1a of the upper-cased name, so that names differing only in case meet in one slot.
uint32_t ValueIndex::hash_of(std::string_view name) {
    const auto& upper = upper_case();
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ upper[static_cast<unsigned char>(c)]) * 16777619u;
    return hash;
}

size_t ValueIndex::find(std::string_view name, const Values& values) const {
    return find(hash_of(name), name, values);
}

size_t ValueIndex::find(uint32_t hash, std::string_view name, const Values& values) const {
    if (slots_.empty()) return npos;
    const Slot& slot = slots_[slot_for(hash, name, values)];
    return slot.position_plus_one == 0 ? npos : slot.position_plus_one - 1;
}

size_t ValueIndex::slot_for(uint32_t hash, std::string_view name, const Values& values) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position_plus_one == 0) return at;
        if (slot.hash == hash && kernel::names_equal(values[slot.position_plus_one - 1].name, name)) return at;
    }
}

void ValueIndex::place(uint32_t hash, size_t position) {
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at].position_plus_one != 0) at = (at + 1) & mask;
    slots_[at] = Slot{hash, static_cast<uint32_t>(position + 1)};
}

void ValueIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
    for (const Slot& slot : old)
        if (slot.position_plus_one != 0) place(slot.hash, slot.position_plus_one - 1);
}

size_t ValueIndex::find_or_add(std::string_view name, const Values& values) {
    const uint32_t hash = hash_of(name);
    if (slots_.empty()) grow();
    const size_t at = slot_for(hash, name, values);
    if (slots_[at].position_plus_one != 0) return slots_[at].position_plus_one - 1;
    ++used_;
    // The empty slot the search ended at takes the name, unless the table must grow first.
    if (4 * used_ > 3 * slots_.size()) {
        grow();
        place(hash, values.size());
    } else {
        slots_[at] = Slot{hash, static_cast<uint32_t>(values.size() + 1)};
    }
    return npos;
}

void ValueIndex::remove(size_t position) {
    const uint32_t removed = static_cast<uint32_t>(position + 1);
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size(), Slot{});
    for (const Slot& slot : old) {
        if (slot.position_plus_one == 0 || slot.position_plus_one == removed) continue;
        place(slot.hash, slot.position_plus_one - (slot.position_plus_one > removed ? 2 : 1));
    }
    --used_;
}

}  // namespace w32::registry
