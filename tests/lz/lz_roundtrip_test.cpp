// Round trips with Debian's mscompress and msexpand, which nobody here wrote.
#include <gtest/gtest.h>
#include <lzexpand.h>

#include "lz_test_support.h"
#include "szdd_encoder.h"

namespace lz_test {
namespace {

struct Input {
    const char* name;
    Bytes content;
};

void PrintTo(const Input& input, std::ostream* os) { *os << input.name; }

Bytes text() {
    const std::string paragraph =
        "This licence agreement covers the use of the program and its files. Read it before you "
        "install the program; by installing it you accept its terms.\r\n\r\n";
    Bytes out;
    for (int i = 0; i < 300; ++i) out.insert(out.end(), paragraph.begin(), paragraph.end());
    return out;
}

std::vector<Input> inputs() {
    return {
        {"empty", {}},
        {"one_byte", {'q'}},
        {"all_one_byte", Bytes(100000, 0xA5)},
        {"all_spaces", Bytes(10000, ' ')},
        {"text", text()},
        {"random", random_bytes(200000, 1)},
        {"size_4095", mixed_content(4095, 2)},
        {"size_4096", mixed_content(4096, 2)},
        {"size_4097", mixed_content(4097, 2)},
        {"size_4096_random", random_bytes(4096, 4)},
        {"few_megabytes", mixed_content(4 << 20, 3)},
    };
}

class LzRoundTrip : public testing::TestWithParam<Input> {
protected:
    TempDir dir;
};

// Debian's mscompress garbles files shorter than this: even its own msexpand cannot restore them.
constexpr std::size_t kMscompressShortest = 16;

TEST_P(LzRoundTrip, MscompressOutputExpandsThroughLzCopy) {
    if (GetParam().content.size() < kMscompressShortest) GTEST_SKIP() << "mscompress cannot compress it";
    write_bytes(dir.host("file.bin"), GetParam().content);
    ASSERT_EQ(run_program({"mscompress", dir.host("file.bin")}), 0);
    LONG result = lz_copy_file(dir.windows("file.bin_"), dir.windows("expanded.bin"));
    EXPECT_EQ(result, LONG(GetParam().content.size()));
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), GetParam().content);
}

TEST_P(LzRoundTrip, OurOutputExpandsThroughMsexpand) {
    write_bytes(dir.host("file.bi_"), lzcompress::compress_szdd(GetParam().content, 'n'));
    ASSERT_EQ(run_program({"msexpand"}, dir.host("file.bi_"), dir.host("expanded.bin")), 0);
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), GetParam().content);
}

TEST_P(LzRoundTrip, OurOutputExpandsThroughLzCopy) {
    write_bytes(dir.host("file.bi_"), lzcompress::compress_szdd(GetParam().content, 'n'));
    LONG result = lz_copy_file(dir.windows("file.bi_"), dir.windows("expanded.bin"));
    EXPECT_EQ(result, LONG(GetParam().content.size()));
    EXPECT_EQ(read_bytes(dir.host("expanded.bin")), GetParam().content);
}

TEST_P(LzRoundTrip, OurOutputIsNoLargerThanMscompresss) {
    write_bytes(dir.host("file.bin"), GetParam().content);
    ASSERT_EQ(run_program({"mscompress", dir.host("file.bin")}), 0);
    EXPECT_LE(lzcompress::compress_szdd(GetParam().content, 'n').size(), read_bytes(dir.host("file.bin_")).size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, LzRoundTrip, testing::ValuesIn(inputs()),
                         [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lz_test
