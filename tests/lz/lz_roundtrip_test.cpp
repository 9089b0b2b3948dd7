// Round trips with Debian's mscompress and msexpand, which nobody here wrote.
#include <gtest/gtest.h>
#include <lzexpand.h>

#include <string_view>

#include "lz_test_support.h"
#include "szdd_encoder.h"

namespace lz_test {
namespace {

// An input of a given size, made when its test runs, not when the tests are listed: every test
// of the binary runs in a process of its own, and the big inputs take a while to make.
struct Input {
    const char* name;
    std::size_t size;
    Bytes (*make)(std::size_t size);
};

void PrintTo(const Input& input, std::ostream* os) { *os << input.name; }

constexpr std::string_view kParagraph =
    "This licence agreement covers the use of the program and its files. Read it before you "
    "install the program; by installing it you accept its terms.\r\n\r\n";

// The paragraph over and over, cut to `size`.
Bytes text(std::size_t size) {
    Bytes out;
    while (out.size() < size) out.insert(out.end(), kParagraph.begin(), kParagraph.end());
    out.resize(size);
    return out;
}

std::vector<Input> inputs() {
    return {
        {"empty", 0, [](std::size_t) { return Bytes{}; }},
        {"one_byte", 1, [](std::size_t) { return Bytes{'q'}; }},
        {"size_15", 15, [](std::size_t size) { return mixed_content(size, 5); }},
        {"size_16", 16, [](std::size_t size) { return mixed_content(size, 5); }},
        {"all_one_byte", 100000, [](std::size_t size) { return Bytes(size, 0xA5); }},
        {"all_spaces", 10000, [](std::size_t size) { return Bytes(size, ' '); }},
        {"text", 300 * kParagraph.size(), text},
        {"random", 200000, [](std::size_t size) { return random_bytes(size, 1); }},
        {"size_4095", 4095, [](std::size_t size) { return mixed_content(size, 2); }},
        {"size_4096", 4096, [](std::size_t size) { return mixed_content(size, 2); }},
        {"size_4097", 4097, [](std::size_t size) { return mixed_content(size, 2); }},
        {"size_4096_random", 4096, [](std::size_t size) { return random_bytes(size, 4); }},
        {"few_megabytes", 4 << 20, [](std::size_t size) { return mixed_content(size, 3); }},
    };
}

// Debian's mscompress garbles files shorter than this: even its own msexpand cannot restore them.
constexpr std::size_t kMscompressShortest = 16;

std::vector<Input> inputs_mscompress_can(bool compress) {
    std::vector<Input> kept;
    for (const Input& input : inputs())
        if ((input.size >= kMscompressShortest) == compress) kept.push_back(input);
    return kept;
}

class LzRoundTrip : public testing::TestWithParam<Input> {
protected:
    TempDir dir;
    const Bytes content = GetParam().make(GetParam().size);
};
class MscompressRoundTrip : public LzRoundTrip {};
class TooShortForMscompress : public LzRoundTrip {};

TEST_P(MscompressRoundTrip, MscompressOutputExpandsThroughLzCopy) {
    write_bytes(dir.host("file.bin"), content);
    ASSERT_EQ(run_program({"mscompress", dir.host("file.bin")}), 0);
    LONG result = lz_copy_file(dir.windows("file.bin_"), dir.windows("expanded.bin"));
    EXPECT_EQ(result, LONG(content.size()));
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), content);
}

// Literals only, eight to a flag byte whose set bits mark them, as COMPRESS lays them out: for a
// file this short, msexpand judges the layout and LZCopy must agree with it.
TEST_P(TooShortForMscompress, ALayoutByHandExpandsAlikeThroughMsexpandAndLzCopy) {
    Bytes stream;
    for (std::size_t at = 0; at < content.size(); ++at) {
        if (at % 8 == 0) stream.push_back(static_cast<std::uint8_t>((1u << std::min<std::size_t>(content.size() - at, 8)) - 1));
        stream.push_back(content[at]);
    }
    write_bytes(dir.host("file.bi_"), szdd_file(static_cast<std::uint32_t>(content.size()), stream));
    ASSERT_EQ(run_program({"msexpand"}, dir.host("file.bi_"), dir.host("msexpand.bin")), 0);
    EXPECT_EQ(read_bytes(dir.host("msexpand.bin")), content);
    LONG result = lz_copy_file(dir.windows("file.bi_"), dir.windows("expanded.bin"));
    EXPECT_EQ(result, LONG(content.size()));
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), content);
}

TEST_P(LzRoundTrip, OurOutputExpandsThroughMsexpand) {
    write_bytes(dir.host("file.bi_"), lzcompress::compress_szdd(content, 'n'));
    ASSERT_EQ(run_program({"msexpand"}, dir.host("file.bi_"), dir.host("expanded.bin")), 0);
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), content);
}

TEST_P(LzRoundTrip, OurOutputExpandsThroughLzCopy) {
    write_bytes(dir.host("file.bi_"), lzcompress::compress_szdd(content, 'n'));
    LONG result = lz_copy_file(dir.windows("file.bi_"), dir.windows("expanded.bin"));
    EXPECT_EQ(result, LONG(content.size()));
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), content);
}

TEST_P(LzRoundTrip, OurOutputIsNoLargerThanMscompresss) {
    write_bytes(dir.host("file.bin"), content);
    ASSERT_EQ(run_program({"mscompress", dir.host("file.bin")}), 0);
    EXPECT_LE(lzcompress::compress_szdd(content, 'n').size(), read_bytes(dir.host("file.bin_")).size());
}

// However the bytes arrive, the compressed file is the same.
TEST_P(LzRoundTrip, PiecesGiveTheSameBytesAsTheWhole) {
    const Bytes whole = lzcompress::compress_szdd(content, 'n');
    for (std::size_t piece : {std::size_t(1), std::size_t(4097), std::size_t(65537)}) {
        if (piece == 1 && content.size() > 300000) continue;  // byte by byte takes long on megabytes
        Bytes streamed;
        lzcompress::SzddStream stream(content.size(), 'n', [&](std::span<const std::uint8_t> bytes) {
            streamed.insert(streamed.end(), bytes.begin(), bytes.end());
        });
        for (std::size_t at = 0; at < content.size(); at += piece)
            stream.add(std::span(content).subspan(at, std::min(piece, content.size() - at)));
        stream.finish();
        EXPECT_EQ(streamed, whole) << "in pieces of " << piece;
    }
}

std::string input_name(const testing::TestParamInfo<Input>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Inputs, LzRoundTrip, testing::ValuesIn(inputs()), input_name);
INSTANTIATE_TEST_SUITE_P(Inputs, MscompressRoundTrip, testing::ValuesIn(inputs_mscompress_can(true)), input_name);
INSTANTIATE_TEST_SUITE_P(Inputs, TooShortForMscompress, testing::ValuesIn(inputs_mscompress_can(false)), input_name);

// A file that grows or shrinks while it is read no longer matches the size in the header.
TEST(SzddStream, DataOtherThanTheSizeAnnouncedIsRefused) {
    const Bytes data(10, 'x');
    lzcompress::SzddStream longer(5, 'n', [](std::span<const std::uint8_t>) {});
    EXPECT_THROW(longer.add(data), std::length_error);
    lzcompress::SzddStream shorter(20, 'n', [](std::span<const std::uint8_t>) {});
    shorter.add(data);
    EXPECT_THROW(shorter.finish(), std::length_error);
}

// The bytes the encoder has always written for one input, as a fingerprint: a change of the
// parse shows here first.
TEST(SzddStream, OutputBytesStayAsTheyWere) {
    const Bytes compressed = lzcompress::compress_szdd(mixed_content(1 << 20, 9), 'n');
    std::uint64_t fnv = 14695981039346656037u;
    for (std::uint8_t byte : compressed) fnv = (fnv ^ byte) * 1099511628211u;
    EXPECT_EQ(compressed.size(), 709933u);
    EXPECT_EQ(fnv, 9863420292298820558u);

}

}  // namespace
}  // namespace lz_test
