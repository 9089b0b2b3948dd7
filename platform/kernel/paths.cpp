// Temporary mapping until drives exist: Z:\ is the host root.
#include "kernel/paths.h"

#include <winerror.h>

namespace w32::kernel {

bool to_host_path(const char* windows_path, std::string& host_path, DWORD& error) {
    if (!windows_path) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    std::string path(windows_path);
    if (path.size() >= 3 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':' && path[2] == '\\') {
        host_path = "/" + path.substr(3);
        for (char& c : host_path)
            if (c == '\\') c = '/';
        return true;
    }
    error = ERROR_PATH_NOT_FOUND;
    return false;
}

}  // namespace w32::kernel
