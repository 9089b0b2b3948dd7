// The system's bitmaps behind the OBM_ numbers: scroll arrows, the combo box arrow, the size grip,
// the caption's buttons, the check boxes and radio buttons, and the menus' marks, drawn as the
// platform draws those controls.
#pragma once
#include <windows.h>

namespace w32::res {

// A new bitmap, the caller's to delete; null for a number that names none.
HBITMAP load_system_bitmap(LPCSTR name);

}  // namespace w32::res
