// What the controls share: their class registration, their parent's colours and notifications,
// and the font they draw with; and the button, static and edit controls' state object.
#pragma once
#include <windows.h>

namespace w32::controls {

// A control's state lives in a C++ object whose pointer sits in the window's extra bytes from
// WM_NCCREATE to WM_NCDESTROY. A notification may destroy the control while one of its own
// handlers still runs, so the object is deleted only once no handler is on the stack.
struct ControlState {
    int depth = 0;
    bool destroyed = false;
};

constexpr int control_extra_bytes = sizeof(void*);

// The window procedure of a control whose state class T has T(HWND, const CREATESTRUCTA&) and
// LRESULT handle(UINT, WPARAM, LPARAM).
template <typename T>
LRESULT CALLBACK control_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        auto* created = new T(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, 0));
    if (!self) return DefWindowProcA(hwnd, msg, wparam, lparam);
    ++self->depth;
    LRESULT result = self->handle(msg, wparam, lparam);
    --self->depth;
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
        self->destroyed = true;
    }
    if (self->destroyed && self->depth == 0) delete self;
    return result;
}

void register_control_class(const char* name, WNDPROC proc, UINT class_style, LPCSTR cursor);

// Sends WM_CTLCOLOR* to the parent, which sets the DC's colours and returns the background
// brush; the platform's defaults serve when the parent gives none.
HBRUSH parent_color_brush(HWND hwnd, HDC dc, UINT ctlcolor_message);
// WM_COMMAND with the control's id and the notification code.
void notify_parent(HWND hwnd, WORD code);
// The font set by WM_SETFONT, or the system font without one.
HFONT font_or_default(HFONT font);
bool has_style(HWND hwnd, DWORD bits);
// Grey text with a white shadow, as disabled controls show it.
void draw_disabled_text(HDC dc, const char* text, RECT rect, UINT format);

}  // namespace w32::controls
