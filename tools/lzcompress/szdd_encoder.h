// Our SZDD compressor: LZSS with a hash-chain match search and a cost-optimal parse.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace lzcompress {

// Compresses a file of a size known in advance as its bytes arrive, in memory bounded whatever
// the size, and hands the compressed bytes on as they are ready: first the header, at the end
// what finish() flushes. Throws std::length_error past the format's 4 GB or when the data does
// not come to the size announced.
class SzddStream {
public:
    using Sink = std::function<void(std::span<const std::uint8_t>)>;
    SzddStream(std::uint64_t size, std::uint8_t missing_char, Sink sink);
    SzddStream(const SzddStream&) = delete;
    SzddStream& operator=(const SzddStream&) = delete;
    ~SzddStream();
    void add(std::span<const std::uint8_t> data);
    void finish();

private:
    struct State;
    void parse_ready_blocks();
    Sink sink_;
    std::unique_ptr<State> state_;
};

// The whole compressed file for `data`, with `missing_char` (the last character of the
// original name) stored in its header. Throws std::length_error past the format's 4 GB.
std::vector<std::uint8_t> compress_szdd(std::span<const std::uint8_t> data, std::uint8_t missing_char);

}  // namespace lzcompress
