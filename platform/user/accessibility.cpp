#include "user/accessibility.h"

#include <algorithm>

namespace w32::user {
namespace {

AccessibilitySink*& installed_sink() {
    static AccessibilitySink* sink = nullptr;
    return sink;
}

}  // namespace

void set_accessibility_sink(AccessibilitySink* sink) { installed_sink() = sink; }

int serve_accessibility(int timeout_ms) {
    AccessibilitySink* sink = installed_sink();
    if (!sink) return timeout_ms;
    int longest = sink->serve(timeout_ms != 0);
    if (longest < 0) return timeout_ms;
    return timeout_ms < 0 ? longest : std::min(timeout_ms, longest);
}

}  // namespace w32::user

extern "C" void WINAPI NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
    if (w32::user::AccessibilitySink* sink = w32::user::installed_sink()) sink->win_event(event, hwnd, idObject, idChild);
}
