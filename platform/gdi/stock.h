// Stock objects: made once, shared by every DC, never deleted.
#pragma once
#include <windows.h>

namespace w32::gdi {

HGDIOBJ stock_object(int index);
// The 1x1 monochrome bitmap every new memory DC starts with.
HBITMAP default_bitmap();

}  // namespace w32::gdi
