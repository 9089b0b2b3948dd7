// Opening, creating, listing, deleting and closing keys.
#include <winerror.h>
#include <winreg.h>

#include "kernel/prefix.h"
#include "kernel/trace.h"
#include "registry/handles.h"

namespace w32::registry {
namespace {

KeyPath joined(const KeyPath& base, const KeyPath& names) {
    KeyPath path = base;
    path.insert(path.end(), names.begin(), names.end());
    return path;
}

// The handle of a key opened for `access`; a store that cannot be written refuses write rights.
DWORD open_handle(const OpenKey& parent, KeyPath path, REGSAM access, PHKEY result) {
    if ((access & write_rights) && !parent.store->writable()) return ERROR_ACCESS_DENIED;
    *result = add_handle(OpenKey{parent.store, std::move(path), access, parent.root});
    return ERROR_SUCCESS;
}

// The key that `hkey` names and the names of `subkey` below it.
DWORD resolve_subkey(HKEY hkey, LPCSTR subkey, OpenKey*& parent, Key*& key, KeyPath& names) {
    if (const DWORD error = resolve(hkey, parent, key, Look::file)) return error;
    return split_subkey(subkey, names);
}

LSTATUS open_key(HKEY hKey, LPCSTR lpSubKey, REGSAM samDesired, PHKEY phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    const auto lock = lock_registry();
    OpenKey* parent = nullptr;
    Key* key = nullptr;
    KeyPath names;
    if (const DWORD error = resolve_subkey(hKey, lpSubKey, parent, key, names)) return error;
    if (!key->find(names)) return ERROR_FILE_NOT_FOUND;
    return open_handle(*parent, joined(parent->path, names), samDesired, phkResult);
}

LSTATUS create_key(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, REGSAM samDesired, PHKEY phkResult,
                   LPDWORD lpdwDisposition) {
    if (!phkResult || !lpSubKey || Reserved != 0) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    const auto lock = lock_registry();
    OpenKey* parent = nullptr;
    Key* key = nullptr;
    KeyPath names;
    if (const DWORD error = resolve_subkey(hKey, lpSubKey, parent, key, names)) return error;
    const bool exists = key->find(names) != nullptr;
    if (!exists && (!(parent->access & KEY_CREATE_SUB_KEY) || !parent->store->writable())) return ERROR_ACCESS_DENIED;
    KeyPath path = joined(parent->path, names);
    if (const DWORD error = open_handle(*parent, path, samDesired, phkResult)) return error;
    if (!exists) parent->store->create_key(path);
    if (lpdwDisposition) *lpdwDisposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LSTATUS enumerate_key(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    if (!lpName || !lpcchName || lpReserved || (lpClass && !lpcchClass)) return ERROR_INVALID_PARAMETER;
    const auto lock = lock_registry();
    OpenKey* open = nullptr;
    Key* key = nullptr;
    if (const DWORD error = resolve(hKey, open, key)) return error;
    if (!(open->access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    if (dwIndex >= key->subkeys().size()) return ERROR_NO_MORE_ITEMS;
    if (const LSTATUS error = copy_name(key->subkeys()[dwIndex]->name(), lpName, lpcchName)) return error;
    // Keys here have no class, and their times are not kept.
    if (lpClass && copy_name({}, lpClass, lpcchClass) != ERROR_SUCCESS) return ERROR_MORE_DATA;
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LSTATUS delete_key(HKEY hKey, LPCSTR lpSubKey) {
    const auto lock = lock_registry();
    OpenKey* parent = nullptr;
    Key* key = nullptr;
    KeyPath names;
    if (const DWORD error = resolve_subkey(hKey, lpSubKey, parent, key, names)) return error;
    if (names.empty()) return ERROR_INVALID_PARAMETER;
    Key* doomed = key->find(names);
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    if (!parent->store->writable()) return ERROR_ACCESS_DENIED;
    // Windows 95 deletes a whole branch; NT only a key without subkeys.
    if (!doomed->subkeys().empty() && w32::kernel::prefix().version == w32::kernel::WindowsVersion::nt4)
        return ERROR_ACCESS_DENIED;
    parent->store->remove_key(joined(parent->path, names));
    return ERROR_SUCCESS;
}

LSTATUS flush_key(HKEY hKey) {
    const auto lock = lock_registry();
    OpenKey* open = nullptr;
    Key* key = nullptr;
    if (const DWORD error = resolve(hKey, open, key)) return error;
    return open->store->save();
}

// Closing saves the changes, so that they are on disk once the handle they were made through
// is gone; the predefined handles stay open.
LSTATUS close_key(HKEY hKey) {
    const auto lock = lock_registry();
    OpenKey open;
    if (remove_handle(hKey, open)) return open.store->save();
    return is_predefined(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace
}  // namespace w32::registry

using namespace w32::registry;
using w32::trace::Hex;

extern "C" {

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
    return w32::trace::error_call(
        w32::trace::registry, "RegOpenKeyExA", [&] { return open_key(hKey, lpSubKey, samDesired, phkResult); }, hKey,
        lpSubKey, ulOptions, Hex{samDesired}, phkResult);
}

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                               REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                               PHKEY phkResult, LPDWORD lpdwDisposition) {
    return w32::trace::error_call(
        w32::trace::registry, "RegCreateKeyExA",
        [&] { return create_key(hKey, lpSubKey, Reserved, samDesired, phkResult, lpdwDisposition); }, hKey, lpSubKey,
        Reserved, static_cast<LPCSTR>(lpClass), Hex{dwOptions}, Hex{samDesired}, lpSecurityAttributes, phkResult,
        lpdwDisposition);
}

LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                             LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    return w32::trace::error_call(
        w32::trace::registry, "RegEnumKeyExA",
        [&] {
            return enumerate_key(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass, lpcchClass, lpftLastWriteTime);
        },
        hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass, lpcchClass, lpftLastWriteTime);
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    return w32::trace::error_call(w32::trace::registry, "RegDeleteKeyA", [&] { return delete_key(hKey, lpSubKey); }, hKey,
                            lpSubKey);
}

LSTATUS WINAPI RegFlushKey(HKEY hKey) {
    return w32::trace::error_call(w32::trace::registry, "RegFlushKey", [&] { return flush_key(hKey); }, hKey);
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
    return w32::trace::error_call(w32::trace::registry, "RegCloseKey", [&] { return close_key(hKey); }, hKey);
}
}
