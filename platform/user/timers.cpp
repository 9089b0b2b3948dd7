#include "user/reset.h"
#include "user/timers.h"

#include <algorithm>
#include <vector>

#include "user/clock.h"
#include "user/window.h"

namespace w32::user {
namespace {

// Windows raises periods below this to it.
constexpr UINT minimum_period_ms = 10;

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    uint64_t due;
    TIMERPROC proc;
};

std::vector<Timer>& timers() {
    static std::vector<Timer> t;
    return t;
}

std::vector<Timer>::iterator find_timer(HWND hwnd, UINT_PTR id) {
    return std::find_if(timers().begin(), timers().end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

bool matches(const Timer& t, HWND filter) { return !filter || t.hwnd == filter; }

}  // namespace

void reset_timers() { timers().clear(); }

bool take_due_timer(MSG& msg, HWND filter) {
    uint64_t now = clock::now_ms();
    Timer* due = nullptr;
    for (Timer& t : timers())
        if (t.due <= now && matches(t, filter) && (!due || t.due < due->due)) due = &t;
    if (!due) return false;
    due->due = now + due->period;
    msg = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), 0, {0, 0}};
    return true;
}

std::optional<uint64_t> next_timer_due() {
    std::optional<uint64_t> next;
    for (const Timer& t : timers())
        if (!next || t.due < *next) next = t.due;
    return next;
}

void kill_timers_of(HWND hwnd) {
    std::erase_if(timers(), [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    if (hWnd && !find_window(hWnd)) return 0;
    UINT period = std::max(uElapse, minimum_period_ms);
    if (!hWnd) {
        // A timer without a window gets an id of its own.
        static UINT_PTR next_id = 0x7FF0;
        nIDEvent = ++next_id;
    }
    uint64_t due = w32::clock::now_ms() + period;
    auto it = find_timer(hWnd, nIDEvent);
    if (it != timers().end())
        *it = Timer{hWnd, nIDEvent, period, due, lpTimerFunc};
    else
        timers().push_back(Timer{hWnd, nIDEvent, period, due, lpTimerFunc});
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto it = find_timer(hWnd, uIDEvent);
    if (it == timers().end()) {
        SetLastError(hWnd && !find_window_quiet(hWnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    timers().erase(it);
    return TRUE;
}

}  // extern "C"
