// The system colours of the classic default scheme, and a stock brush for each.
#pragma once
#include <windows.h>

namespace w32::gdi {

constexpr int sys_color_count = COLOR_INFOBK + 1;
// Null for an index out of range.
HBRUSH sys_color_brush(int index);

}  // namespace w32::gdi
