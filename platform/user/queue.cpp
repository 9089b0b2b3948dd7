#include "user/queue.h"

#include <algorithm>
#include <deque>

#include "display/host.h"
#include "kernel/trace.h"
#include "user/accessibility.h"
#include "user/clock.h"
#include "user/hooks.h"
#include "user/message_names.h"
#include "user/internal.h"
#include "user/reset.h"
#include "user/timers.h"
#include "user/window.h"

namespace w32::user {
namespace {

struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quit_code = 0;
    std::optional<uint64_t> wakeup;
    POINT last_pos{0, 0};
};

Queue& queue() {
    static Queue q;
    return q;
}

bool in_range(UINT message, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    return (!filter || m.hwnd == filter) && in_range(m.message, first, last);
}

bool take_posted(MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    auto& posted = queue().posted;
    auto it = std::find_if(posted.begin(), posted.end(),
                           [&](const MSG& m) { return matches(m, filter, first, last); });
    if (it == posted.end()) return false;
    msg = *it;
    if (remove) posted.erase(it);
    return true;
}

// How long the loop may sleep: until the next timer or platform deadline.
int wait_timeout_ms() {
    std::optional<uint64_t> next = next_deadline();
    if (!next) return -1;
    uint64_t now = clock::now_ms();
    return *next <= now ? 0 : static_cast<int>(*next - now);
}

void stamp(MSG& msg) {
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    queue().last_pos = msg.pt;
}

// One pass over the sources in Windows' order: posted, input, quit, paint, timers.
bool poll(MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    if (take_posted(msg, filter, first, last, remove)) return true;
    if (take_input_message(msg, filter, first, last, remove)) return true;
    if (queue().quit) {
        msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue().quit_code), 0, 0, {0, 0}};
        if (remove) queue().quit = false;
        return true;
    }
    if (in_range(WM_PAINT, first, last) && take_paint_message(msg, filter)) return true;
    if (in_range(WM_TIMER, first, last) && take_due_timer(msg, filter)) return true;
    return false;
}

}  // namespace

void reset_queue() { queue() = Queue{}; }

void post(const MSG& msg) { queue().posted.push_back(msg); }

void drop_messages_for(HWND hwnd) {
    std::erase_if(queue().posted, [&](const MSG& m) { return m.hwnd == hwnd; });
}

void set_wakeup(std::optional<uint64_t> when_ms) { queue().wakeup = when_ms; }

std::optional<uint64_t> next_deadline() {
    std::optional<uint64_t> next = next_timer_due();
    if (queue().wakeup && (!next || *queue().wakeup < *next)) next = queue().wakeup;
    return next;
}

bool next_message(MSG& msg, HWND filter, UINT first, UINT last, bool remove, bool wait) {
    for (;;) {
        if (queue().wakeup && *queue().wakeup <= clock::now_ms()) caret_tick();
        if (poll(msg, filter, first, last, remove)) {
            stamp(msg);
            return true;
        }
        present_screen();
        if (!wait) {
            serve_accessibility(0);
            display::host().wait(0);
            if (poll(msg, filter, first, last, remove)) {
                stamp(msg);
                return true;
            }
            return false;
        }
        display::host().wait(serve_accessibility(wait_timeout_ms()));
    }
}

LRESULT call_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Window* w = find_window(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wparam, lparam);
}

BOOL post_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd && !find_window(hwnd)) return FALSE;
    post(MSG{hwnd, message, wparam, lparam, 0, {0, 0}});
    return TRUE;
}

LRESULT dispatch(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    return call_window_proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// A window and a message, traced by class and title and by name.
struct Target {
    HWND hwnd;
};
struct MessageId {
    HWND hwnd;
    UINT message;
};

std::string describe(Target target) { return window_description(target.hwnd); }
std::string describe(MessageId id) { return message_description(id.hwnd, id.message); }

// A dispatched message, traced as the window, message and parameters it holds.
struct Message {
    const MSG* msg;
};

std::string describe(const Message& m) {
    using w32::trace::Hex;
    if (!m.msg) return "NULL";
    return "{" + describe(Target{m.msg->hwnd}) + ", " + describe(MessageId{m.msg->hwnd, m.msg->message}) + ", " +
           describe(Hex{m.msg->wParam}) + ", " + describe(Hex{static_cast<uintptr_t>(m.msg->lParam)}) + "}";
}

}  // namespace w32::user

using namespace w32::user;
using w32::trace::Hex;

extern "C" {

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!lpMsg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (hWnd && !find_window(hWnd)) return -1;
    next_message(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, true);
    pass_retrieved_message(*lpMsg, true);
    return lpMsg->message != WM_QUIT;
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!lpMsg) return FALSE;
    bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    if (!next_message(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, remove, false)) return FALSE;
    pass_retrieved_message(*lpMsg, remove);
    return TRUE;
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return w32::trace::call(w32::trace::message, "PostMessageA", [&] { return post_message(hWnd, Msg, wParam, lParam); },
                            Target{hWnd}, MessageId{hWnd, Msg}, Hex{wParam}, Hex{static_cast<uintptr_t>(lParam)});
}

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return w32::trace::call(w32::trace::message, "SendMessageA", [&] { return send_through_hooks(hWnd, Msg, wParam, lParam); },
                            Target{hWnd}, MessageId{hWnd, Msg}, Hex{wParam}, Hex{static_cast<uintptr_t>(lParam)});
}

void WINAPI PostQuitMessage(int nExitCode) {
    w32::user::Queue& q = w32::user::queue();
    q.quit = true;
    q.quit_code = nExitCode;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    return w32::trace::call(w32::trace::message, "DispatchMessageA", [&] { return dispatch(lpMsg); }, Message{lpMsg});
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) { return lpMsg && translate_key(*lpMsg); }

DWORD WINAPI GetMessagePos(void) {
    POINT p = w32::user::queue().last_pos;
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}


}  // extern "C"
