// Window timers: WM_TIMER is made when a timer is due and nothing else waits.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

namespace w32::user {

bool take_due_timer(MSG& msg, HWND filter);
std::optional<uint64_t> next_timer_due();
void kill_timers_of(HWND hwnd);

}  // namespace w32::user
