// The window manager's time: the monotonic clock in the program, a virtual clock in tests.
#pragma once
#include <cstdint>

namespace w32::clock {

uint64_t now_ms();
void use_virtual(bool on);  // a virtual clock starts at 0 and moves only by advance()
void advance(uint64_t ms);
bool is_virtual();

}  // namespace w32::clock
