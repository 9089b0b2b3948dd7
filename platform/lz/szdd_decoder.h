// Expansion of an SZDD stream (the bytes after the header) into exactly the declared length.
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>

namespace w32::lz {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`: the count, 0 at the end, negative on a read error.
    virtual std::ptrdiff_t read(std::uint8_t* buffer, std::size_t size) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // All of the bytes or false.
    virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
};

struct ExpandBuffers {
    std::size_t input = 1 << 20;
    std::size_t output = 1 << 20;
};

struct Expansion {
    LONG error = 0;               // 0 or an LZERROR_* code
    std::uint64_t produced = 0;   // bytes decoded before the end of the stream or the fault
};

// Decodes until the source ends. A stream that ends early or cut inside a match gives
// LZERROR_READ; one that would decode past `declared_length` gives LZERROR_BADVALUE before
// anything past it reaches the sink. On failure the sink may have received part of the output.
Expansion expand_szdd(ByteSource& source, ByteSink& sink, std::uint32_t declared_length,
                      const ExpandBuffers& buffers = {});

}  // namespace w32::lz
