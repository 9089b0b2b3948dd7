// The 3D border drawing shared by DrawEdge and DrawFrameControl.
#pragma once
#include <windows.h>

namespace w32::gdi {

// Draws the edge into rc; with BF_ADJUST, rc becomes the rectangle inside it.
bool draw_edge(HDC hdc, RECT& rc, UINT edge, UINT flags);

}  // namespace w32::gdi
