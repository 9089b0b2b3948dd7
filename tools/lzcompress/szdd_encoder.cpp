#include "szdd_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "lz/szdd_format.h"

namespace lzcompress {

namespace {

using namespace w32::lz::szdd;

// Positions count from the start of a buffer that holds the window's initial spaces in front
// of the data, so that matches into the primed window need no special case.
using Position = std::int64_t;

// The part of that buffer the encoder still holds: the window behind the block being parsed,
// the block and a little lookahead. `end` is where the whole buffer ends.
struct History {
    std::vector<std::uint8_t> bytes;
    Position base = 0;
    Position end = 0;
    const std::uint8_t* at(Position p) const { return &bytes[std::size_t(p - base)]; }
    Position held_end() const { return base + Position(bytes.size()); }
};

constexpr unsigned kHashBits = 15;
constexpr std::size_t kMaxChain = 256;
constexpr std::size_t kParseBlock = 1 << 16;
constexpr std::uint32_t kLiteralBits = 9;
constexpr std::uint32_t kMatchBits = 17;

struct Match {
    std::uint16_t length = 0;
    std::uint16_t distance = 0;
};

class MatchFinder {
public:
    explicit MatchFinder(const History& history) : history_(history) {
        head_.fill(-1);
        prev_.fill(-1);
    }

    // The longest match at `p` (within `limit` bytes) in the window before it; then records `p`.
    // `previous` is the match found at p - 1: its continuation is where the search starts.
    Match longest_then_insert(Position p, std::size_t limit, Match previous) {
        Match best = limit >= kMinMatch ? search(p, limit, continuation(p, limit, previous)) : Match{};
        insert(p);
        return best;
    }

    void insert(Position p) {
        if (p + Position(kMinMatch) > history_.end) return;
        std::uint32_t h = hash(p);
        prev_[std::size_t(p) & kWindowMask] = head_[h];
        head_[h] = p;
    }

private:
    std::uint32_t hash(Position p) const {
        const std::uint8_t* b = history_.at(p);
        std::uint32_t v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    Match continuation(Position p, std::size_t limit, Match previous) const {
        if (previous.length <= kMinMatch) return {};
        std::size_t length = match_length(p - previous.distance, p, limit);
        return length >= kMinMatch ? Match{std::uint16_t(length), previous.distance} : Match{};
    }

    std::size_t match_length(Position from, Position p, std::size_t limit) const {
        const std::uint8_t* there = history_.at(from);
        const std::uint8_t* here = history_.at(p);
        std::size_t length = 0;
        for (; length + 8 <= limit; length += 8) {
            std::uint64_t a, b;
            std::memcpy(&a, there + length, 8);
            std::memcpy(&b, here + length, 8);
            if (a != b) return length + std::size_t(__builtin_ctzll(a ^ b) / 8);
        }
        while (length < limit && there[length] == here[length]) ++length;
        return length;
    }

    Match search(Position p, std::size_t limit, Match best) const {
        if (best.length == limit) return best;
        const std::uint8_t* here = history_.at(p);
        std::size_t best_length = std::max<std::size_t>(best.length, kMinMatch - 1);
        Position candidate = head_[hash(p)];
        for (std::size_t chain = 0; chain < kMaxChain && candidate >= 0 && p - candidate <= Position(kWindowSize);
             ++chain) {
            const std::uint8_t* there = history_.at(candidate);
            if (there[best_length] == here[best_length]) {
                std::size_t length = match_length(candidate, p, limit);
                if (length > best_length) {
                    best_length = length;
                    best = {std::uint16_t(length), std::uint16_t(p - candidate)};
                    if (length == limit) break;
                }
            }
            Position next = prev_[std::size_t(candidate) & kWindowMask];
            if (next >= candidate) break;
            candidate = next;
        }
        return best;
    }

    const History& history_;
    std::array<Position, std::size_t(1) << kHashBits> head_;
    std::array<Position, kWindowSize> prev_;
};

class GroupWriter {
public:

    void literal(std::uint8_t byte) {
        start_item(true);
        out_.push_back(byte);
    }

    void match(Position source, std::size_t length) {
        start_item(false);
        std::size_t offset = (std::size_t(source) + kWindowStart) & kWindowMask;
        out_.push_back(std::uint8_t(offset));
        out_.push_back(std::uint8_t((offset >> 4 & 0xF0) | (length - kMinMatch)));
    }

    // Hands on the bytes written so far but those of a group still open.
    void flush(const SzddStream::Sink& sink, bool all) {
        const std::size_t done = all || items_ == 8 ? out_.size() : control_;
        sink(std::span(out_).first(done));
        out_.erase(out_.begin(), out_.begin() + std::ptrdiff_t(done));
        control_ = 0;
    }

private:
    void start_item(bool literal) {
        if (items_ == 8) {
            control_ = out_.size();
            out_.push_back(0);
            items_ = 0;
        }
        if (literal) out_[control_] |= std::uint8_t(1u << items_);
        ++items_;
    }

    std::vector<std::uint8_t> out_;
    std::size_t control_ = 0;
    int items_ = 8;
};

// Chooses literals and matches for [begin, end) by the least number of bits, given the longest
// match at each position (every shorter length from the same place is as good a match).
void parse_block(const History& history, MatchFinder& finder, Position begin, Position end, GroupWriter& writer) {
    std::size_t count = std::size_t(end - begin);
    std::vector<Match> matches(count);
    Match previous;
    for (std::size_t i = 0; i < count; ++i)
        previous = matches[i] = finder.longest_then_insert(begin + Position(i), std::min(kMaxMatch, count - i), previous);

    std::vector<std::uint32_t> cost(count + 1, 0);
    std::vector<std::uint16_t> step(count, 1);
    for (std::size_t i = count; i-- > 0;) {
        cost[i] = kLiteralBits + cost[i + 1];
        for (std::size_t length = kMinMatch; length <= matches[i].length; ++length) {
            std::uint32_t with_match = kMatchBits + cost[i + length];
            if (with_match <= cost[i]) {
                cost[i] = with_match;
                step[i] = std::uint16_t(length);
            }
        }
    }
    for (std::size_t i = 0; i < count; i += step[i]) {
        Position p = begin + Position(i);
        if (step[i] == 1)
            writer.literal(*history.at(p));
        else
            writer.match(p - matches[i].distance, step[i]);
    }
}

}  // namespace

struct SzddStream::State {
    History history;
    MatchFinder finder{history};
    GroupWriter writer;
    Position next_block = kWindowSize;
};

SzddStream::SzddStream(std::uint64_t size, std::uint8_t missing_char, Sink sink)
    : sink_(std::move(sink)), state_(std::make_unique<State>()) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("the SZDD format holds at most 4 GB");
    std::uint8_t header[kHeaderSize];
    write_header({missing_char, std::uint32_t(size)}, header);
    sink_(header);
    state_->history.bytes.assign(kWindowSize, kWindowFill);
    state_->history.end = Position(kWindowSize + size);
}

SzddStream::~SzddStream() = default;

void SzddStream::add(std::span<const std::uint8_t> data) {
    History& history = state_->history;
    if (Position(data.size()) > history.end - history.held_end())
        throw std::length_error("more data than the header announces");
    history.bytes.insert(history.bytes.end(), data.begin(), data.end());
    parse_ready_blocks();
}

// A block is parsed once the bytes its last positions hash are held too.
void SzddStream::parse_ready_blocks() {
    State& s = *state_;
    History& history = s.history;
    while (s.next_block < history.end) {
        const Position block_end = std::min(s.next_block + Position(kParseBlock), history.end);
        if (std::min(block_end + Position(kMinMatch) - 1, history.end) > history.held_end()) return;
        if (s.next_block == Position(kWindowSize))
            for (Position p = 0; p < Position(kWindowSize); ++p) s.finder.insert(p);
        parse_block(history, s.finder, s.next_block, block_end, s.writer);
        s.writer.flush(sink_, false);
        s.next_block = block_end;
        // Matches reach back one window at most.
        const Position keep_from = block_end - Position(kWindowSize);
        history.bytes.erase(history.bytes.begin(), history.bytes.begin() + std::ptrdiff_t(keep_from - history.base));
        history.base = keep_from;
    }
}

void SzddStream::finish() {
    if (state_->history.held_end() != state_->history.end) throw std::length_error("less data than the header announces");
    state_->writer.flush(sink_, true);
}

std::vector<std::uint8_t> compress_szdd(std::span<const std::uint8_t> data, std::uint8_t missing_char) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + data.size() / 2 + 64);
    SzddStream stream(data.size(), missing_char, [&](std::span<const std::uint8_t> bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    });
    stream.add(data);
    stream.finish();
    return out;
}

}  // namespace lzcompress
