#include "kernel/hostfile.h"

#include "kernel/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace w32::kernel {
namespace {

// FILETIME counts 100-nanosecond intervals from 1601-01-01, 11644473600 seconds before 1970.
FILETIME filetime_of(const statx_timestamp& t) {
    const int64_t ticks = (static_cast<int64_t>(t.tv_sec) + 11644473600LL) * 10000000LL + t.tv_nsec / 100;
    const uint64_t value = ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

bool in_group(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(count);
    const int filled = ::getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i)
        if (groups[i] == gid) return true;
    return false;
}

// The permission bits speak even for the superuser, as Windows' read-only attribute does.
bool permits_write(const struct statx& st) {
    if (st.stx_uid == ::geteuid()) return st.stx_mode & S_IWUSR;
    if (in_group(st.stx_gid)) return st.stx_mode & S_IWGRP;
    return st.stx_mode & S_IWOTH;
}

// Follows links; a dangling link is described as the link itself.
bool examine(const std::string& host_path, struct statx& st, DWORD& error) {
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    if (::statx(AT_FDCWD, host_path.c_str(), 0, mask, &st) == 0) return true;
    if (errno == ENOENT && ::statx(AT_FDCWD, host_path.c_str(), AT_SYMLINK_NOFOLLOW, mask, &st) == 0) return true;
    error = error_from_errno(errno);
    return false;
}

DWORD attributes_from(const std::string& host_path, const std::string& host_name, const struct statx& st) {
    DWORD attributes = S_ISDIR(st.stx_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (host_name.size() > 1 && host_name[0] == '.' && host_name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
    // access() also sees read-only mounts; a dangling link has nothing behind it to refuse.
    if (!permits_write(st) || (::access(host_path.c_str(), W_OK) != 0 && errno != ENOENT))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

}  // namespace

DWORD attributes_of(const std::string& host_path, const std::string& host_name, DWORD& error) {
    struct statx st;
    if (!examine(host_path, st, error)) return INVALID_FILE_ATTRIBUTES;
    return attributes_from(host_path, host_name, st);
}

bool is_read_only(const std::string& host_path) {
    struct statx st;
    DWORD error;
    return examine(host_path, st, error) && attributes_from(host_path, "", st) & FILE_ATTRIBUTE_READONLY;
}

bool find_data_of(const std::string& host_path, const std::string& host_name, const std::string& ansi_name,
                  WIN32_FIND_DATAA& data, DWORD& error) {
    struct statx st;
    if (!examine(host_path, st, error)) return false;
    data = WIN32_FIND_DATAA{};
    data.dwFileAttributes = attributes_from(host_path, host_name, st);
    data.ftLastWriteTime = filetime_of(st.stx_mtime);
    data.ftLastAccessTime = filetime_of(st.stx_atime);
    data.ftCreationTime = st.stx_mask & STATX_BTIME ? filetime_of(st.stx_btime) : data.ftLastWriteTime;
    if (!S_ISDIR(st.stx_mode)) {
        data.nFileSizeHigh = static_cast<DWORD>(st.stx_size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(st.stx_size);
    }
    // A host name is at most 255 bytes, and its ANSI form no longer; cut it all the same rather
    // than overrun the record. No 8.3 alias is made: cAlternateFileName stays empty, as Windows
    // leaves it for names that need none.
    const size_t length = std::min(ansi_name.size(), sizeof data.cFileName - 1);
    std::memcpy(data.cFileName, ansi_name.data(), length);
    data.cFileName[length] = '\0';
    return true;
}

}  // namespace w32::kernel
