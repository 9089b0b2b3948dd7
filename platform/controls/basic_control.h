// What the controls share: their class registration, their parent's colours and notifications,
// and the font they draw with; and how each control's state lives and dies with its window.
#pragma once
#include <windows.h>

#include <memory>

#include "user/attached.h"

namespace w32::controls {

// Every control keeps its state in a C++ object that its window's record owns (user/attached.h):
// made at WM_NCCREATE, attached until WM_NCDESTROY, freed with the window at the latest. A
// parent may destroy the control inside any notification it sends, so whatever runs on the
// control's behalf holds the object (Held), which then lives until the last hold ends. A handler
// that finds `destroyed` set after a notification only returns.
class ControlState : public user::ControlData {
public:
    bool destroyed = false;
};

// The room in a control's window for what Windows' controls keep there; the state itself lives
// with the window's record.
constexpr int control_extra_bytes = sizeof(void*);

// The state of the control `hwnd` when it is a T, kept alive while this lives; empty when the
// window has none (before WM_NCCREATE, after WM_NCDESTROY, or no window at all) or its state
// is of another class.
template <typename T>
class Held {
public:
    explicit Held(HWND hwnd) : state_(std::dynamic_pointer_cast<T>(user::control_data(hwnd))) {}

    explicit operator bool() const { return state_ != nullptr; }
    T& operator*() const { return *state_; }
    T* operator->() const { return state_.get(); }

private:
    std::shared_ptr<T> state_;
};

// The window procedure of every control: T has T(HWND, const CREATESTRUCTA&) and
// LRESULT handle(UINT, WPARAM, LPARAM).
template <typename T>
LRESULT CALLBACK control_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE)
        user::attach_control_data(hwnd, std::make_shared<T>(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lparam)));
    Held<T> self(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wparam, lparam);
    LRESULT result = self->handle(msg, wparam, lparam);
    if (msg == WM_NCDESTROY) {
        user::attach_control_data(hwnd, nullptr);
        self->destroyed = true;
    }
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
