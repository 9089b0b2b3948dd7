/*
 * Helpers the control classes call to register themselves, ask the parent for colours, report
 * events to it and draw text; they keep no state of their own.
 */
#include "controls/basic_control.h"

#include "user/window.h"

namespace w32::controls {

void register_control_class(const char* name, WNDPROC proc, UINT class_style, LPCSTR cursor) {
    // Zeroed fields leave the class without a background brush, so default erasing fills nothing
    // and each control paints its own.
    WNDCLASSA wc{};
    wc.style = class_style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = control_extra_bytes;
    wc.hCursor = LoadCursorA(nullptr, cursor);
    wc.lpszClassName = name;
    user::register_system_class(wc);
}

HBRUSH parent_color_brush(HWND hwnd, HDC dc, UINT ctlcolor_message) {
    HWND parent = GetParent(hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, ctlcolor_message, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(
            DefWindowProcA(hwnd, ctlcolor_message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    return brush;
}

// Returns only after the parent has handled the message, so callers check `destroyed` before
// touching the control again.
void notify_parent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    // Id 7 with code 5 gives wParam 0x00050007.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

HFONT font_or_default(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// One matching bit is enough: BS_CENTER (0x300) also matches plain BS_LEFT (0x100).
bool has_style(HWND hwnd, DWORD bits) { return (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & bits) != 0; }

void draw_disabled_text(HDC dc, const char* text, RECT rect, UINT format) {
    int old_mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old_color = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT shadow = rect;
    OffsetRect(&shadow, 1, 1);
    // The highlight goes first so that the grey text covers it where they overlap.
    DrawTextA(dc, text, -1, &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text, -1, &rect, format);
    SetTextColor(dc, old_color);
    SetBkMode(dc, old_mode);
}

}  // namespace w32::controls
