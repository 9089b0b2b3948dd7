#include "user/clock.h"

#include <windows.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace w32::clock {
namespace {

struct State {
    bool is_virtual = false;
    uint64_t virtual_now = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

State& state() {
    static State s;
    return s;
}

}  // namespace

uint64_t now_ms() {
    if (state().is_virtual) return state().virtual_now;
    auto elapsed = std::chrono::steady_clock::now() - state().start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool is_virtual() { return state().is_virtual; }

void use_virtual(bool on) {
    state().is_virtual = on;
    state().virtual_now = 0;
}

void advance(uint64_t ms) { state().virtual_now += ms; }

namespace {

// The virtual clock's calendar starts on Friday 15 March 1996 at 10:09:30 UTC, in the zone of UTC,
// so that pictures of the time come out the same in every run.
constexpr int64_t virtual_epoch_ms = 826884570000;

int64_t wall_ms() {
    if (state().is_virtual) return virtual_epoch_ms + static_cast<int64_t>(state().virtual_now);
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

SYSTEMTIME to_system_time(const std::tm& t, int64_t ms) {
    return SYSTEMTIME{static_cast<WORD>(t.tm_year + 1900), static_cast<WORD>(t.tm_mon + 1), static_cast<WORD>(t.tm_wday),
                      static_cast<WORD>(t.tm_mday),        static_cast<WORD>(t.tm_hour),    static_cast<WORD>(t.tm_min),
                      static_cast<WORD>(t.tm_sec),         static_cast<WORD>(ms % 1000)};
}

SYSTEMTIME calendar_time(bool local) {
    int64_t ms = wall_ms();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm t{};
    if (local && !state().is_virtual)
        localtime_r(&seconds, &t);
    else
        gmtime_r(&seconds, &t);
    return to_system_time(t, ms);
}

}  // namespace

}  // namespace w32::clock

extern "C" {

// The tick count starts at a value like a machine that has been up for a while.
DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(w32::clock::now_ms() + 1000000); }

void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    if (lpSystemTime) *lpSystemTime = w32::clock::calendar_time(false);
}

void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    if (lpSystemTime) *lpSystemTime = w32::clock::calendar_time(true);
}

// On the virtual clock the time a program sleeps passes at once, so its timers fall due as they
// would have.
void WINAPI Sleep(DWORD dwMilliseconds) {
    if (w32::clock::is_virtual()) {
        w32::clock::advance(dwMilliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

}  // extern "C"
