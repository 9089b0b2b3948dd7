// The numbered aliases of one folder looked up for a whole listing at once. A listing of a large
// folder asks for every name, in an order unrelated to the table's, so a node-based map pays a
// few trips to memory a name; this flat index hashes the listing's names first and fetches their
// slots and entries ahead of the comparisons.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace w32::kernel {

class AliasIndex {
public:
    using Aliases = std::unordered_map<std::string, std::string>;  // host name -> alias

    AliasIndex() = default;
    // Refers to `alias_of`'s entries, which must outlive it unchanged.
    explicit AliasIndex(const Aliases& alias_of);

    // Each name's alias, "" for a name that has none; `found` counts the names that have one.
    std::vector<std::string> aliases_of(const std::vector<std::string>& host_names, size_t& found) const;

private:
    struct Slot {
        const Aliases::value_type* entry = nullptr;
        uint32_t tag = 0;  // the hash's high bits, so that most other names are told apart unread
    };

    const Aliases::value_type* find(const std::string& name, uint64_t hash) const;
    size_t slot_of(uint64_t hash) const { return static_cast<size_t>(hash) & mask_; }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

}  // namespace w32::kernel
