#include "user/clock.h"

#include <windows.h>

#include <chrono>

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

void use_virtual(bool on) {
    state().is_virtual = on;
    state().virtual_now = 0;
}

void advance(uint64_t ms) { state().virtual_now += ms; }

}  // namespace w32::clock

extern "C" {

// The tick count starts at a value like a machine that has been up for a while.
DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(w32::clock::now_ms() + 1000000); }

}  // extern "C"
