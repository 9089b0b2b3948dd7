// keybd_event, mouse_event and SendInput: input a program makes up goes through the same path as
// the user's, so it becomes the same messages in the same order.
#include <windows.h>

#include <algorithm>
#include <optional>

#include "user/input.h"
#include "user/reset.h"

namespace w32::user {
namespace {

// The modifiers pressed and the pointer moved through these calls, which the key state and the
// cursor show only once their messages are taken from the queue.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    // The last made-up move, from where the cursor was to where it goes: it counts while the
    // cursor is at either end, that is, until the user moves the pointer.
    POINT moved_from{-1, -1};
    std::optional<POINT> moved_to;
};

Modifiers& modifiers() {
    static Modifiers m;
    return m;
}

bool held(bool synthetic, int vk) { return synthetic || GetKeyState(vk) < 0; }

void note_modifier(UINT vk, bool down) {
    if (vk == VK_SHIFT) modifiers().shift = down;
    if (vk == VK_CONTROL) modifiers().ctrl = down;
}

// The character a printable key types on a US keyboard, as the host's text input brings it for
// a real key (also with Alt, for WM_SYSCHAR; never with Ctrl). Control characters come from
// TranslateMessage, as for real keys.
std::optional<unsigned char> typed_character(UINT vk) {
    const Modifiers& m = modifiers();
    if (held(m.ctrl, VK_CONTROL)) return std::nullopt;
    bool shift = held(m.shift, VK_SHIFT);
    if (vk >= 'A' && vk <= 'Z') {
        bool upper = shift != ((GetKeyState(VK_CAPITAL) & 1) != 0);
        return static_cast<unsigned char>(upper ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') return static_cast<unsigned char>(shift ? ")!@#$%^&*("[vk - '0'] : vk);
    if (vk == VK_SPACE) return ' ';
    return std::nullopt;
}

void key_event(UINT vk, bool down) {
    vk &= 0xFF;
    window_manager_input().key(vk, down);
    note_modifier(vk, down);
    if (!down) return;
    if (std::optional<unsigned char> ch = typed_character(vk)) window_manager_input().character(*ch);
}

// An absolute position is in 0..65535 over the screen; a relative move is in pixels (as with
// the mouse's acceleration off). The pointer stays on the screen.
POINT pointer_target(DWORD flags, LONG dx, LONG dy) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    POINT at;
    GetCursorPos(&at);
    const Modifiers& m = modifiers();
    auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    if (m.moved_to && (same(at, m.moved_from) || same(at, *m.moved_to))) at = *m.moved_to;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        at = POINT{MulDiv(dx, width, 65536), MulDiv(dy, height, 65536)};
    } else if (flags & MOUSEEVENTF_MOVE) {
        at.x += dx;
        at.y += dy;
    }
    at.x = std::clamp<LONG>(at.x, 0, width - 1);
    at.y = std::clamp<LONG>(at.y, 0, height - 1);
    return at;
}

// The events of one call, in the order Windows takes them: the move, the buttons, the wheel.
void mouse_events(DWORD flags, LONG dx, LONG dy, DWORD data) {
    POINT at = pointer_target(flags, dx, dy);
    if (flags & (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE)) {
        window_manager_input().mouse_move(at.x, at.y);
        GetCursorPos(&modifiers().moved_from);
        modifiers().moved_to = at;
    }
    struct ButtonFlag {
        DWORD flag;
        display::Button button;
        bool down;
    };
    static const ButtonFlag buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, display::Button::left, true},     {MOUSEEVENTF_LEFTUP, display::Button::left, false},
        {MOUSEEVENTF_RIGHTDOWN, display::Button::right, true},   {MOUSEEVENTF_RIGHTUP, display::Button::right, false},
        {MOUSEEVENTF_MIDDLEDOWN, display::Button::middle, true}, {MOUSEEVENTF_MIDDLEUP, display::Button::middle, false}};
    for (const ButtonFlag& b : buttons)
        if (flags & b.flag) window_manager_input().mouse_button(b.button, b.down, at.x, at.y);
    // The window manager counts the wheel in notches; a part of a notch is left out.
    if ((flags & MOUSEEVENTF_WHEEL) && static_cast<int>(data) / WHEEL_DELTA != 0)
        window_manager_input().mouse_wheel(static_cast<int>(data) / WHEEL_DELTA, at.x, at.y);
}

}  // namespace

void reset_synthetic_input() { modifiers() = Modifiers{}; }

}  // namespace w32::user

using namespace w32::user;

extern "C" {

void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo) {
    key_event(bVk, !(dwFlags & KEYEVENTF_KEYUP));
}

void WINAPI mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo) {
    mouse_events(dwFlags, static_cast<LONG>(dx), static_cast<LONG>(dy), dwData);
}

// Returns how many events it inserted: none when the size of a record is not that of INPUT.
UINT WINAPI SendInput(UINT cInputs, LPINPUT pInputs, int cbSize) {
    if (!pInputs || cbSize != static_cast<int>(sizeof(INPUT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (UINT i = 0; i < cInputs; ++i) {
        const INPUT& in = pInputs[i];
        if (in.type == INPUT_KEYBOARD)
            key_event(in.ki.wVk, !(in.ki.dwFlags & KEYEVENTF_KEYUP));
        else if (in.type == INPUT_MOUSE)
            mouse_events(in.mi.dwFlags, in.mi.dx, in.mi.dy, in.mi.mouseData);
    }
    return cInputs;
}

}  // extern "C"
