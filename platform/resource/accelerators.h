// Accelerator tables: loaded from a module's RT_ACCELERATOR resource or made from an ACCEL array,
// and read by TranslateAcceleratorA in the window manager.
#pragma once
#include <windows.h>

#include <vector>

namespace w32::res {

// The table's entries, or null for a handle that is no table.
const std::vector<ACCEL>* accelerator_table(HACCEL handle);

}  // namespace w32::res
