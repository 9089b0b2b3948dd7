#include "kernel/errors.h"

#include <winbase.h>

#include <cerrno>

namespace w32::kernel {
namespace {
thread_local DWORD last_error = ERROR_SUCCESS;
thread_local unsigned long settings = 0;
}

void set_last_error(DWORD error) {
    last_error = error;
    ++settings;
}

unsigned long last_error_settings() { return settings; }

LastErrorKept::LastErrorKept() : error_(last_error), settings_(settings) {}

LastErrorKept::~LastErrorKept() {
    last_error = error_;
    settings = settings_;
}

DWORD error_from_errno(int host_error) {
    switch (host_error) {
        case 0: return ERROR_SUCCESS;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EBUSY:
        case ETXTBSY: return ERROR_SHARING_VIOLATION;
        case EIO: return ERROR_READ_FAULT;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        default: return ERROR_ACCESS_DENIED;  // EACCES, EPERM, EROFS and what else refuses
    }
}

}  // namespace w32::kernel

extern "C" {

DWORD WINAPI GetLastError(void) { return w32::kernel::last_error; }
void WINAPI SetLastError(DWORD dwErrCode) { w32::kernel::set_last_error(dwErrCode); }
}
