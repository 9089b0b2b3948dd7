// Our expander against libmspack's SZDD decompressor. libmspack decodes until its input ends
// and knows no declared length, so: where the stream is complete both give the same bytes;
// where libmspack decodes fewer bytes than declared ours reports a cut stream, where it decodes
// more ours reports the overrun.
#include <lzexpand.h>
#include <mspack.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "fuzz_input.h"
#include "lz/szdd_format.h"

using namespace lz_fuzz;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// libmspack opens files by name; here a name is the address of one of these.
struct mspack_file_memory {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

mspack_file_memory* as_memory(mspack_file* file) { return reinterpret_cast<mspack_file_memory*>(file); }

mspack_file* memory_open(mspack_system*, const char* name, int mode) {
    auto* file = reinterpret_cast<mspack_file_memory*>(const_cast<char*>(name));
    file->position = 0;
    if (mode == MSPACK_SYS_OPEN_WRITE) file->bytes.clear();
    return reinterpret_cast<mspack_file*>(file);
}

void memory_close(mspack_file*) {}

int memory_read(mspack_file* file, void* buffer, int bytes) {
    mspack_file_memory* f = as_memory(file);
    std::size_t n = std::min(std::size_t(bytes), f->bytes.size() - f->position);
    std::memcpy(buffer, f->bytes.data() + f->position, n);
    f->position += n;
    return int(n);
}

int memory_write(mspack_file* file, void* buffer, int bytes) {
    auto* data = static_cast<const std::uint8_t*>(buffer);
    as_memory(file)->bytes.insert(as_memory(file)->bytes.end(), data, data + bytes);
    return bytes;
}

int memory_seek(mspack_file* file, off_t offset, int mode) {
    mspack_file_memory* f = as_memory(file);
    off_t base = mode == MSPACK_SYS_SEEK_START ? 0 : mode == MSPACK_SYS_SEEK_CUR ? off_t(f->position) : off_t(f->bytes.size());
    if (base + offset < 0 || std::size_t(base + offset) > f->bytes.size()) return -1;
    f->position = std::size_t(base + offset);
    return 0;
}

off_t memory_tell(mspack_file* file) { return off_t(as_memory(file)->position); }
void memory_message(mspack_file*, const char*, ...) {}
void* memory_alloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void memory_free(void* p) { std::free(p); }
void memory_copy(void* src, void* dest, size_t bytes) { std::memmove(dest, src, bytes); }

mspack_system memory_system = {memory_open, memory_close, memory_read,    memory_write, memory_seek, memory_tell,
                               memory_message, memory_alloc, memory_free, memory_copy, nullptr};

std::vector<std::uint8_t> szdd_file(const FuzzInput& input) {
    std::uint8_t header[w32::lz::szdd::kHeaderSize];
    w32::lz::szdd::write_header({'x', input.declared}, header);
    std::vector<std::uint8_t> file(std::begin(header), std::end(header));
    file.insert(file.end(), input.stream.begin(), input.stream.end());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    if (!parse_fuzz_input(data, size, input)) return 0;

    mspack_file_memory compressed{szdd_file(input)}, theirs;
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&memory_system);
    check(decompressor != nullptr);
    int their_error = decompressor->decompress(decompressor, reinterpret_cast<const char*>(&compressed),
                                               reinterpret_cast<const char*>(&theirs));
    mspack_destroy_szdd_decompressor(decompressor);
    if (their_error != MSPACK_ERR_OK) return 0;

    MemorySource source(input.stream, input.read_size);
    MemorySink ours;
    w32::lz::Expansion result = w32::lz::expand_szdd(source, ours, input.declared, input.buffers);

    const std::size_t declared = input.declared;
    if (result.error == 0) check(ours.bytes == theirs.bytes);
    if (theirs.bytes.size() < declared) check(result.error == LZERROR_READ);
    if (theirs.bytes.size() > declared) check(result.error == LZERROR_BADVALUE);
    if (theirs.bytes.size() == declared)
        check(result.error == 0 || (result.error == LZERROR_READ && result.produced == declared));
    check(ours.bytes.size() <= theirs.bytes.size());
    check(std::equal(ours.bytes.begin(), ours.bytes.end(), theirs.bytes.begin()));
    return 0;
}
