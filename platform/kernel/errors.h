// The thread's last-error code and the translation of host errors into Win32 ones.
#pragma once
#include <windef.h>

namespace w32::kernel {

void set_last_error(DWORD error);
// How often this thread's last error has been set: the trace tells by it whether a call set one.
unsigned long last_error_settings();

// Keeps the thread's last error as it was, and as never set, for the platform's own work done
// between the program's calls (telling the accessibility bus of an event): the program's last
// error is its own, and the trace does not put it on the call that was running.
class LastErrorKept {
public:
    LastErrorKept();
    ~LastErrorKept();
    LastErrorKept(const LastErrorKept&) = delete;
    LastErrorKept& operator=(const LastErrorKept&) = delete;

private:
    DWORD error_;
    unsigned long settings_;
};

// Sets the thread's last error and returns `result`, so that a service can fail in one line.
template <typename T>
T fail(DWORD error, T result) {
    set_last_error(error);
    return result;
}

// For an errno of a host call on a path; ENOENT becomes ERROR_FILE_NOT_FOUND, since a caller that
// resolved the path's folders already knows that only the last component can be missing.
DWORD error_from_errno(int host_error);

}  // namespace w32::kernel
