// FindResourceA, LoadResource, LockResource, SizeofResource and GetModuleHandleA. A resource
// handle (HRSRC) is the address of the module's entry, its loaded form (HGLOBAL) the address of
// the data, as in Win32 where LockResource only returns it.
#include <windows.h>

#include <algorithm>

#include "resource/module.h"

namespace {

const w32::res::Entry* entry_of(HMODULE hModule, HRSRC hResInfo) {
    const auto* entry = reinterpret_cast<const w32::res::Entry*>(hResInfo);
    const w32::res::Module* owner = w32::res::module_of_entry(entry);
    if (!owner) return nullptr;
    if (hModule && w32::res::module_from_handle(hModule) != owner) return nullptr;
    return entry;
}

bool has_type(HMODULE hModule, LPCSTR lpType) {
    const w32::res::Module* module = w32::res::module_from_handle(hModule ? hModule : w32::res::program_module());
    std::optional<w32::res::ResName> type = w32::res::name_from_argument(lpType);
    return module && type &&
           std::any_of(module->entries.begin(), module->entries.end(),
                       [&](const w32::res::Entry& entry) { return entry.type == *type; });
}

}  // namespace

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    const w32::res::Entry* entry = w32::res::find_entry(hModule, lpType, lpName);
    if (!entry) {
        SetLastError(has_type(hModule, lpType) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<w32::res::Entry*>(entry));
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
    const w32::res::Entry* entry = entry_of(hModule, hResInfo);
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<uint8_t*>(entry->data.data());
}

LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
    const w32::res::Entry* entry = entry_of(hModule, hResInfo);
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(entry->data.size());
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    if (lpModuleName == nullptr) return w32::res::program_module();
    // The process has no modules by name: no libraries are loaded.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

