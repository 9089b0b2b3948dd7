// The registered .res images. A module's handle is its address; handles are checked against the
// registry before use, so a stale or foreign handle finds nothing.
#pragma once
#include <windef.h>

#include <span>
#include <vector>

#include "resource/res_file.h"

namespace w32::res {

struct Module {
    std::vector<uint8_t> image;  // a copy: entries point into it
    std::vector<Entry> entries;
};

// Adds an image as a module; null when it is malformed.
HINSTANCE add_module(std::span<const uint8_t> image);
// Forgets a module and invalidates its handle; the tests and the fuzzer register many.
void remove_module(HINSTANCE handle);
const Module* module_from_handle(HINSTANCE handle);
// The first module registered through register_module: the program's (null instance, GetModuleHandleA(NULL)).
HINSTANCE program_module();
// The module that holds an entry, or null when the pointer is no registered module's entry.
const Module* module_of_entry(const Entry* entry);

// The first entry of that type and name, in any language.
const Entry* find_entry(const Module& module, const ResName& type, const ResName& name);
// With API arguments; a null module means the program's.
const Entry* find_entry(HINSTANCE module, const char* type, const char* name);

}  // namespace w32::res
