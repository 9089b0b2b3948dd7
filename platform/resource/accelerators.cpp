// LoadAcceleratorsA, CreateAcceleratorTableA and DestroyAcceleratorTable. A loaded table stays
// for the life of the process, as a module's resources do; a created one belongs to the caller
// until DestroyAcceleratorTable.
#include "resource/accelerators.h"

#include <map>
#include <memory>

#include "resource/module.h"
#include "resource/reader.h"
#include "resource/reset.h"

namespace w32::res {
namespace {

struct Table {
    std::vector<ACCEL> entries;
    bool loaded = false;  // from a resource: lives as long as its module
};

std::map<HACCEL, std::unique_ptr<Table>>& tables() {
    static std::map<HACCEL, std::unique_ptr<Table>> all;
    return all;
}

HACCEL add_table(std::vector<ACCEL> entries, bool loaded) {
    auto table = std::make_unique<Table>(Table{std::move(entries), loaded});
    HACCEL handle = reinterpret_cast<HACCEL>(table.get());
    tables().emplace(handle, std::move(table));
    return handle;
}

// Eight bytes an entry: flags, key, command and padding; the last entry's flags hold 0x80.
constexpr size_t entry_size = 8;
constexpr WORD last_entry = 0x80;

std::vector<ACCEL> parse_table(std::span<const uint8_t> data) {
    std::vector<ACCEL> entries;
    for (size_t at = 0; at + entry_size <= data.size(); at += entry_size) {
        auto word = [&](size_t offset) { return static_cast<WORD>(data[at + offset] | data[at + offset + 1] << 8); };
        WORD flags = word(0);
        entries.push_back(ACCEL{static_cast<BYTE>(flags & ~last_entry), word(2), word(4)});
        if (flags & last_entry) break;
    }
    return entries;
}

}  // namespace

const std::vector<ACCEL>* accelerator_table(HACCEL handle) {
    auto found = tables().find(handle);
    return found == tables().end() ? nullptr : &found->second->entries;
}

void reset_accelerator_tables() { tables().clear(); }

}  // namespace w32::res

using namespace w32::res;

extern "C" {

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName) {
    const Entry* entry = find_entry(hInstance, RT_ACCELERATOR, lpTableName);
    if (!entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return add_table(parse_table(entry->data), true);
}

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel) {
    if (!paccel || cAccel <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return add_table(std::vector<ACCEL>(paccel, paccel + cAccel), false);
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel) {
    auto found = tables().find(hAccel);
    // A table loaded from a resource stays with its module, as Windows keeps it.
    if (found == tables().end() || found->second->loaded) return FALSE;
    tables().erase(found);
    return TRUE;
}

}  // extern "C"
