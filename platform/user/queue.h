// The thread's message queue: posted messages, host input, the quit request, and the paint
// and timer messages that are made up only when nothing else waits.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

namespace w32::user {

void post(const MSG& msg);
// Forgets everything queued for a window that is going away.
void drop_messages_for(HWND hwnd);
// The next message for the filter; waits for one when `wait` is set.
bool next_message(MSG& msg, HWND filter, UINT first, UINT last, bool remove, bool wait);

// A deadline of the platform's own (the caret's blink), woken for like a timer.
void set_wakeup(std::optional<uint64_t> when_ms);
// The earliest moment the loop has something to do without new input.
std::optional<uint64_t> next_deadline();

LRESULT call_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace w32::user
