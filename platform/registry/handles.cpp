#include "registry/handles.h"

#include <winerror.h>

#include <cstring>
#include <unordered_map>

namespace w32::registry {
namespace {

struct Predefined {
    HKEY hkey;
    Hive hive;
    const char* path[2];
};

const Predefined predefined[] = {
    {HKEY_CLASSES_ROOT, Hive::machine, {"SOFTWARE", "Classes"}},
    {HKEY_CURRENT_USER, Hive::user, {".Default"}},
    {HKEY_LOCAL_MACHINE, Hive::machine, {}},
    {HKEY_USERS, Hive::user, {}},
};

std::unordered_map<HKEY, OpenKey>& open_keys() {
    static std::unordered_map<HKEY, OpenKey> keys;
    return keys;
}

bool open_predefined(HKEY hkey, OpenKey& open) {
    for (const Predefined& root : predefined) {
        if (root.hkey != hkey) continue;
        open = OpenKey{&store_of(root.hive), {}, KEY_ALL_ACCESS};
        for (const char* name : root.path)
            if (name) open.path.emplace_back(name);
        return true;
    }
    return false;
}

}  // namespace

DWORD resolve(HKEY hkey, OpenKey& open, Key*& key) {
    const bool is_predefined = open_predefined(hkey, open);
    if (!is_predefined) {
        const auto found = open_keys().find(hkey);
        if (found == open_keys().end()) return ERROR_INVALID_HANDLE;
        open = found->second;
    }
    if (const DWORD error = open.store->refresh()) return error;
    // A root is always there, even after its key was deleted from the file.
    key = is_predefined ? &open.store->root().make(open.path) : open.store->root().find(open.path);
    return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

bool is_predefined(HKEY hkey) {
    for (const Predefined& root : predefined)
        if (root.hkey == hkey) return true;
    return false;
}

HKEY add_handle(OpenKey open) {
    static uintptr_t last = 0x1000;
    last += 8;
    const HKEY hkey = reinterpret_cast<HKEY>(last);
    open_keys().emplace(hkey, std::move(open));
    return hkey;
}

bool remove_handle(HKEY hkey, OpenKey& open) {
    const auto found = open_keys().find(hkey);
    if (found == open_keys().end()) return false;
    open = std::move(found->second);
    open_keys().erase(found);
    return true;
}

LSTATUS copy_name(const std::string& text, LPSTR buffer, LPDWORD count) {
    if (text.size() + 1 > *count) return ERROR_MORE_DATA;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *count = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

bool breaks_line(std::string_view name) { return name.find_first_of("\r\n") != std::string_view::npos; }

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
