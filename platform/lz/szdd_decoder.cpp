#include "lz/szdd_decoder.h"

#include <lzexpand.h>

#include <cstring>
#include <memory>

#include "lz/szdd_format.h"

namespace w32::lz {

namespace {

using namespace szdd;

// One control byte governs eight items, each a literal byte or a two-byte match.
constexpr std::size_t kGroupInput = 1 + 8 * 2;
constexpr std::size_t kGroupOutput = 8 * kMaxMatch;

class Input {
public:
    Input(ByteSource& source, std::size_t chunk)
        : source_(source), capacity_(chunk + kGroupInput),
          buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity_)),
          pos_(buffer_.get()), end_(buffer_.get()) {}

    // Makes a whole group available unless the source ends first. False on a read error.
    bool top_up() {
        if (available() >= kGroupInput || ended_) return true;
        std::size_t kept = available();
        std::memmove(buffer_.get(), pos_, kept);
        pos_ = buffer_.get();
        end_ = buffer_.get() + kept;
        while (available() < kGroupInput) {
            std::ptrdiff_t got = source_.read(end_, capacity_ - available());
            if (got < 0) return false;
            if (got == 0) {
                ended_ = true;
                break;
            }
            end_ += got;
        }
        return true;
    }

    std::size_t available() const { return std::size_t(end_ - pos_); }
    const std::uint8_t*& pos() { return pos_; }

private:
    ByteSource& source_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    const std::uint8_t* pos_;
    std::uint8_t* end_;
    bool ended_ = false;
};

// The output buffer keeps the last window's worth of output in front of the new bytes, so a
// match is a plain copy from `pos - distance` with no ring arithmetic on the bytes.
class Output {
public:
    Output(ByteSink& sink, std::size_t chunk)
        : sink_(sink),
          buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kWindowSize + chunk + kGroupOutput +
                                                                  kMaxMatch)),
          limit_(buffer_.get() + kWindowSize + chunk), pos_(buffer_.get() + kWindowSize) {
        std::memset(buffer_.get(), kWindowFill, kWindowSize);
    }

    // Room for one more group, flushing a full chunk first.
    bool make_room() {
        if (pos_ < limit_) return true;
        if (!flush()) return false;
        std::memmove(buffer_.get(), pos_ - kWindowSize, kWindowSize);
        pos_ = buffer_.get() + kWindowSize;
        return true;
    }

    bool flush() {
        const std::uint8_t* from = buffer_.get() + kWindowSize;
        return pos_ == from || sink_.write(from, std::size_t(pos_ - from));
    }

    std::uint8_t*& pos() { return pos_; }

private:
    ByteSink& sink_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint8_t* limit_;
    std::uint8_t* pos_;
};

struct Match {
    std::size_t distance;
    std::size_t length;
};

inline Match decode_match(const std::uint8_t* item, std::uint64_t produced) {
    std::size_t offset = item[0] | std::size_t(item[1] & 0xF0) << 4;
    std::size_t distance = (kWindowStart + produced - offset) & kWindowMask;
    // Offset equal to the write position reads the byte about to be replaced: a full window back.
    return {distance ? distance : kWindowSize, std::size_t(item[1] & 0x0F) + kMinMatch};
}

inline void copy_match(std::uint8_t*& out, Match match) {
    const std::uint8_t* from = out - match.distance;
    if (match.distance >= kMaxMatch) {
        // The buffer has slack behind the write position: copying the longest match is cheaper
        // than a length-dependent copy, and the excess is overwritten by what follows.
        std::memcpy(out, from, kMaxMatch);
    } else {
        for (std::size_t i = 0; i < match.length; ++i) out[i] = from[i];
    }
    out += match.length;
}

// A group with all eight items present and room for all of them within the declared length.
inline void decode_full_group(const std::uint8_t*& in, std::uint8_t*& out, std::uint64_t& produced) {
    unsigned control = *in++;
    for (int item = 0; item < 8; ++item, control >>= 1) {
        if (control & 1) {
            *out++ = *in++;
            ++produced;
        } else {
            Match match = decode_match(in, produced);
            in += 2;
            copy_match(out, match);
            produced += match.length;
        }
    }
}

// The careful form for the end of the stream and the end of the declared length.
LONG decode_last_group(Input& input, std::uint8_t*& out, std::uint64_t& produced, std::uint64_t declared) {
    const std::uint8_t*& in = input.pos();
    const std::uint8_t* end = in + input.available();
    unsigned control = *in++;
    for (int item = 0; item < 8 && in < end; ++item, control >>= 1) {
        if (control & 1) {
            if (produced == declared) return LZERROR_BADVALUE;
            *out++ = *in++;
            ++produced;
        } else {
            if (end - in < 2) return LZERROR_READ;
            Match match = decode_match(in, produced);
            if (match.length > declared - produced) return LZERROR_BADVALUE;
            in += 2;
            copy_match(out, match);
            produced += match.length;
        }
    }
    return 0;
}

}  // namespace

Expansion expand_szdd(ByteSource& source, ByteSink& sink, std::uint32_t declared_length,
                      const ExpandBuffers& buffers) {
    Input input(source, buffers.input);
    Output output(sink, buffers.output);
    const std::uint64_t declared = declared_length;
    Expansion result;
    for (;;) {
        if (!input.top_up()) return {LZERROR_READ, result.produced};
        if (input.available() == 0) break;
        if (!output.make_room()) return {LZERROR_WRITE, result.produced};
        if (input.available() >= kGroupInput && declared - result.produced >= kGroupOutput) {
            decode_full_group(input.pos(), output.pos(), result.produced);
        } else if (LONG error = decode_last_group(input, output.pos(), result.produced, declared)) {
            return {error, result.produced};
        }
    }
    if (result.produced != declared) return {LZERROR_READ, result.produced};
    if (!output.flush()) return {LZERROR_WRITE, result.produced};
    return result;
}

}  // namespace w32::lz
