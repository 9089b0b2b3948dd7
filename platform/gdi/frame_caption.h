// The caption buttons DrawFrameControl draws with DFC_CAPTION, the very ones of a window's caption.
#pragma once
#include <windows.h>

namespace w32::gdi {

// The button face and the glyph of the DFCS_CAPTION kind in `state`; false for a kind it has not.
bool draw_caption_button(HDC hdc, const RECT& area, UINT state);

}  // namespace w32::gdi
