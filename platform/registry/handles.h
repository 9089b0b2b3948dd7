// Key handles: the predefined roots and the keys opened through them.
#pragma once
#include <winreg.h>

#include <string_view>

#include "registry/stores.h"

namespace w32::registry {

// What a handle names: a key of a store, what it may be used for, and the predefined handle it
// was reached through.
struct OpenKey {
    Store* store;
    KeyPath path;
    REGSAM access;
    HKEY root;
    // The key at `path` when last found, and the store's generation then: found again only
    // once the store's tree has lost keys since.
    Key* found = nullptr;
    uint64_t found_in = 0;
};

// The rights that change a key, its values or its security.
constexpr REGSAM write_rights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK |
                                0x000D0000;  // DELETE, WRITE_DAC, WRITE_OWNER

// Finds what `hkey` names, with its store read; ERROR_INVALID_HANDLE for no handle,
// ERROR_KEY_DELETED when its key has been deleted.
// How closely `resolve` looks at the store's file: opening a key below another looks at the
// file itself, so that a change made by other means is seen then; the calls on an open key look
// only at the prefix's save count.
enum class Look { file, saves };
DWORD resolve(HKEY hkey, OpenKey*& open, Key*& key, Look look = Look::saves);

bool is_predefined(HKEY hkey);
HKEY add_handle(OpenKey open);
// False for a handle that is not open (predefined handles are never closed).
bool remove_handle(HKEY hkey, OpenKey& open);

// Splits a subkey path into names. One leading backslash is taken as Windows 95 takes it; an
// empty name inside the path is ERROR_BAD_PATHNAME, and a line break, which the store's text
// could not hold, ERROR_INVALID_PARAMETER.
DWORD split_subkey(const char* subkey, KeyPath& names);

// Copies `text` into a buffer of `*count` characters, giving its length; ERROR_MORE_DATA when
// it and its terminator do not fit.
LSTATUS copy_name(std::string_view text, LPSTR buffer, LPDWORD count);

// A name that the store's text cannot hold on one line.
bool breaks_line(std::string_view name);

}  // namespace w32::registry
