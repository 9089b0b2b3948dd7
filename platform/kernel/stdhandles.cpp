// GetStdHandle and WriteFile on the standard handles: the host process's own standard streams,
// so that what a program writes to them reaches the terminal or file it was started with.
// Bytes go out as they are, as Windows writes them to a file.
#include <winbase.h>
#include <winerror.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "kernel/errors.h"
#include "kernel/trace.h"

namespace w32::kernel {
namespace {

// One object a stream, whose address is its handle.
struct StdStream {
    DWORD which;
    int fd;
};
StdStream streams[] = {{STD_INPUT_HANDLE, 0}, {STD_OUTPUT_HANDLE, 1}, {STD_ERROR_HANDLE, 2}};

StdStream* stream_of(HANDLE handle) {
    for (StdStream& stream : streams)
        if (handle == &stream) return &stream;
    return nullptr;
}

// Null, as a program started without the stream gets on Windows.
HANDLE std_handle(DWORD which) {
    for (StdStream& stream : streams)
        if (stream.which == which) return ::fcntl(stream.fd, F_GETFD) == -1 ? nullptr : &stream;
    return fail(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
}

BOOL write_file(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                LPVOID lpOverlapped) {
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
    const StdStream* stream = stream_of(hFile);
    if (!stream) return fail(ERROR_INVALID_HANDLE, FALSE);
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite != 0)) return fail(ERROR_INVALID_PARAMETER, FALSE);
    const char* bytes = static_cast<const char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToWrite) {
        const ssize_t put = ::write(stream->fd, bytes + done, nNumberOfBytesToWrite - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
            return fail(put < 0 && errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT, FALSE);
        }
        done += static_cast<DWORD>(put);
    }
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
    return TRUE;
}

}  // namespace
}  // namespace w32::kernel

using namespace w32::kernel;
using w32::trace::Hex;

extern "C" {

HANDLE WINAPI GetStdHandle(DWORD nStdHandle) {
    return w32::trace::call(w32::trace::file, "GetStdHandle", [&] { return std_handle(nStdHandle); }, Hex{nStdHandle});
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPVOID lpOverlapped) {
    return w32::trace::call(
        w32::trace::file, "WriteFile",
        [&] { return write_file(hFile, lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten, lpOverlapped); },
        hFile, lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten, lpOverlapped);
}

}  // extern "C"
