// Setting, reading, listing and deleting values. Data is kept as given: a REG_SZ written
// without its terminator is read back without one, as Windows reads it.
#include <winerror.h>
#include <winreg.h>

#include <cstring>

#include "kernel/trace.h"
#include "registry/handles.h"

namespace w32::registry {
namespace {

// The key that `hkey` names, opened with `right`. Opened handles had their store's write
// protection checked when they were opened, the predefined ones have it checked here.
DWORD key_with(HKEY hkey, REGSAM right, OpenKey*& open, Key*& key) {
    if (const DWORD error = resolve(hkey, open, key)) return error;
    if (!(open->access & right)) return ERROR_ACCESS_DENIED;
    if ((right & write_rights) && is_predefined(hkey) && !open->store->writable()) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// The caller's buffer of `*size` bytes gets the data, or with ERROR_MORE_DATA only the size it
// needs; a null buffer asks for the size alone.
LSTATUS copy_data(const Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (type) *type = value.type;
    if (!size) return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(value.data.size());
    const bool fits = needed <= *size;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (!fits) return ERROR_MORE_DATA;
    std::memcpy(data, value.data.data(), needed);
    return ERROR_SUCCESS;
}

LSTATUS set_value(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    const std::string_view name = lpValueName ? lpValueName : "";
    if (Reserved != 0 || (!lpData && cbData != 0) || breaks_line(name)) return ERROR_INVALID_PARAMETER;
    const auto lock = lock_registry();
    OpenKey* open = nullptr;
    Key* key = nullptr;
    if (const DWORD error = key_with(hKey, KEY_SET_VALUE, open, key)) return error;
    const std::string_view data = lpData ? std::string_view(reinterpret_cast<const char*>(lpData), cbData) : "";
    open->store->set_value(*key, open->path, name, dwType, data);
    return ERROR_SUCCESS;
}

LSTATUS query_value(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                    LPDWORD lpcbData) {
    if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    const auto lock = lock_registry();
    OpenKey* open = nullptr;
    Key* key = nullptr;
    if (const DWORD error = key_with(hKey, KEY_QUERY_VALUE, open, key)) return error;
    const auto value = key->value(lpValueName ? lpValueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    return copy_data(*value, lpType, lpData, lpcbData);
}

LSTATUS enumerate_value(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                        LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    const auto lock = lock_registry();
    OpenKey* open = nullptr;
    Key* key = nullptr;
    if (const DWORD error = key_with(hKey, KEY_QUERY_VALUE, open, key)) return error;
    if (dwIndex >= key->values().size()) return ERROR_NO_MORE_ITEMS;
    const Value value = key->values()[dwIndex];
    if (const LSTATUS error = copy_name(value.name, lpValueName, lpcchValueName)) return error;
    return copy_data(value, lpType, lpData, lpcbData);
}

LSTATUS delete_value(HKEY hKey, LPCSTR lpValueName) {
    const auto lock = lock_registry();
    OpenKey* open = nullptr;
    Key* key = nullptr;
    if (const DWORD error = key_with(hKey, KEY_SET_VALUE, open, key)) return error;
    const std::string_view name = lpValueName ? lpValueName : "";
    if (!key->value(name)) return ERROR_FILE_NOT_FOUND;
    open->store->remove_value(open->path, name);
    return ERROR_SUCCESS;
}

}  // namespace
}  // namespace w32::registry

using namespace w32::registry;
using w32::trace::ValueData;
using w32::trace::ValueType;

extern "C" {

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE *lpData,
                              DWORD cbData) {
    return w32::trace::error_call(
        w32::trace::registry, "RegSetValueExA",
        [&] { return set_value(hKey, lpValueName, Reserved, dwType, lpData, cbData); }, hKey, lpValueName, Reserved,
        ValueType{dwType}, ValueData{dwType, lpData, cbData}, cbData);
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData) {
    return w32::trace::error_call(
        w32::trace::registry, "RegQueryValueExA",
        [&] { return query_value(hKey, lpValueName, lpReserved, lpType, lpData, lpcbData); }, hKey, lpValueName,
        lpReserved, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    return w32::trace::error_call(
        w32::trace::registry, "RegEnumValueA",
        [&] {
            return enumerate_value(hKey, dwIndex, lpValueName, lpcchValueName, lpReserved, lpType, lpData, lpcbData);
        },
        hKey, dwIndex, lpValueName, lpcchValueName, lpReserved, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    return w32::trace::error_call(w32::trace::registry, "RegDeleteValueA", [&] { return delete_value(hKey, lpValueName); },
                            hKey, lpValueName);
}
}
