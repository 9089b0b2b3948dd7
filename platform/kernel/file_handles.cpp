// Files by handle: CreateFileA, GetStdHandle, ReadFile, WriteFile, SetFilePointer, GetFileSize and
// CloseHandle.
// A handle holds its host file open with the access it asked for; a second opening of the same
// file is refused when the sharing of either handle does not allow the other's access, as Windows
// refuses it.
#include "kernel/alias_table.h"
#include "kernel/errors.h"
#include "kernel/hostfile.h"
#include "kernel/open_files.h"
#include "kernel/reset.h"
#include "kernel/paths.h"
#include "kernel/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <winbase.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

namespace w32::kernel {
namespace {

struct OpenFile {
    int fd = -1;
    DWORD access = 0;
    DWORD share = 0;
    dev_t device = 0;
    ino_t inode = 0;
    OpenFileMark mark;
    bool owns_fd = true;  // a standard stream stays open when its handle is closed
    ~OpenFile() {
        if (fd >= 0 && owns_fd) ::close(fd);
    }
};

std::mutex files_mutex;
std::map<HANDLE, std::unique_ptr<OpenFile>> files;

bool reads(DWORD access) { return (access & GENERIC_READ) != 0; }
bool writes(DWORD access) { return (access & GENERIC_WRITE) != 0; }

bool allows(const OpenFile& held, DWORD access, DWORD share) {
    if (reads(access) && !(held.share & FILE_SHARE_READ)) return false;
    if (writes(access) && !(held.share & FILE_SHARE_WRITE)) return false;
    if (reads(held.access) && !(share & FILE_SHARE_READ)) return false;
    if (writes(held.access) && !(share & FILE_SHARE_WRITE)) return false;
    return true;
}

bool shared_with_open_handles(const struct stat& st, DWORD access, DWORD share) {
    for (const auto& [handle, file] : files)
        if (file->device == st.st_dev && file->inode == st.st_ino && !allows(*file, access, share)) return false;
    return true;
}

int host_access(DWORD access) {
    if (reads(access) && writes(access)) return O_RDWR;
    return writes(access) ? O_WRONLY : O_RDONLY;
}

bool host_creation(DWORD disposition, DWORD access, int& flags, DWORD& error) {
    switch (disposition) {
    case CREATE_NEW: flags = O_CREAT | O_EXCL; return true;
    case CREATE_ALWAYS: flags = O_CREAT | O_TRUNC; return true;
    case OPEN_EXISTING: flags = 0; return true;
    case OPEN_ALWAYS: flags = O_CREAT; return true;
    case TRUNCATE_EXISTING:
        flags = O_TRUNC;
        if (writes(access)) return true;
        break;
    default: break;
    }
    error = ERROR_INVALID_PARAMETER;
    return false;
}

HANDLE create_file(LPCSTR path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) {
    int flags = 0;
    DWORD error = ERROR_SUCCESS;
    if (!path) return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    if (!host_creation(disposition, access, flags, error)) return fail(error, INVALID_HANDLE_VALUE);
    WindowsPath resolved;
    std::string host;
    if (!resolve_path(path, resolved, host, error)) return fail(error, INVALID_HANDLE_VALUE);
    if (resolved.names.empty() || is_reserved_device_name(resolved.names.back()))
        return fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    struct stat before;
    const bool existed = ::stat(host.c_str(), &before) == 0;
    if (existed && disposition == CREATE_NEW) return fail(ERROR_FILE_EXISTS, INVALID_HANDLE_VALUE);
    const bool changes = writes(access) || (flags & O_TRUNC);
    if (existed && (S_ISDIR(before.st_mode) || (changes && is_read_only(host))))
        return fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    std::lock_guard lock(files_mutex);
    if (existed && !shared_with_open_handles(before, access, share)) return fail(ERROR_SHARING_VIOLATION, INVALID_HANDLE_VALUE);
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    int fd = ::open(host.c_str(), host_access(access) | flags | O_CLOEXEC, mode);
    if (fd < 0) return fail(errno == ENOENT && !existed && !(flags & O_CREAT) ? ERROR_FILE_NOT_FOUND : error_from_errno(errno),
                            INVALID_HANDLE_VALUE);
    if (!existed) alias_new_entry(host);
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    struct stat st;
    ::fstat(fd, &st);
    file->access = access;
    file->share = share;
    file->device = st.st_dev;
    file->inode = st.st_ino;
    file->mark = OpenFileMark(st.st_dev, st.st_ino);
    HANDLE handle = file.get();
    files.emplace(handle, std::move(file));
    // Windows tells a caller that asked to create a file which was already there.
    set_last_error(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                              : ERROR_SUCCESS);
    return handle;
}

OpenFile* file_of(HANDLE handle) {
    auto found = files.find(handle);
    return found == files.end() ? nullptr : found->second.get();
}

// Moves count bytes through the host call (read or write) until all are done, the end of the file
// is reached (a read of nothing) or the host fails.
template <class Bytes, class HostCall>
BOOL transfer(HANDLE handle, Bytes* bytes, DWORD count, LPDWORD done, LPOVERLAPPED overlapped, DWORD access,
              HostCall host_call, DWORD host_error) {
    if (done) *done = 0;
    if (!done || overlapped || (!bytes && count)) return fail(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard lock(files_mutex);
    OpenFile* file = file_of(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE, FALSE);
    if (!(file->access & access)) return fail(ERROR_ACCESS_DENIED, FALSE);
    while (*done < count) {
        ssize_t n = host_call(file->fd, bytes + *done, count - *done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(host_error ? host_error : error_from_errno(errno), FALSE);
        if (n == 0) break;
        *done += static_cast<DWORD>(n);
    }
    return TRUE;
}

BOOL read_file(HANDLE handle, LPVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED overlapped) {
    return transfer(handle, static_cast<char*>(buffer), count, done, overlapped, GENERIC_READ, ::read,
                    DWORD{ERROR_READ_FAULT});
}

BOOL write_file(HANDLE handle, LPCVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED overlapped) {
    return transfer(handle, static_cast<const char*>(buffer), count, done, overlapped, GENERIC_WRITE, ::write,
                    DWORD{0});
}

DWORD set_file_pointer(HANDLE handle, LONG distance, PLONG distance_high, DWORD method) {
    static constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (method > FILE_END) return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    // Without the high half the distance is a signed 32-bit number; with it, 64 bits.
    int64_t move = distance_high ? static_cast<int64_t>((uint64_t(uint32_t(*distance_high)) << 32) | uint32_t(distance))
                                 : int64_t{distance};
    std::lock_guard lock(files_mutex);
    OpenFile* file = file_of(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    off_t base = ::lseek(file->fd, 0, whence[method]);
    if (base < 0 || base + move < 0) return fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    off_t at = ::lseek(file->fd, base + move, SEEK_SET);
    if (at < 0) return fail(error_from_errno(errno), INVALID_SET_FILE_POINTER);
    if (distance_high) *distance_high = static_cast<LONG>(uint64_t(at) >> 32);
    // A position whose low half looks like the failure value is told apart by the last error.
    set_last_error(ERROR_SUCCESS);
    return static_cast<DWORD>(at);
}

DWORD get_file_size(HANDLE handle, LPDWORD size_high) {
    std::lock_guard lock(files_mutex);
    OpenFile* file = file_of(handle);
    if (!file) return fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
    struct stat st;
    if (::fstat(file->fd, &st) != 0) return fail(error_from_errno(errno), INVALID_FILE_SIZE);
    if (size_high) *size_high = static_cast<DWORD>(uint64_t(st.st_size) >> 32);
    set_last_error(ERROR_SUCCESS);
    return static_cast<DWORD>(st.st_size);
}

// The process's standard stream itself, not a copy, so that its handle follows a redirection of
// the stream; made at first use, and again after the program closed it. Null, as Windows gives a
// program started without the stream.
HANDLE std_handle(DWORD which) {
    static const struct {
        DWORD which;
        int fd;
        DWORD access;
    } streams[] = {{STD_INPUT_HANDLE, 0, GENERIC_READ}, {STD_OUTPUT_HANDLE, 1, GENERIC_WRITE},
                   {STD_ERROR_HANDLE, 2, GENERIC_WRITE}};
    static HANDLE handles[3];
    for (int i = 0; i < 3; ++i) {
        if (streams[i].which != which) continue;
        if (::fcntl(streams[i].fd, F_GETFD) == -1) return nullptr;
        std::lock_guard lock(files_mutex);
        if (handles[i] && file_of(handles[i])) return handles[i];
        auto file = std::make_unique<OpenFile>();
        file->fd = streams[i].fd;
        file->access = streams[i].access;
        file->share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        file->owns_fd = false;
        handles[i] = file.get();
        files.emplace(handles[i], std::move(file));
        return handles[i];
    }
    return fail(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
}

BOOL close_handle(HANDLE handle) {
    std::lock_guard lock(files_mutex);
    return files.erase(handle) ? TRUE : fail(ERROR_INVALID_HANDLE, FALSE);
}

}  // namespace

void reset_file_handles() {
    std::lock_guard lock(files_mutex);
    files.clear();
}

}  // namespace w32::kernel

using namespace w32::kernel;
using w32::trace::Hex;
using w32::trace::Path;

extern "C" {

HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    return w32::trace::call(
        w32::trace::file, "CreateFileA",
        [&] { return create_file(lpFileName, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes); },
        Path{lpFileName}, Hex{dwDesiredAccess}, Hex{dwShareMode}, lpSecurityAttributes, dwCreationDisposition,
        Hex{dwFlagsAndAttributes}, hTemplateFile);
}

HANDLE WINAPI GetStdHandle(DWORD nStdHandle) {
    return w32::trace::call(w32::trace::file, "GetStdHandle", [&] { return std_handle(nStdHandle); }, Hex{nStdHandle});
}

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped) {
    return w32::trace::call(
        w32::trace::file, "ReadFile",
        [&] { return read_file(hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, lpOverlapped); }, hFile,
        lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, lpOverlapped);
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped) {
    return w32::trace::call(
        w32::trace::file, "WriteFile",
        [&] { return write_file(hFile, lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten, lpOverlapped); }, hFile,
        lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten, lpOverlapped);
}

DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    return w32::trace::call(
        w32::trace::file, "SetFilePointer",
        [&] { return set_file_pointer(hFile, lDistanceToMove, lpDistanceToMoveHigh, dwMoveMethod); }, hFile,
        lDistanceToMove, lpDistanceToMoveHigh, dwMoveMethod);
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    return w32::trace::call(w32::trace::file, "GetFileSize", [&] { return get_file_size(hFile, lpFileSizeHigh); }, hFile,
                            lpFileSizeHigh);
}

BOOL WINAPI CloseHandle(HANDLE hObject) {
    return w32::trace::call(w32::trace::file, "CloseHandle", [&] { return close_handle(hObject); }, hObject);
}

}  // extern "C"
