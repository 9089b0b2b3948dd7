// What the Windows file services report about a host file: attributes, sizes and times.
#pragma once
#include <winbase.h>

#include <dirent.h>

#include <memory>
#include <string>

namespace w32::kernel {

// Directory; archive for files (nothing here keeps backup state); hidden for names that begin
// with a dot, as the host hides them; read-only when this user may not write it.
// INVALID_FILE_ATTRIBUTES with the error when the host cannot tell.
DWORD attributes_of(const std::string& host_path, const std::string& host_name, DWORD& error);

// Fills `data` for the host file `host_path`, named `ansi_name` in the listing. False with the
// error when the file cannot be examined.
bool find_data_of(const std::string& host_path, const std::string& host_name, const std::string& ansi_name,
                  WIN32_FIND_DATAA& data, DWORD& error);

bool is_read_only(const std::string& host_path);

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using HostDir = std::unique_ptr<DIR, DirCloser>;
inline HostDir open_host_dir(const std::string& host_path) { return HostDir(::opendir(host_path.c_str())); }

}  // namespace w32::kernel
