// Host input becomes window messages here: mouse events go to the capture window or the window
// under the pointer (with hit-testing, activation and double clicks), keys to the focus window.
#include "user/input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <optional>

#include "user/clock.h"
#include "user/hooks.h"
#include "user/internal.h"
#include "user/reset.h"
#include "user/window.h"

namespace w32::user {
namespace {

enum class Kind { move, button, wheel, key, character };

// What an event becomes for a GetMessage or PeekMessage call.
enum class Outcome {
    message,  // a message for the call
    left,     // a message the call's filter does not take: it stays queued
    eaten,    // a hook ate it: it leaves the queue as no message
    none,     // no message (no window for it, or a click a modal window refused)
};

struct Filter {
    HWND hwnd;
    UINT first;
    UINT last;
};

struct Event {
    Kind kind;
    int x = 0, y = 0;
    display::Button button = display::Button::left;
    bool down = false;
    int delta = 0;
    UINT vk = 0;
    unsigned char ch = 0;
};

struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0;
    uint64_t time = 0;
    POINT pt{0, 0};
};

struct State {
    std::deque<Event> events;
    std::array<BYTE, 256> keys{};  // bit 7: down, bit 0: toggled
    POINT cursor{0, 0};
    LastClick last_click;
    bool key_eaten = false;  // the text the eaten key typed goes with it
};

State& state() {
    static State s;
    return s;
}

bool key_down(UINT vk) { return (state().keys[vk & 0xFF] & 0x80) != 0; }

WPARAM mouse_key_flags() {
    WPARAM f = 0;
    if (key_down(VK_LBUTTON)) f |= MK_LBUTTON;
    if (key_down(VK_RBUTTON)) f |= MK_RBUTTON;
    if (key_down(VK_MBUTTON)) f |= MK_MBUTTON;
    if (key_down(VK_SHIFT)) f |= MK_SHIFT;
    if (key_down(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

UINT button_vk(display::Button b) {
    return b == display::Button::left ? VK_LBUTTON : b == display::Button::right ? VK_RBUTTON : VK_MBUTTON;
}

UINT client_button_message(display::Button b, bool down) {
    switch (b) {
    case display::Button::left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case display::Button::right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

bool is_double_click(HWND hwnd, UINT message, POINT pt) {
    const LastClick& last = state().last_click;
    return last.hwnd == hwnd && last.message == message &&
           clock::now_ms() - last.time <= GetDoubleClickTime() &&
           std::abs(pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

bool in_filter(const MSG& m, const Filter& f) {
    return (!f.hwnd || m.hwnd == f.hwnd) && ((f.first == 0 && f.last == 0) || (m.message >= f.first && m.message <= f.last));
}

// Clicking into a window that a modal window has disabled only rings the bell.
bool blocked_by_modal(HWND target) {
    Window* root = find_window_quiet(root_of(target));
    return root && (root->style & WS_DISABLED);
}

void activate_on_click(HWND target) {
    HWND root = root_of(target);
    if (root == GetActiveWindow()) return;
    LRESULT r = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), 0);
    if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT) activate(root, true);
}

// The window beneath `w` at the point: a lower sibling (or the deepest child of one), else the
// parent. Used to look through windows that call themselves transparent.
HWND window_below(HWND hwnd, POINT pt) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !w->parent) return nullptr;
    std::vector<HWND>& siblings = siblings_of(*w);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    for (++it; it != siblings.end(); ++it) {
        Window* s = find_window_quiet(*it);
        if (!s || !(s->style & WS_VISIBLE)) continue;
        RECT r = window_rect_on_screen(*s);
        if (!PtInRect(&r, pt)) continue;
        if (s->style & WS_DISABLED) return w->parent;
        POINT client = pt;
        ScreenToClient(*it, &client);
        HWND inner = ChildWindowFromPoint(*it, client);
        return inner && inner != *it && IsWindowEnabled(inner) && IsWindowVisible(inner) ? inner : *it;
    }
    return w->parent;
}

// The window that takes a mouse event at the point, and its hit-test code. A window that answers
// HTTRANSPARENT (a static label, a frame) lets the window beneath it have the event.
HWND mouse_target(POINT pt, LRESULT& hit) {
    HWND target = WindowFromPoint(pt);
    for (int depth = 0; target && depth < 32; ++depth) {
        hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (hit != HTTRANSPARENT) return target;
        target = window_below(target, pt);
    }
    return target;
}

WPARAM mouse_wparam(LRESULT hit) { return hit == HTCLIENT ? mouse_key_flags() : static_cast<WPARAM>(hit); }

// A move or a button on the window at the point: a client message there, else a non-client one
// with the hit-test code; a second press soon and close enough is a double click.
MSG pointer_message(const Event& e, const Window& w, LRESULT hit) {
    POINT pt{e.x, e.y};
    UINT message;
    LPARAM lparam;
    if (hit == HTCLIENT) {
        message = e.kind == Kind::move ? WM_MOUSEMOVE : client_button_message(e.button, e.down);
        POINT client = pt;
        ScreenToClient(w.handle, &client);
        lparam = MAKELPARAM(client.x, client.y);
    } else {
        message = e.kind == Kind::move ? WM_NCMOUSEMOVE
                                       : client_button_message(e.button, e.down) - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
        lparam = MAKELPARAM(pt.x, pt.y);
    }
    bool wants_double = hit != HTCLIENT || (w.cls->style & CS_DBLCLKS);
    if (e.kind == Kind::button && e.down && wants_double && is_double_click(w.handle, message, pt))
        message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    return MSG{w.handle, message, mouse_wparam(hit), lparam, 0, pt};
}

// The wheel turns for the focus window, else for the window under the pointer.
MSG wheel_message(const Event& e, HWND under) {
    HWND focus = GetFocus();
    return MSG{focus ? focus : under, WM_MOUSEWHEEL, MAKEWPARAM(mouse_key_flags(), e.delta * WHEEL_DELTA),
               MAKELPARAM(e.x, e.y), 0, POINT{e.x, e.y}};
}

// A button's double click comes two after its press, in the client and in the non-client series.
bool is_double(UINT press) {
    UINT first = press >= WM_LBUTTONDOWN ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
    return (press - first) % 3 == 2;
}

// A press taken from the queue activates its window and is remembered for the next double click.
void take_press(const MSG& press) {
    activate_on_click(press.hwnd);
    if (is_double(press.message))
        state().last_click = LastClick{};
    else
        state().last_click = LastClick{press.hwnd, press.message, clock::now_ms(), press.pt};
}

Outcome mouse_message(const Event& e, MSG& msg, const Filter& filter, bool remove) {
    HWND target = GetCapture();
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = mouse_target(POINT{e.x, e.y}, hit);
        if (!target) return Outcome::none;
    }
    const Window* w = find_window_quiet(target);
    if (!w) return Outcome::none;
    msg = e.kind == Kind::wheel ? wheel_message(e, target) : pointer_message(e, *w, hit);
    if (!in_filter(msg, filter)) return Outcome::left;
    bool press = e.kind == Kind::button && e.down;
    if (press && blocked_by_modal(target)) {
        if (remove) MessageBeep(0);
        return Outcome::none;
    }
    if (mouse_hook_eats(msg, hit, remove)) return Outcome::eaten;
    if (press && remove) take_press(msg);
    return find_window_quiet(msg.hwnd) ? Outcome::message : Outcome::none;
}

LPARAM key_lparam(UINT vk, bool down, bool was_down, bool alt) {
    LPARAM l = 1;
    if (alt) l |= 1 << 29;
    if (was_down) l |= 1 << 30;
    if (!down) l |= static_cast<LPARAM>(1u << 31);
    return static_cast<LPARAM>(static_cast<uint32_t>(l));
}

// The key state follows every key that leaves the queue, also one a hook ate.
void key_leaves_queue(const Event& e, bool eaten) {
    BYTE& k = state().keys[e.vk & 0xFF];
    if (e.down) {
        if (!(k & 0x80)) k ^= 0x01;
        k |= 0x80;
    } else {
        k &= ~0x80;
    }
    state().key_eaten = eaten && e.down;
}

Outcome key_message(const Event& e, MSG& msg, const Filter& filter, bool remove) {
    bool alt = key_down(VK_MENU);
    bool was_down = key_down(e.vk);
    HWND focus = GetFocus();
    HWND target = focus ? focus : GetActiveWindow();
    if (!target) {
        if (remove) key_leaves_queue(e, false);
        return Outcome::none;
    }
    bool sys = alt || e.vk == VK_F10 || !focus || e.vk == VK_MENU;
    UINT message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    msg = MSG{target, message, e.vk, key_lparam(e.vk, e.down, was_down, alt && e.vk != VK_MENU), 0, state().cursor};
    if (!in_filter(msg, filter)) return Outcome::left;
    bool eaten = keyboard_hook_eats(msg, remove);
    if (eaten || remove) key_leaves_queue(e, eaten);
    return eaten ? Outcome::eaten : Outcome::message;
}

// Text typed by a key that a hook ate goes with the key, as no WM_CHAR would be made of it.
Outcome character_message(const Event& e, MSG& msg, const Filter& filter) {
    if (state().key_eaten) return Outcome::eaten;
    HWND target = GetFocus();
    if (!target) return Outcome::none;
    bool alt = key_down(VK_MENU);
    msg = MSG{target, alt ? static_cast<UINT>(WM_SYSCHAR) : static_cast<UINT>(WM_CHAR), e.ch, key_lparam(0, true, false, alt),
              0, state().cursor};
    return in_filter(msg, filter) ? Outcome::message : Outcome::left;
}

Outcome convert(const Event& e, MSG& msg, const Filter& filter, bool remove) {
    switch (e.kind) {
    case Kind::move:
    case Kind::button:
    case Kind::wheel:
        if (remove) {
            state().cursor = POINT{e.x, e.y};
            if (e.kind == Kind::button) {
                BYTE& k = state().keys[button_vk(e.button)];
                k = e.down ? (k | 0x80) : (k & ~0x80);
            }
        }
        return mouse_message(e, msg, filter, remove);
    case Kind::key: return key_message(e, msg, filter, remove);
    case Kind::character: return character_message(e, msg, filter);
    }
    return Outcome::none;
}

void push(const Event& e) { state().events.push_back(e); }

}  // namespace

void reset_input() {
    state() = State{};
    reset_synthetic_input();
}

bool take_input_message(MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    while (!state().events.empty()) {
        Event e = state().events.front();
        MSG m{};
        Outcome outcome = convert(e, m, Filter{filter, first, last}, remove);
        if (outcome == Outcome::left || (outcome == Outcome::none && !remove)) return false;
        if (remove || outcome == Outcome::eaten) state().events.pop_front();
        if (outcome == Outcome::message) {
            msg = m;
            return true;
        }
    }
    return false;
}

std::optional<unsigned char> key_character(UINT vk, bool ctrl, bool alt) {
    if (ctrl && alt) return std::nullopt;  // AltGr: its characters come as text
    if (!ctrl) {
        switch (vk) {
        case VK_BACK: return '\b';
        case VK_TAB: return '\t';
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 0x1B;
        default: return std::nullopt;
        }
    }
    if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(vk - 'A' + 1);
    switch (vk) {
    case VK_OEM_4: return 0x1B;
    case VK_OEM_5: return 0x1C;
    case VK_OEM_6: return 0x1D;
    case VK_RETURN: return '\n';
    case VK_BACK: return 0x7F;
    default: return std::nullopt;
    }
}

// Printable characters come from the host's text input (as WM_CHAR, or WM_SYSCHAR with Alt);
// the characters of control keys are made here, from the key messages, as Windows does.
bool translate_key(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return FALSE;
    auto c = key_character(static_cast<UINT>(msg.wParam), key_down(VK_CONTROL), key_down(VK_MENU));
    if (!c) return FALSE;
    PostMessageA(msg.hwnd, msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, *c, msg.lParam);
    return TRUE;
}

}  // namespace w32::user

namespace w32::user {
namespace {

// The sink keeps the host's events in order; the message loop takes them one by one.
class WindowManagerInput final : public display::InputSink {
public:
    void mouse_move(int x, int y) override { push(Event{Kind::move, x, y}); }
    void mouse_button(display::Button button, bool down, int x, int y) override {
        Event e{Kind::button, x, y};
        e.button = button;
        e.down = down;
        push(e);
    }
    void mouse_wheel(int delta, int x, int y) override {
        Event e{Kind::wheel, x, y};
        e.delta = delta;
        push(e);
    }
    void key(UINT vk, bool down) override {
        Event e{Kind::key};
        e.vk = vk;
        e.down = down;
        push(e);
    }
    void character(unsigned char ch) override {
        Event e{Kind::character};
        e.ch = ch;
        push(e);
    }
    // The host window's close button acts as Alt+F4 on the active window.
    void close_requested() override {
        key(VK_MENU, true);
        key(VK_F4, true);
        key(VK_F4, false);
        key(VK_MENU, false);
    }
};

}  // namespace

display::InputSink& window_manager_input() {
    static WindowManagerInput sink;
    return sink;
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

BOOL WINAPI GetKeyboardState(PBYTE lpKeyState) {
    if (!lpKeyState) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::copy(state().keys.begin(), state().keys.end(), lpKeyState);
    return TRUE;
}

// The thread's key state as GetKeyState and the mouse messages' flags read it; the keys
// themselves are not pressed or released.
BOOL WINAPI SetKeyboardState(LPBYTE lpKeyState) {
    if (!lpKeyState) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::copy(lpKeyState, lpKeyState + state().keys.size(), state().keys.begin());
    return TRUE;
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    BYTE k = state().keys[nVirtKey & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    *lpPoint = state().cursor;
    return TRUE;
}

UINT WINAPI GetDoubleClickTime(void) { return 500; }

}  // extern "C"
