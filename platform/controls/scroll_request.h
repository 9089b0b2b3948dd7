// Where a scroll bar's request, the low word of WM_VSCROLL or WM_HSCROLL, moves the first
// line, row or column a control shows. The horizontal codes have the vertical ones' values.
#pragma once
#include <windows.h>

#include <optional>

namespace w32::controls {

// `thumb` is where the thumb was dragged to. No target for a code that moves nothing; the
// caller clamps the target to its range.
inline std::optional<int> scroll_target(WORD request, int first, int page, int last_first, int thumb) {
    switch (request) {
    case SB_LINEUP: return first - 1;
    case SB_LINEDOWN: return first + 1;
    case SB_PAGEUP: return first - page;
    case SB_PAGEDOWN: return first + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return last_first;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    default: return std::nullopt;
    }
}

}  // namespace w32::controls
