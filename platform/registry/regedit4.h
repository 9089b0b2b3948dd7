// The REGEDIT4 text that regedit exports and imports: "REGEDIT4", then for each key a header
// with its full path ("[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.gif]") and its values, one a line:
//   @="text"            the default value, REG_SZ (backslash and quote escaped with a backslash)
//   "Name"=dword:0000002a
//   "Name"=hex:01,02    REG_BINARY; other types as hex(N):, lines continued with a backslash
// The text is Windows-1252, lines end in CR LF.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "registry/key_tree.h"

namespace w32::registry {

// A root name that headers begin with and the key of the tree it names. A store is written with
// the longest `written` root that holds each key; the others are only read.
struct RootName {
    const char* name;
    KeyPath path;
    bool written;
};

struct ParseError {
    int line = 0;
    std::string what;
};

// Adds the keys and values of `text` to `root`; false at the first line that is not REGEDIT4.
bool parse_regedit4(std::string_view text, std::span<const RootName> roots, Key& root, ParseError& error);

// The text of the tree, given to `put` in pieces of about 64 KiB as it is made, so that a large
// store is written out without being held whole in memory.
void write_regedit4(const Key& root, std::span<const RootName> roots,
                    const std::function<void(std::string_view)>& put);
std::string format_regedit4(const Key& root, std::span<const RootName> roots);

}  // namespace w32::registry
