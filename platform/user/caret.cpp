// The one caret of the thread: an inverted bar in its window, blinking while it is shown.
#include "user/clock.h"
#include "user/internal.h"
#include "user/queue.h"
#include "user/reset.h"
#include "user/window.h"

namespace w32::user {
namespace {

constexpr UINT blink_ms = 530;

struct Caret {
    HWND hwnd = nullptr;
    int width = 0, height = 0;
    POINT pos{0, 0};
    int hide_count = 1;
    bool drawn = false;  // currently inverted on screen
};

Caret& caret() {
    static Caret c;
    return c;
}

void invert() {
    Caret& c = caret();
    HDC dc = GetDC(c.hwnd);
    if (!dc) return;
    PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
    ReleaseDC(c.hwnd, dc);
    c.drawn = !c.drawn;
}

void erase() {
    if (caret().drawn) invert();
}

void schedule() {
    Caret& c = caret();
    set_wakeup(c.hwnd && c.hide_count == 0 ? std::optional<uint64_t>(clock::now_ms() + blink_ms) : std::nullopt);
}

void show_now() {
    if (!caret().drawn) invert();
    schedule();
}

}  // namespace

void reset_caret() { caret() = Caret{}; }

void caret_tick() {
    if (caret().hwnd && caret().hide_count == 0) invert();
    schedule();
}

void caret_forget(HWND hwnd) {
    if (caret().hwnd != hwnd) return;
    caret() = Caret{};
    schedule();
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

BOOL WINAPI CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
    if (!find_window(hWnd)) return FALSE;
    DestroyCaret();
    caret() = Caret{hWnd, nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER),
                    nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER), {0, 0}, 1, false};
    return TRUE;
}

BOOL WINAPI DestroyCaret(void) {
    if (!caret().hwnd) return FALSE;
    erase();
    caret() = Caret{};
    schedule();
    return TRUE;
}

BOOL WINAPI SetCaretPos(int X, int Y) {
    if (!caret().hwnd) return FALSE;
    erase();
    caret().pos = POINT{X, Y};
    if (caret().hide_count == 0) show_now();
    return TRUE;
}

BOOL WINAPI HideCaret(HWND hWnd) {
    Caret& c = caret();
    if (!c.hwnd || (hWnd && hWnd != c.hwnd)) return FALSE;
    if (c.hide_count++ == 0) erase();
    schedule();
    return TRUE;
}

BOOL WINAPI ShowCaret(HWND hWnd) {
    Caret& c = caret();
    if (!c.hwnd || (hWnd && hWnd != c.hwnd) || c.hide_count == 0) return FALSE;
    if (--c.hide_count == 0) show_now();
    return TRUE;
}

UINT WINAPI GetCaretBlinkTime(void) { return blink_ms; }

}  // extern "C"
