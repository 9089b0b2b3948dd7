// What the Windows file services report about a host file: attributes, sizes and times.
#pragma once
#include <winbase.h>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace w32::kernel {

// Directory; archive for files (nothing here keeps backup state); hidden for names that begin
// with a dot, as the host hides them; read-only when the permission bits keep this user from
// writing it or it lies on a read-only mount.
// INVALID_FILE_ATTRIBUTES with the error when the host cannot tell.
DWORD attributes_of(const std::string& host_path, const std::string& host_name, DWORD& error);

// Fills `data` for the host file `host_path`, named `ansi_name` in the listing. False with the
// error when the file cannot be examined.
bool find_data_of(const std::string& host_path, const std::string& host_name, const std::string& ansi_name,
                  WIN32_FIND_DATAA& data, DWORD& error);

// The user and groups whose rights the read-only attribute shows.
class Asker {
public:
    Asker();
    bool permits_write(const struct statx& st) const;

private:
    uid_t uid_;
    gid_t gid_;
    std::vector<gid_t> groups_;
};

// find_data_of for the entries of one open host folder: what they share (who asks, the
// folder's mount) is found once, and each entry costs one look at the host.
class FolderExaminer {
public:
    FolderExaminer(int dir, std::string host_folder);
    bool find_data_of(const std::string& host_name, const std::string& ansi_name, WIN32_FIND_DATAA& data,
                      DWORD& error) const;

private:
    int dir_;
    std::string host_folder_;
    Asker asker_;
    std::optional<uint64_t> mount_id_;
    bool mount_read_only_ = false;
};

bool is_read_only(const std::string& host_path);

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using HostDir = std::unique_ptr<DIR, DirCloser>;
inline HostDir open_host_dir(const std::string& host_path) { return HostDir(::opendir(host_path.c_str())); }

}  // namespace w32::kernel
