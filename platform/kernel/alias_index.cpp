#include "kernel/alias_index.h"

#include <bit>
#include <functional>

namespace w32::kernel {
namespace {

// How many names ahead of the comparisons their slots are fetched; their entries half as far.
constexpr size_t fetch_ahead = 16;

uint64_t hash_of(const std::string& name) { return std::hash<std::string>{}(name); }
uint32_t tag_of(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

AliasIndex::AliasIndex(const Aliases& alias_of) {
    if (alias_of.empty()) return;
    // At most half full, so that a look-up seldom reads past its first slot.
    slots_.resize(std::bit_ceil(alias_of.size() * 2));
    mask_ = slots_.size() - 1;
    for (const auto& entry : alias_of) {
        const uint64_t hash = hash_of(entry.first);
        size_t i = slot_of(hash);
        while (slots_[i].entry) i = (i + 1) & mask_;
        slots_[i] = {&entry, tag_of(hash)};
    }
}

const AliasIndex::Aliases::value_type* AliasIndex::find(const std::string& name, uint64_t hash) const {
    for (size_t i = slot_of(hash); slots_[i].entry; i = (i + 1) & mask_)
        if (slots_[i].tag == tag_of(hash) && slots_[i].entry->first == name) return slots_[i].entry;
    return nullptr;
}

std::vector<std::string> AliasIndex::aliases_of(const std::vector<std::string>& host_names, size_t& found) const {
    std::vector<std::string> aliases(host_names.size());
    found = 0;
    if (slots_.empty()) return aliases;
    std::vector<uint64_t> hashes(host_names.size());
    for (size_t i = 0; i < host_names.size(); ++i) hashes[i] = hash_of(host_names[i]);
    for (size_t i = 0; i < host_names.size(); ++i) {
        if (i + fetch_ahead < host_names.size()) __builtin_prefetch(&slots_[slot_of(hashes[i + fetch_ahead])]);
        if (i + fetch_ahead / 2 < host_names.size())
            if (const auto* ahead = slots_[slot_of(hashes[i + fetch_ahead / 2])].entry) __builtin_prefetch(ahead);
        if (const auto* entry = find(host_names[i], hashes[i])) {
            aliases[i] = entry->second;
            ++found;
        }
    }
    return aliases;
}

}  // namespace w32::kernel
