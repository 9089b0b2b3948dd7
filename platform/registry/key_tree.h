// A tree of registry keys in memory. Key and value names keep their case and are found without
// regard to it, as Windows finds them.
#pragma once
#include <windef.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/value_list.h"

namespace w32::registry {

// The names of the keys from a tree's root down to a key.
using KeyPath = std::vector<std::string>;

class Key {
public:
    explicit Key(std::string name = {});

    const std::string& name() const { return name_; }

    // Subkeys in the order of their upper-cased names, as they are listed.
    const std::vector<std::unique_ptr<Key>>& subkeys() const { return subkeys_; }
    Key* subkey(std::string_view name) const;
    // The subkey of this name, made when missing; `created` says which.
    Key& add_subkey(std::string_view name, bool* created = nullptr);
    bool remove_subkey(std::string_view name);

    const ValueList& values() const { return values_; }
    std::optional<Value> value(std::string_view name) const { return values_.find(name); }
    // `mark`: as set since the store was last saved (see ValueList).
    void set_value(std::string_view name, DWORD type, std::string_view data, bool mark = false) {
        values_.set(name, type, data, mark);
    }
    void unmark_values() { values_.unmark_all(); }
    bool remove_value(std::string_view name) { return values_.remove(name); }

    Key* find(const KeyPath& path);
    // The key at `path`, made with every missing key on the way.
    Key& make(const KeyPath& path, bool* created = nullptr);

private:
    std::vector<std::unique_ptr<Key>>::const_iterator position_of(const std::string& folded) const;

    std::string name_;
    std::string folded_;  // upper-cased, the order of subkeys
    std::vector<std::unique_ptr<Key>> subkeys_;
    ValueList values_;
};

}  // namespace w32::registry
