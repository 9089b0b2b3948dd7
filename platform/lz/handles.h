// LZ file handles, numbered like Windows': a compressed source opened for reading gets one of
// MAX_LZSTATES handles from LZ_MIN_HANDLE up; every other file a plain handle, the lowest free
// number from 1 below LZ_MIN_HANDLE.
#pragma once
#include <windef.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <lzexpand.h>

#include "kernel/open_files.h"
#include "lz/host_file.h"
#include "lz/szdd_format.h"

namespace w32::lz {

struct LzFile {
    UniqueFd fd;
    std::optional<szdd::Header> compressed;  // set for an LZ handle
    kernel::OpenFileMark open;
};

class HandleTable {
public:
    // The new handle, or nothing when the kind's handles are all taken.
    std::optional<INT> insert(LzFile file);
    // The file stays open for the holder of the result even if it is closed meanwhile.
    std::shared_ptr<LzFile> find(INT handle) const;
    // Closes the file once no one holds it; an unknown handle is ignored.
    void remove(INT handle);
    // Closes every file, when the platform stops.
    void clear();

private:
    mutable std::mutex mutex_;
    std::array<std::shared_ptr<LzFile>, MAX_LZSTATES> compressed_;
    std::map<INT, std::shared_ptr<LzFile>> plain_;
};

HandleTable& handle_table();

}  // namespace w32::lz
