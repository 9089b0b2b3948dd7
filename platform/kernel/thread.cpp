// The program's thread. The platform runs a program's windows, queue and hooks on one thread
// of its own (the test harness hands that thread's turn back and forth), so there is one id.
#include <windows.h>

namespace {

constexpr DWORD program_thread_id = 0x0C;

}  // namespace

extern "C" DWORD WINAPI GetCurrentThreadId(void) { return program_thread_id; }
