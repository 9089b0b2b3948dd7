#include "registry/value_list.h"

#include <array>
#include <cstring>

#include "kernel/ansichar.h"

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

// Less waste than this is never compacted away: the copy would cost more than the bytes it frees.
constexpr size_t least_compacted_waste = 4096;

}  // namespace

// FNV-1a of the upper-cased name, so that names differing only in case meet in one slot.
uint32_t ValueList::hash_of(std::string_view name) {
    const auto& upper = upper_case();
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ upper[static_cast<unsigned char>(c)]) * 16777619u;
    return hash;
}

Value ValueList::operator[](size_t position) const {
    const Entry& entry = entries_[position];
    return Value{name_of(entry), entry.type, std::string_view(entry.at + entry.name_size, entry.data_size)};
}

size_t ValueList::slot_for(uint32_t hash, std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position_plus_one == 0) return at;
        if (slot.hash == hash && kernel::names_equal(name_of(entries_[slot.position_plus_one - 1]), name)) return at;
    }
}

std::optional<Value> ValueList::find(std::string_view name) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[slot_for(hash_of(name), name)];
    if (slot.position_plus_one == 0) return std::nullopt;
    return (*this)[slot.position_plus_one - 1];
}

void ValueList::place(uint32_t hash, size_t position) {
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at].position_plus_one != 0) at = (at + 1) & mask;
    slots_[at] = Slot{hash, static_cast<uint32_t>(position + 1)};
}

void ValueList::rebuild_slots(size_t count) {
    slots_.assign(count, Slot{});
    size_t position = 0;
    for (const Entry& entry : entries_) place(entry.hash, position++);
}

char* ValueList::keep(ByteArena& arena, std::string_view name, std::string_view data) {
    char* const at = arena.take(name.size() + data.size());
    if (!name.empty()) std::memcpy(at, name.data(), name.size());
    if (!data.empty()) std::memcpy(at + name.size(), data.data(), data.size());
    return at;
}

// New data takes the old data's place when it fits there; otherwise the name and the data are
// kept anew.
void ValueList::replace_data(Entry& entry, std::string_view data) {
    if (data.size() <= entry.data_size) {
        if (!data.empty()) std::memmove(entry.at + entry.name_size, data.data(), data.size());
        wasted_ += entry.data_size - data.size();
    } else {
        wasted_ += entry.name_size + entry.data_size;
        entry.at = keep(bytes_, name_of(entry), data);
    }
    used_ = used_ - entry.data_size + data.size();
    entry.data_size = static_cast<uint32_t>(data.size());
}

void ValueList::set(std::string_view name, DWORD type, std::string_view data, bool mark) {
    const uint32_t hash = hash_of(name);
    if (!slots_.empty()) {
        const Slot& slot = slots_[slot_for(hash, name)];
        if (slot.position_plus_one != 0) {
            Entry& entry = entries_[slot.position_plus_one - 1];
            entry.type = type;
            entry.marked |= mark;
            replace_data(entry, data);
            compact_when_mostly_wasted();
            return;
        }
    }
    Entry entry{keep(bytes_, name, data), static_cast<uint32_t>(name.size()), mark, static_cast<uint32_t>(data.size()),
                hash, type};
    entries_.push_back(entry);
    used_ += name.size() + data.size();
    if (4 * entries_.size() > 3 * slots_.size())
        rebuild_slots(slots_.empty() ? 8 : slots_.size() * 2);
    else
        place(hash, entries_.size() - 1);
}

bool ValueList::remove(std::string_view name) {
    if (slots_.empty()) return false;
    const Slot& slot = slots_[slot_for(hash_of(name), name)];
    if (slot.position_plus_one == 0) return false;
    const auto removed = entries_.begin() + (slot.position_plus_one - 1);
    const size_t size = removed->name_size + removed->data_size;
    used_ -= size;
    wasted_ += size;
    entries_.erase(removed);
    // The positions after it moved down one.
    rebuild_slots(slots_.size());
    compact_when_mostly_wasted();
    return true;
}

void ValueList::unmark_all() {
    for (Entry& entry : entries_) entry.marked = false;
}

// Copies the values into a new arena once it holds more waste than values.
void ValueList::compact_when_mostly_wasted() {
    if (wasted_ < least_compacted_waste || wasted_ <= used_) return;
    ByteArena compacted;
    for (Entry& entry : entries_)
        entry.at = keep(compacted, name_of(entry), std::string_view(entry.at + entry.name_size, entry.data_size));
    bytes_ = std::move(compacted);
    wasted_ = 0;
}

}  // namespace w32::registry
