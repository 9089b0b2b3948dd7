#include "lz/copy.h"

#include <lzexpand.h>

#include <limits>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "lz/host_file.h"
#include "lz/szdd_decoder.h"

namespace w32::lz {

namespace {

constexpr std::size_t kCopyChunk = 1 << 20;
// LZCopy reports the count as a LONG: a larger one cannot be told apart from an error.
constexpr off_t kMaxResult = std::numeric_limits<LONG>::max();

class FileSource : public ByteSource {
public:
    FileSource(int fd, off_t offset) : fd_(fd), offset_(offset) {}
    std::ptrdiff_t read(std::uint8_t* buffer, std::size_t size) override {
        std::ptrdiff_t got = read_at(fd_, offset_, buffer, size);
        if (got > 0) offset_ += got;
        return got;
    }

private:
    int fd_;
    off_t offset_;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool write(const std::uint8_t* data, std::size_t size) override { return write_all(fd_, data, size); }

private:
    int fd_;
};

LONG copy_bytes(int source, int dest) {
    struct stat st;
    if (::fstat(source, &st) != 0) return LZERROR_READ;
    if (st.st_size > kMaxResult) return LZERROR_BADVALUE;
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kCopyChunk);
    off_t total = 0;
    for (;;) {
        std::ptrdiff_t got = read_at(source, total, buffer.get(), kCopyChunk);
        if (got < 0) return LZERROR_READ;
        if (got == 0) return LONG(total);
        if (total + got > kMaxResult) return LZERROR_BADVALUE;
        if (!write_all(dest, buffer.get(), std::size_t(got))) return LZERROR_WRITE;
        total += got;
    }
}

LONG expand_stream(int source, const szdd::Header& header, int dest) {
    if (header.length > kMaxResult) return LZERROR_BADVALUE;
    FileSource input(source, off_t(szdd::kHeaderSize));
    FileSink output(dest);
    Expansion result = expand_szdd(input, output, header.length);
    return result.error ? result.error : LONG(result.produced);
}

template <typename Work>
LONG undoing_on_failure(int dest, Work work) {
    off_t start = ::lseek(dest, 0, SEEK_CUR);
    LONG result;
    try {
        result = work();
    } catch (const std::bad_alloc&) {
        result = LZERROR_GLOBALLOC;
    }
    if (result < 0 && start >= 0 && ::ftruncate(dest, start) == 0) ::lseek(dest, start, SEEK_SET);
    return result;
}

}  // namespace

LONG copy_plain(int source, int dest) {
    return undoing_on_failure(dest, [&] { return copy_bytes(source, dest); });
}

LONG expand_compressed(int source, const szdd::Header& header, int dest) {
    return undoing_on_failure(dest, [&] { return expand_stream(source, header, dest); });
}

}  // namespace w32::lz
