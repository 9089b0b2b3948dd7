// The expander alone: whatever its buffer sizes and the source's read sizes, it gives the same
// answer, never passes the declared length, and on success gives exactly that many bytes.
#include <lzexpand.h>

#include <cstdlib>

#include "fuzz_input.h"

using namespace lz_fuzz;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    if (!parse_fuzz_input(data, size, input)) return 0;

    MemorySource source(input.stream, input.read_size);
    MemorySink sink;
    w32::lz::Expansion result = w32::lz::expand_szdd(source, sink, input.declared, input.buffers);

    MemorySource whole_source(input.stream, input.stream.size());
    MemorySink whole_sink;
    w32::lz::Expansion reference = w32::lz::expand_szdd(whole_source, whole_sink, input.declared);

    check(result.error == reference.error);
    check(result.produced == reference.produced);
    check(result.produced <= input.declared);
    check(sink.bytes.size() <= input.declared);
    check(result.error == 0 || result.error == LZERROR_READ || result.error == LZERROR_BADVALUE);
    if (result.error == 0) {
        check(sink.bytes.size() == input.declared);
        check(sink.bytes == whole_sink.bytes);
    }
    return 0;
}
