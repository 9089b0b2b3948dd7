#include "shell/link_target.h"

#include "kernel/codepage.h"
#include "kernel/hostfile.h"
#include "kernel/paths.h"
#include "kernel/prefix.h"

#include <sys/statvfs.h>

namespace w32::shell {
namespace {

bool find_item(const kernel::WindowsPath& path, WIN32_FIND_DATAA& data) {
    std::string host;
    DWORD error = ERROR_SUCCESS;
    if (!kernel::host_path_of(path, host, error)) return false;
    const std::string host_name = host.substr(host.rfind('/') + 1);
    return kernel::find_data_of(host, host_name, kernel::ansi_from_utf8(host_name), data, error);
}

// The host's file system identifier stands in for the volume's serial number.
DWORD serial_of(char drive) {
    const kernel::Drive* found = kernel::find_drive(drive);
    struct statvfs st;
    if (!found || ::statvfs(found->host_root.c_str(), &st) != 0) return 0;
    return static_cast<DWORD>(st.f_fsid ^ (static_cast<unsigned long long>(st.f_fsid) >> 32));
}

}  // namespace

LinkTarget describe_target(const kernel::WindowsPath& path) {
    LinkTarget target;
    target.drive = path.drive;
    target.volume_serial = serial_of(path.drive);
    kernel::WindowsPath walked{path.drive, {}};
    bool exists = true;
    for (size_t i = 0; i < path.names.size(); ++i) {
        walked.names.push_back(path.names[i]);
        WIN32_FIND_DATAA data{};
        exists = exists && find_item(walked, data);
        const bool last = i + 1 == path.names.size();
        if (!exists) {
            target.items.push_back({path.names[i], last ? 0u : FILE_ATTRIBUTE_DIRECTORY, 0, {}});
            continue;
        }
        walked.names.back() = data.cFileName;
        target.items.push_back({data.cFileName, data.dwFileAttributes, data.nFileSizeLow, data.ftLastWriteTime});
        if (last) target.data = data;
    }
    return target;
}

}  // namespace w32::shell
