#include "kernel/hostfile.h"

#include "kernel/errors.h"
#include "kernel/bounded_copy.h"
#include "kernel/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

constexpr unsigned examined = STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID;

// Follows links; a dangling link is described as the link itself. `path` is relative to the
// open folder `dir`, which is AT_FDCWD for a path of its own.
bool examine(int dir, const char* path, struct statx& st, DWORD& error) {
    if (::statx(dir, path, 0, examined, &st) == 0) return true;
    if (errno == ENOENT && ::statx(dir, path, AT_SYMLINK_NOFOLLOW, examined, &st) == 0) return true;
    error = error_from_errno(errno);
    return false;
}

bool on_read_only_mount(const char* path) {
    struct statvfs fs;
    return ::statvfs(path, &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

DWORD attributes_from(const std::string& host_name, const struct statx& st, bool read_only) {
    DWORD attributes = S_ISDIR(st.stx_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (host_name.size() > 1 && host_name[0] == '.' && host_name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (read_only) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

void fill_find_data(const struct statx& st, DWORD attributes, const std::string& ansi_name, WIN32_FIND_DATAA& data) {
    data = WIN32_FIND_DATAA{};
    data.dwFileAttributes = attributes;
    data.ftLastWriteTime = filetime_of(st.stx_mtime);
    data.ftLastAccessTime = filetime_of(st.stx_atime);
    data.ftCreationTime = st.stx_mask & STATX_BTIME ? filetime_of(st.stx_btime) : data.ftLastWriteTime;
    if (!S_ISDIR(st.stx_mode)) {
        data.nFileSizeHigh = static_cast<DWORD>(st.stx_size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(st.stx_size);
    }
    // A host name is at most 255 bytes, and its ANSI form no longer; cut it all the same rather
    // than overrun the record. The 8.3 alias is the search's to add (see alias_table.h).
    copy_bounded(ansi_name, data.cFileName, sizeof data.cFileName);
}

// Read-only: what this user may not write by the permission bits, which speak even for the
// superuser as Windows' read-only attribute does, and whatever lies on a read-only mount.
bool read_only_path(const std::string& host_path, const struct statx& st) {
    return !Asker().permits_write(st) || on_read_only_mount(host_path.c_str());
}

}  // namespace

Asker::Asker() : uid_(::geteuid()), gid_(::getegid()) {
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return;
    groups_.resize(static_cast<size_t>(count));
    groups_.resize(static_cast<size_t>(std::max(0, ::getgroups(count, groups_.data()))));
}

bool Asker::permits_write(const struct statx& st) const {
    if (st.stx_uid == uid_) return st.stx_mode & S_IWUSR;
    if (st.stx_gid == gid_ || std::find(groups_.begin(), groups_.end(), st.stx_gid) != groups_.end())
        return st.stx_mode & S_IWGRP;
    return st.stx_mode & S_IWOTH;
}

FolderExaminer::FolderExaminer(int dir, std::string host_folder) : dir_(dir), host_folder_(std::move(host_folder)) {
    struct statx st;
    DWORD ignored;
    if (examine(AT_FDCWD, host_folder_.c_str(), st, ignored) && (st.stx_mask & STATX_MNT_ID)) mount_id_ = st.stx_mnt_id;
    mount_read_only_ = on_read_only_mount(host_folder_.c_str());
}

bool FolderExaminer::find_data_of(const std::string& host_name, const std::string& ansi_name, WIN32_FIND_DATAA& data,
                                  DWORD& error) const {
    struct statx st;
    if (!examine(dir_, host_name.c_str(), st, error)) return false;
    // An entry that is a mount point of its own is asked about its own mount.
    const bool same_mount = mount_id_ && (st.stx_mask & STATX_MNT_ID) && st.stx_mnt_id == *mount_id_;
    const bool read_only = !asker_.permits_write(st) ||
                           (same_mount ? mount_read_only_ : on_read_only_mount(join_host(host_folder_, host_name).c_str()));
    fill_find_data(st, attributes_from(host_name, st, read_only), ansi_name, data);
    return true;
}

DWORD attributes_of(const std::string& host_path, const std::string& host_name, DWORD& error) {
    struct statx st;
    if (!examine(AT_FDCWD, host_path.c_str(), st, error)) return INVALID_FILE_ATTRIBUTES;
    return attributes_from(host_name, st, read_only_path(host_path, st));
}

bool is_read_only(const std::string& host_path) {
    struct statx st;
    DWORD error;
    return examine(AT_FDCWD, host_path.c_str(), st, error) && read_only_path(host_path, st);
}

bool find_data_of(const std::string& host_path, const std::string& host_name, const std::string& ansi_name,
                  WIN32_FIND_DATAA& data, DWORD& error) {
    struct statx st;
    if (!examine(AT_FDCWD, host_path.c_str(), st, error)) return false;
    fill_find_data(st, attributes_from(host_name, st, read_only_path(host_path, st)), ansi_name, data);
    return true;
}

}  // namespace w32::kernel
