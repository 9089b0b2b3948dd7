// What the controls share: their class registration, their parent's colours and notifications,
// and the font they draw with; and how each control's state lives and dies with its window.
#pragma once
#include <windows.h>

namespace w32::controls {

// Every control keeps its state in a C++ object that its window owns: made at WM_NCCREATE, its
// pointer in the window's extra bytes until WM_NCDESTROY. A parent may destroy the control
// inside any notification it sends, so whatever runs on the control's behalf holds the object
// (Held), and the object goes only when the last hold ends. A handler that finds `destroyed` set
// after a notification only returns.
class ControlState {
public:
    bool destroyed = false;

private:
    template <typename>
    friend class Held;
    int holds_ = 0;
};

constexpr int control_extra_bytes = sizeof(void*);

// The state of the control `hwnd`, of class T, kept alive while this lives; empty when the window
// has none (before WM_NCCREATE, after WM_NCDESTROY, or no window at all).
template <typename T>
class Held {
public:
    explicit Held(HWND hwnd) : state_(reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, 0))) {
        if (state_) ++state_->holds_;
    }
    ~Held() {
        if (state_ && --state_->holds_ == 0 && state_->destroyed) delete state_;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    explicit operator bool() const { return state_ != nullptr; }
    T& operator*() const { return *state_; }
    T* operator->() const { return state_; }

private:
    T* state_;
};

// The window procedure of every control: T has T(HWND, const CREATESTRUCTA&) and
// LRESULT handle(UINT, WPARAM, LPARAM).
template <typename T>
LRESULT CALLBACK control_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        auto* created = new T(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(created));
    }
    Held<T> self(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wparam, lparam);
    LRESULT result = self->handle(msg, wparam, lparam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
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
