#include "kernel/prefix.h"

#include <winbase.h>

extern "C" DWORD WINAPI GetVersion(void) { return w32::kernel::version_word(w32::kernel::prefix().version); }
