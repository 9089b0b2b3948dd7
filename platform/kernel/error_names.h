// Win32 error codes by name.
#pragma once
#include <windef.h>

namespace w32::kernel {

// "ERROR_FILE_NOT_FOUND" for 2; null for a code without a name here.
const char* error_name(DWORD code);

}  // namespace w32::kernel
