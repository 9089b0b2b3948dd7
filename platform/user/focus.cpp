// Keyboard focus, window activation and mouse capture.
#include "user/hooks.h"
#include "user/internal.h"
#include "user/reset.h"
#include "user/window.h"

#include <vector>

namespace w32::user {
namespace {

struct State {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

State& state() {
    static State s;
    return s;
}

bool is_within(HWND inner, HWND outer) { return inner && (inner == outer || IsChild(outer, inner)); }

bool can_be_activated(const Window& w) {
    return (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) && !w.destroying && takes_activation(w);
}

// The program's top-level windows hear when it gains the activation (its first window is
// activated) and when it loses it (no window of it stays active).
void tell_activation_of_program(bool active) {
    for (HWND h : std::vector<HWND>(top_level_windows()))
        if (Window* w = find_window_quiet(h); w && w->created) SendMessageA(h, WM_ACTIVATEAPP, active, 0);
}

}  // namespace

void reset_focus() { state() = State{}; }

// The activation moves only once the CBT hooks have let it.
std::optional<HWND> activate(HWND hWnd, bool by_mouse) {
    HWND old = state().active;
    if (hWnd) {
        Window* w = find_window(hWnd);
        if (!w) return nullptr;
        hWnd = root_of(hWnd);
        // A WS_CHILD window of the desktop is never the active window.
        if (!takes_activation(*find_window_quiet(hWnd))) return nullptr;
    }
    if (old == hWnd) return old;
    if (hWnd) {
        if (cbt_refuses_activation(hWnd, old, by_mouse)) return std::nullopt;
        if (!find_window_quiet(hWnd)) return nullptr;
    }
    if (old && find_window_quiet(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
    }
    state().active = hWnd;
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, hWnd, OBJID_WINDOW, CHILDID_SELF);
    if (!hWnd) {
        if (old) tell_activation_of_program(false);
        SetFocus(nullptr);
        return old;
    }
    if (top_level_windows().empty() || top_level_windows().front() != hWnd)
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!old) tell_activation_of_program(true);
    SendMessageA(hWnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(hWnd, WM_ACTIVATE, by_mouse ? WA_CLICKACTIVE : WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    // The newly active window's WM_ACTIVATE moves the focus (DefWindowProc to the window itself),
    // so the old focus hears WM_KILLFOCUS only now; a window that took none leaves the focus nowhere.
    if (state().active == hWnd && state().focus && !is_within(state().focus, hWnd)) SetFocus(nullptr);
    return old;
}


void forget_focus_within(HWND hwnd) {
    if (is_within(state().capture, hwnd)) ReleaseCapture();
    if (!is_within(state().focus, hwnd)) return;
    Window* w = find_window_quiet(hwnd);
    HWND parent = w ? w->parent : nullptr;
    Window* p = find_window_quiet(parent);
    SetFocus(p && !p->destroying && (p->style & WS_VISIBLE) && !(w->style & WS_DISABLED) ? parent : nullptr);
    // A CBT hook may refuse the focus to the parent; it never stays on a window going away.
    if (is_within(state().focus, hwnd)) SetFocus(nullptr);
}

// When the active window goes away, its owner takes over, else the topmost window that can.
HWND next_to_activate(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    Window* owner = w ? find_window_quiet(w->owner) : nullptr;
    if (owner && can_be_activated(*owner)) return owner->handle;
    for (HWND h : top_level_windows()) {
        Window* candidate = find_window_quiet(h);
        if (h != hwnd && candidate && can_be_activated(*candidate)) return h;
    }
    return nullptr;
}

void activate_next_after(HWND hwnd) {
    if (state().active != hwnd) return;
    if (HWND next = next_to_activate(hwnd)) activate(next, false);
    // A CBT hook may refuse that activation; a window going away never stays the active one.
    if (state().active == hwnd) SetActiveWindow(nullptr);
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

HWND WINAPI GetFocus(void) { return state().focus; }
HWND WINAPI GetActiveWindow(void) { return state().active; }
HWND WINAPI GetCapture(void) { return state().capture; }

HWND WINAPI SetFocus(HWND hWnd) {
    HWND old = state().focus;
    if (hWnd) {
        Window* w = find_window(hWnd);
        if (!w || w->destroying) return nullptr;
        if (hWnd != old && cbt_refuses(HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(old)))
            return nullptr;
        HWND root = root_of(hWnd);
        if (root != state().active) {
            if (!activate(root, false) || !find_window_quiet(hWnd)) return nullptr;
            old = state().focus;
        }
    }
    if (old == hWnd) return old;
    if (old && find_window_quiet(old)) {
        state().focus = hWnd;
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
        if (state().focus != hWnd) return old;
    }
    state().focus = hWnd;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hWnd, OBJID_CLIENT, CHILDID_SELF);
    if (hWnd) SendMessageA(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND WINAPI SetActiveWindow(HWND hWnd) { return activate(hWnd, false).value_or(nullptr); }

HWND WINAPI SetCapture(HWND hWnd) {
    HWND old = state().capture;
    state().capture = find_window_quiet(hWnd) ? hWnd : nullptr;
    if (old && old != state().capture) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    HWND old = state().capture;
    state().capture = nullptr;
    if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

}  // extern "C"
