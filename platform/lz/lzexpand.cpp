// LZOpenFileA, LZCopy, LZClose.
#include <lzexpand.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "kernel/alias_table.h"
#include "kernel/errors.h"
#include "kernel/bounded_copy.h"
#include "kernel/hostfile.h"
#include "kernel/paths.h"
#include "kernel/trace.h"
#include "lz/copy.h"
#include "lz/handles.h"

using namespace w32::lz;

namespace {

constexpr WORD kAccessMask = OF_READ | OF_WRITE | OF_READWRITE;
// Sharing modes are accepted and not enforced.
constexpr WORD kShareMask = OF_SHARE_EXCLUSIVE | OF_SHARE_DENY_WRITE | OF_SHARE_DENY_READ | OF_SHARE_DENY_NONE;
constexpr WORD kSupportedStyles = kAccessMask | kShareMask | OF_CREATE;

void start_record(LPOFSTRUCT record) {
    if (!record) return;
    std::memset(record, 0, sizeof *record);
    record->cBytes = sizeof *record;
    record->fFixedDisk = 1;  // the host's files are all on fixed disks
}

void record_path(LPOFSTRUCT record, const std::string& path) {
    if (!record) return;
    w32::kernel::copy_bounded(path, record->szPathName, sizeof record->szPathName);
}

// As OpenFile fails: the error in the record and as the thread's last error.
INT open_failed(LPOFSTRUCT record, DWORD error) {
    if (record) record->nErrCode = WORD(error);
    w32::kernel::set_last_error(error);
    return LZERROR_BADINHANDLE;
}

int host_open_flags(WORD style) {
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (style & kAccessMask) {
    case OF_WRITE: flags |= O_WRONLY; break;
    case OF_READWRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if (style & OF_CREATE) flags |= O_CREAT | O_TRUNC;
    return flags;
}

// Reads the header of a file opened for reading: 0 with `file` marked when it is compressed,
// or the LZERROR_* code for a compressed file that cannot be expanded.
INT inspect_source(LzFile& file) {
    std::uint8_t start[szdd::kHeaderSize];
    std::ptrdiff_t got = read_at(file.fd.get(), 0, start, sizeof start);
    if (got < 0) return LZERROR_READ;
    szdd::Header header;
    switch (szdd::classify({start, std::size_t(got)}, header)) {
    case szdd::Kind::plain: return 0;
    case szdd::Kind::compressed: file.compressed = header; return 0;
    case szdd::Kind::truncated_header: return LZERROR_READ;
    case szdd::Kind::unknown_algorithm: return LZERROR_UNKNOWNALG;
    }
    return LZERROR_UNKNOWNALG;
}

INT open_file(LPSTR lpFileName, LPOFSTRUCT lpReOpenBuf, WORD wStyle) {
    start_record(lpReOpenBuf);
    if (!lpFileName) return open_failed(lpReOpenBuf, ERROR_INVALID_PARAMETER);
    record_path(lpReOpenBuf, lpFileName);
    if ((wStyle & ~kSupportedStyles) || (wStyle & kAccessMask) == kAccessMask)
        return open_failed(lpReOpenBuf, ERROR_INVALID_PARAMETER);
    w32::kernel::WindowsPath resolved;
    std::string host_path;
    DWORD error = 0;
    if (!w32::kernel::resolve_path(lpFileName, resolved, host_path, error)) return open_failed(lpReOpenBuf, error);
    record_path(lpReOpenBuf, resolved.text());
    // No device behind the name here: creating one is refused as for a folder of that name.
    if ((wStyle & OF_CREATE) && !resolved.names.empty() && w32::kernel::is_reserved_device_name(resolved.names.back()))
        return open_failed(lpReOpenBuf, ERROR_ACCESS_DENIED);

    // The read-only attribute refuses writing to everyone, the superuser too, as on Windows.
    if ((wStyle & kAccessMask) != OF_READ && w32::kernel::is_read_only(host_path))
        return open_failed(lpReOpenBuf, ERROR_ACCESS_DENIED);
    LzFile file{UniqueFd(::open(host_path.c_str(), host_open_flags(wStyle), 0666)), std::nullopt, {}};
    if (!file.fd.valid()) return open_failed(lpReOpenBuf, w32::kernel::error_from_errno(errno));
    struct stat st;
    if (::fstat(file.fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        return open_failed(lpReOpenBuf, ERROR_ACCESS_DENIED);
    file.open = w32::kernel::OpenFileMark(st.st_dev, st.st_ino);
    if (wStyle & OF_CREATE) w32::kernel::alias_new_entry(host_path);

    if ((wStyle & kAccessMask) == OF_READ) {
        if (INT refused = inspect_source(file)) return refused;
    }
    bool compressed = file.compressed.has_value();
    std::optional<INT> handle = handle_table().insert(std::move(file));
    if (handle) return *handle;
    return compressed ? LZERROR_GLOBALLOC : open_failed(lpReOpenBuf, ERROR_TOO_MANY_OPEN_FILES);
}

LONG copy_file(INT hfSource, INT hfDest) {
    std::shared_ptr<LzFile> source = handle_table().find(hfSource);
    if (!source) return LZERROR_BADINHANDLE;
    std::shared_ptr<LzFile> dest = handle_table().find(hfDest);
    if (!dest || dest->compressed) return LZERROR_BADOUTHANDLE;
    if (source->compressed) return expand_compressed(source->fd.get(), *source->compressed, dest->fd.get());
    return copy_plain(source->fd.get(), dest->fd.get());
}

// An LZ result, traced with the name of the LZERROR_* code it may be.
struct LzResult {
    LONG value;
};

std::string describe(LzResult result) {
    static constexpr const char* names[] = {"LZERROR_BADINHANDLE", "LZERROR_BADOUTHANDLE", "LZERROR_READ",
                                            "LZERROR_WRITE", "LZERROR_GLOBALLOC", "LZERROR_GLOBLOCK",
                                            "LZERROR_BADVALUE", "LZERROR_UNKNOWNALG"};
    const std::string number = std::to_string(result.value);
    if (result.value >= 0 || -result.value > LONG(std::size(names))) return number;
    return number + " (" + names[-result.value - 1] + ")";
}

// An open's result, traced with the error its record was given.
struct LzOpened {
    INT handle;
    const OFSTRUCT* record;
};

std::string describe(LzOpened opened) {
    std::string text = describe(LzResult{opened.handle});
    if (opened.handle < 0 && opened.record && opened.record->nErrCode)
        text += ", nErrCode " + std::to_string(opened.record->nErrCode);
    return text;
}

}  // namespace

extern "C" {

INT WINAPI LZOpenFileA(LPSTR lpFileName, LPOFSTRUCT lpReOpenBuf, WORD wStyle) {
    const auto open = [&] { return LzOpened{open_file(lpFileName, lpReOpenBuf, wStyle), lpReOpenBuf}; };
    return w32::trace::call(w32::trace::lz, "LZOpenFileA", open, w32::trace::Path{lpFileName}, lpReOpenBuf,
                            w32::trace::Hex{wStyle})
        .handle;
}

LONG WINAPI LZCopy(INT hfSource, INT hfDest) {
    return w32::trace::call(w32::trace::lz, "LZCopy", [&] { return LzResult{copy_file(hfSource, hfDest)}; }, hfSource,
                            hfDest)
        .value;
}

void WINAPI LZClose(INT hFile) {
    w32::trace::call(w32::trace::lz, "LZClose", [&] { handle_table().remove(hFile); }, hFile);
}

}  // extern "C"
