// Where the window manager tells an accessibility bridge what happens to its windows, with the
// events of NotifyWinEvent, and where the message loop gives the bridge its turn to answer its
// clients. The bridge lives above the window manager and installs itself; without one, the
// events go nowhere and the loop waits as it always did.
#pragma once
#include <windows.h>

namespace w32::user {

class AccessibilitySink {
public:
    virtual ~AccessibilitySink() = default;
    // One NotifyWinEvent: what happened (EVENT_*), to which window, object and child.
    virtual void win_event(DWORD event, HWND hwnd, LONG object, LONG child) = 0;
    // Answers what the clients asked, never blocking. about_to_wait says that the loop found
    // nothing to do and will sleep next. Returns the longest sleep (ms) the bridge allows before
    // its next turn.
    virtual int serve(bool about_to_wait) = 0;
};

void set_accessibility_sink(AccessibilitySink* sink);

// The message loop's turn for the bridge before it waits up to timeout_ms (-1: no limit);
// returns the wait the loop may do.
int serve_accessibility(int timeout_ms);

}  // namespace w32::user
