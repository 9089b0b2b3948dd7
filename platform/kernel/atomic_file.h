// Replacing a host file whole: readers see the old content or the new, never a part.
#pragma once
#include <windef.h>

#include <string>
#include <string_view>

namespace w32::kernel {

// Writes `bytes` to a hidden temporary file beside `host_path`, flushes it to the disk and renames
// it over `host_path`. On failure nothing is left behind and `error` holds the Win32 error.
bool replace_file(const std::string& host_path, std::string_view bytes, DWORD& error);

}  // namespace w32::kernel
