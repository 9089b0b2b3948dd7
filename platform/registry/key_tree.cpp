#include "registry/key_tree.h"

#include <algorithm>

#include "kernel/ansichar.h"

namespace w32::registry {

using kernel::upper_ansi;

Key::Key(std::string name) : name_(std::move(name)), folded_(upper_ansi(name_)) {}

std::vector<std::unique_ptr<Key>>::const_iterator Key::position_of(const std::string& folded) const {
    // Stores list their keys in order, so a key that is being loaded usually goes last.
    if (subkeys_.empty() || subkeys_.back()->folded_ < folded) return subkeys_.end();
    return std::lower_bound(subkeys_.begin(), subkeys_.end(), folded,
                            [](const std::unique_ptr<Key>& key, const std::string& name) { return key->folded_ < name; });
}

Key* Key::subkey(std::string_view name) const {
    const std::string folded = upper_ansi(name);
    const auto at = position_of(folded);
    return at != subkeys_.end() && (*at)->folded_ == folded ? at->get() : nullptr;
}

Key& Key::add_subkey(std::string_view name, bool* created) {
    const std::string folded = upper_ansi(name);
    const auto at = position_of(folded);
    const bool found = at != subkeys_.end() && (*at)->folded_ == folded;
    if (created) *created = !found;
    if (found) return **at;
    return **subkeys_.insert(at, std::make_unique<Key>(std::string(name)));
}

bool Key::remove_subkey(std::string_view name) {
    const std::string folded = upper_ansi(name);
    const auto at = position_of(folded);
    if (at == subkeys_.end() || (*at)->folded_ != folded) return false;
    subkeys_.erase(at);
    return true;
}

Key* Key::find(const KeyPath& path) {
    Key* key = this;
    for (const std::string& name : path)
        if (!(key = key->subkey(name))) return nullptr;
    return key;
}

Key& Key::make(const KeyPath& path, bool* created) {
    Key* key = this;
    bool made = false;
    for (const std::string& name : path) {
        bool added = false;
        key = &key->add_subkey(name, &added);
        made = added;
    }
    if (created) *created = made;
    return *key;
}

}  // namespace w32::registry
