// Directories and files by name: CreateDirectoryA, RemoveDirectoryA, DeleteFileA, MoveFileA and
// GetFileAttributesA, with the error codes Windows gives.
#include "kernel/alias_table.h"
#include "kernel/errors.h"
#include "kernel/hostfile.h"
#include "kernel/open_files.h"
#include "kernel/paths.h"
#include "kernel/trace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <winbase.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace w32::kernel {
namespace {

bool resolve_existing(LPCSTR path, WindowsPath& resolved, std::string& host, struct stat& st, DWORD& error) {
    if (!resolve_path(path, resolved, host, error)) return false;
    if (::stat(host.c_str(), &st) == 0 || ::lstat(host.c_str(), &st) == 0) return true;
    error = error_from_errno(errno);
    return false;
}

bool is_current_directory(const std::string& host) {
    std::unique_ptr<char, decltype(&std::free)> target(::realpath(host.c_str(), nullptr), &std::free);
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return target && cwd && std::string(target.get()) == cwd.get();
}

BOOL create_directory(LPCSTR lpPathName) {
    WindowsPath resolved;
    std::string host;
    DWORD error = ERROR_SUCCESS;
    if (!resolve_path(lpPathName, resolved, host, error)) return fail(error, FALSE);
    // Windows 95 refuses a root and a device's name alike.
    if (resolved.names.empty() || is_reserved_device_name(resolved.names.back())) return fail(ERROR_ACCESS_DENIED, FALSE);
    if (::mkdir(host.c_str(), 0777) != 0)
        return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(errno), FALSE);
    alias_new_entry(host);
    return TRUE;
}

BOOL remove_directory(LPCSTR lpPathName) {
    WindowsPath resolved;
    std::string host;
    struct stat st;
    DWORD error = ERROR_SUCCESS;
    if (!resolve_existing(lpPathName, resolved, host, st, error)) return fail(error, FALSE);
    if (resolved.names.empty()) return fail(ERROR_ACCESS_DENIED, FALSE);
    if (!S_ISDIR(st.st_mode)) return fail(ERROR_DIRECTORY, FALSE);
    // Windows holds the current directory open, so it cannot be removed.
    if (is_current_directory(host)) return fail(ERROR_SHARING_VIOLATION, FALSE);
    if (::rmdir(host.c_str()) != 0)
        return fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : errno == ENOTDIR ? ERROR_DIRECTORY : error_from_errno(errno), FALSE);
    return TRUE;
}

BOOL delete_file(LPCSTR lpFileName) {
    WindowsPath resolved;
    std::string host;
    struct stat st;
    DWORD error = ERROR_SUCCESS;
    if (!resolve_existing(lpFileName, resolved, host, st, error)) return fail(error, FALSE);
    // Windows deletes no directory and no read-only file through DeleteFile.
    if (S_ISDIR(st.st_mode) || is_read_only(host)) return fail(ERROR_ACCESS_DENIED, FALSE);
    if (is_held_open(st.st_dev, st.st_ino)) return fail(ERROR_SHARING_VIOLATION, FALSE);
    if (::unlink(host.c_str()) != 0) return fail(error_from_errno(errno), FALSE);
    return TRUE;
}

// A rename on the host, so that the file keeps its bytes, times and attributes, and a crash leaves
// it under one name or the other. Only within one host file system: Windows copies a file to
// another drive, which here fails with ERROR_NOT_SAME_DEVICE instead.
BOOL move_file(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
    WindowsPath from_resolved, to_resolved;
    std::string from, to;
    struct stat st;
    DWORD error = ERROR_SUCCESS;
    if (!resolve_existing(lpExistingFileName, from_resolved, from, st, error)) return fail(error, FALSE);
    if (!resolve_path(lpNewFileName, to_resolved, to, error)) return fail(error, FALSE);
    if (from_resolved.names.empty() || to_resolved.names.empty()) return fail(ERROR_ACCESS_DENIED, FALSE);
    // The same file under another case of its name: Windows renames it; here the host name stays.
    if (from == to) return TRUE;
    if (is_held_open(st.st_dev, st.st_ino)) return fail(ERROR_SHARING_VIOLATION, FALSE);
    // The new name is never replaced, even when it appears after the test.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return fail(ERROR_ALREADY_EXISTS, FALSE);
        if (errno == EXDEV) return fail(ERROR_NOT_SAME_DEVICE, FALSE);
        return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(errno), FALSE);
    }
    return TRUE;
}

DWORD file_attributes(LPCSTR lpFileName) {
    WindowsPath resolved;
    std::string host;
    DWORD error = ERROR_SUCCESS;
    if (!resolve_path(lpFileName, resolved, host, error)) return fail(error, INVALID_FILE_ATTRIBUTES);
    const DWORD attributes = attributes_of(host, resolved.names.empty() ? "" : resolved.names.back(), error);
    if (attributes == INVALID_FILE_ATTRIBUTES) return fail(error, INVALID_FILE_ATTRIBUTES);
    return attributes;
}

}  // namespace
}  // namespace w32::kernel

using namespace w32::kernel;
using w32::trace::Path;

extern "C" {

BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
    return w32::trace::call(w32::trace::file, "CreateDirectoryA", [&] { return create_directory(lpPathName); },
                            Path{lpPathName}, lpSecurityAttributes);
}

BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName) {
    return w32::trace::call(w32::trace::file, "RemoveDirectoryA", [&] { return remove_directory(lpPathName); },
                            Path{lpPathName});
}

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
    return w32::trace::call(w32::trace::file, "DeleteFileA", [&] { return delete_file(lpFileName); }, Path{lpFileName});
}

BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
    return w32::trace::call(w32::trace::file, "MoveFileA", [&] { return move_file(lpExistingFileName, lpNewFileName); },
                            Path{lpExistingFileName}, Path{lpNewFileName});
}

DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName) {
    return w32::trace::call(w32::trace::file, "GetFileAttributesA", [&] { return file_attributes(lpFileName); },
                            Path{lpFileName});
}

}  // extern "C"
