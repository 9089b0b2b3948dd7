#include "registry/handles.h"
#include "registry/reset.h"

#include <winerror.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "kernel/trace.h"
#include "kernel/bounded_copy.h"

namespace w32::registry {
namespace {

struct Predefined {
    HKEY hkey;
    const char* name;
    Hive hive;
    const char* path[2];
};

const Predefined predefined[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", Hive::machine, {"SOFTWARE", "Classes"}},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", Hive::user, {".Default"}},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", Hive::machine, {}},
    {HKEY_USERS, "HKEY_USERS", Hive::user, {}},
};

const Predefined* find_predefined(HKEY hkey) {
    for (const Predefined& root : predefined)
        if (root.hkey == hkey) return &root;
    return nullptr;
}

std::unordered_map<HKEY, OpenKey>& open_keys() {
    static std::unordered_map<HKEY, OpenKey> keys;
    return keys;
}

// The handle's entry for a predefined root in the prefix in use.
OpenKey& open_predefined(const Predefined& root) {
    static OpenKey entries[std::size(predefined)];
    OpenKey& open = entries[&root - predefined];
    Store* store = &store_of(root.hive);
    if (open.store == store) return open;
    open = OpenKey{store, {}, KEY_ALL_ACCESS, root.hkey};
    for (const char* name : root.path)
        if (name) open.path.emplace_back(name);
    return open;
}

OpenKey* opened(HKEY hkey) {
    const auto found = open_keys().find(hkey);
    return found == open_keys().end() ? nullptr : &found->second;
}

}  // namespace

DWORD resolve(HKEY hkey, OpenKey*& open, Key*& key, Look look) {
    const Predefined* root = find_predefined(hkey);
    open = root ? &open_predefined(*root) : opened(hkey);
    if (!open) return ERROR_INVALID_HANDLE;
    Store& store = *open->store;
    if (const DWORD error = look == Look::file ? store.refresh() : store.refresh_if_saved()) return error;
    if (open->found_in != store.generation()) {
        // A root is always there, even after its key was deleted from the file.
        key = root ? &store.root().make(open->path) : store.root().find(open->path);
        if (!key) return ERROR_KEY_DELETED;
        open->found = key;
        open->found_in = store.generation();
    }
    key = open->found;
    return ERROR_SUCCESS;
}

bool is_predefined(HKEY hkey) { return find_predefined(hkey) != nullptr; }

HKEY add_handle(OpenKey open) {
    static uintptr_t last = 0x1000;
    last += 8;
    const HKEY hkey = reinterpret_cast<HKEY>(last);
    open_keys().emplace(hkey, std::move(open));
    return hkey;
}

void reset() {
    const auto lock = lock_registry();
    open_keys().clear();
    save_stores();
}

bool remove_handle(HKEY hkey, OpenKey& open) {
    const auto found = open_keys().find(hkey);
    if (found == open_keys().end()) return false;
    open = std::move(found->second);
    open_keys().erase(found);
    return true;
}

LSTATUS copy_name(std::string_view text, LPSTR buffer, LPDWORD count) {
    if (text.size() + 1 > *count) return ERROR_MORE_DATA;
    *count = static_cast<DWORD>(kernel::copy_bounded(text, buffer, static_cast<size_t>(*count)));
    return ERROR_SUCCESS;
}

bool breaks_line(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; });
}

DWORD split_subkey(const char* subkey, KeyPath& names) {
    std::string_view rest = subkey ? subkey : "";
    if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::string_view name = rest.substr(0, rest.find('\\'));
        if (name.empty()) return ERROR_BAD_PATHNAME;
        if (breaks_line(name)) return ERROR_INVALID_PARAMETER;
        names.emplace_back(name);
        rest.remove_prefix(name.size());
        if (!rest.empty()) rest.remove_prefix(1);  // the separator; one at the very end is allowed
    }
    return ERROR_SUCCESS;
}

}  // namespace w32::registry

namespace w32::trace {

// The key as the program reached it, "HKEY_CURRENT_USER\Software\Quenvale"; a handle that is
// not open by its number.
std::string describe(HKEY key) {
    using namespace registry;
    if (const Predefined* root = find_predefined(key)) return root->name;
    const auto lock = lock_registry();
    const auto found = open_keys().find(key);
    if (found == open_keys().end()) return describe(Hex{reinterpret_cast<uintptr_t>(key)}) + " (not open)";
    const OpenKey& open = found->second;
    const Predefined& root = *find_predefined(open.root);
    std::string out = root.name;
    const size_t below = std::count_if(std::begin(root.path), std::end(root.path), [](const char* n) { return n; });
    for (size_t i = below; i < open.path.size(); ++i) out += "\\" + open.path[i];
    return out;
}

}  // namespace w32::trace
