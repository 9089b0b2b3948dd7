// Broken compressed files: each gives its negative code and leaves no partial output behind.
#include <gtest/gtest.h>
#include <lzexpand.h>

#include "lz_test_support.h"
#include "szdd_encoder.h"

namespace lz_test {
namespace {

// "hello hello hello\n": six literals, an 11-byte match from the window, one literal.
const Bytes kHelloStream = {0xbf, 'h', 'e', 'l', 'l', 'o', ' ', 0xf0, 0xf8, '\n'};
constexpr std::uint32_t kHelloLength = 18;

Bytes without_tail(Bytes bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

Bytes with_declared_length(Bytes file, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) file[10 + i] = std::uint8_t(length >> (8 * i));
    return file;
}

// The file is made when its case runs, not when the cases are listed: every test of the binary
// runs in a process of its own, and the big cases take a while to compress.
struct FaultCase {
    const char* name;
    Bytes (*file)();
    LONG open_result;  // 0: a handle is expected
    LONG copy_result;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

Bytes big_compressed() {
    return lzcompress::compress_szdd(mixed_content(3 << 20, 7), 'x');
}

std::vector<FaultCase> fault_cases() {
    return {
        {"complete", [] { return szdd_file(kHelloLength, kHelloStream); }, 0, LONG(kHelloLength)},
        {"trailing_empty_group", [] { Bytes s = kHelloStream; s.push_back(0); return szdd_file(kHelloLength, s); },
         0, LONG(kHelloLength)},
        {"cut_inside_match", [] { return szdd_file(kHelloLength, without_tail(kHelloStream, 2)); }, 0, LZERROR_READ},
        {"cut_before_last_literal", [] { return szdd_file(kHelloLength, without_tail(kHelloStream, 1)); }, 0,
         LZERROR_READ},
        {"no_stream", [] { return szdd_file(kHelloLength, {}); }, 0, LZERROR_READ},
        {"declared_longer_than_stream", [] { return szdd_file(kHelloLength + 1, kHelloStream); }, 0, LZERROR_READ},
        {"literal_past_declared", [] { return szdd_file(kHelloLength - 1, kHelloStream); }, 0, LZERROR_BADVALUE},
        {"match_past_declared", [] { return szdd_file(10, kHelloStream); }, 0, LZERROR_BADVALUE},
        {"zero_declared_with_data", [] { return szdd_file(0, kHelloStream); }, 0, LZERROR_BADVALUE},
        {"zero_declared_empty", [] { return szdd_file(0, {}); }, 0, 0},
        {"declared_beyond_result_range", [] { return szdd_file(0x80000000u, kHelloStream); }, 0, LZERROR_BADVALUE},
        {"header_cut", [] { return without_tail(szdd_file(kHelloLength, {}), 3); }, LZERROR_READ, LZERROR_BADINHANDLE},
        {"unknown_mode", [] { return szdd_file(kHelloLength, kHelloStream, 'B'); }, LZERROR_UNKNOWNALG,
         LZERROR_BADINHANDLE},
        {"big_cut_in_half", [] { Bytes big = big_compressed(); return without_tail(big, big.size() / 2); }, 0,
         LZERROR_READ},
        {"big_declared_half", [] { return with_declared_length(big_compressed(), (3 << 20) / 2); }, 0,
         LZERROR_BADVALUE},
    };
}

class LzFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(LzFaults, GivesItsCodeAndLeavesTheDestinationEmpty) {
    const FaultCase& fault = GetParam();
    TempDir dir;
    write_bytes(dir.host("in.dl_"), fault.file());
    std::string source = dir.windows("in.dl_"), dest = dir.windows("out.dll");
    OFSTRUCT of_source{}, of_dest{};
    INT in = LZOpenFileA(source.data(), &of_source, OF_READ);
    INT out = LZOpenFileA(dest.data(), &of_dest, OF_CREATE | OF_WRITE);
    if (fault.open_result)
        EXPECT_EQ(in, fault.open_result);
    else
        EXPECT_GE(in, LZ_MIN_HANDLE);
    ASSERT_GT(out, 0);

    LONG result = LZCopy(in, out);
    LZClose(in);
    LZClose(out);

    EXPECT_EQ(result, fault.copy_result);
    Bytes written = read_bytes(dir.host("out.dll"));
    if (result < 0)
        EXPECT_TRUE(written.empty()) << written.size() << " bytes left behind";
    else
        EXPECT_EQ(written.size(), std::size_t(result));
}

TEST(LzFaults, CompleteStreamExpandsToItsText) {
    TempDir dir;
    write_bytes(dir.host("hello.tx_"), szdd_file(kHelloLength, kHelloStream));
    ASSERT_EQ(lz_copy_file(dir.windows("hello.tx_"), dir.windows("hello.txt")), LONG(kHelloLength));
    Bytes text = read_bytes(dir.host("hello.txt"));
    EXPECT_EQ(std::string(text.begin(), text.end()), "hello hello hello\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LzFaults, testing::ValuesIn(fault_cases()),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lz_test
