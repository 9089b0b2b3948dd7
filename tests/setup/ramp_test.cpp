// The backdrop's colour ramp, byte by byte on a picture's memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup.h"

namespace {

struct RampCase {
    int height;
    int rows_per_index;
    int top_index;
};

class RampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampTest, BandsRunFromBrightAtTheBottomToDarkAtTheTop) {
    const RampCase c = GetParam();
    const int width = 1021;          // rows padded to 1024 bytes
    const DWORD row_length = 1024;
    std::vector<BYTE> bits(row_length * c.height, 0);

    FillRamp(bits.data(), width, c.height, row_length * c.height);

    for (int row = 0; row < c.height; ++row) {
        int expected = 255 - row / c.rows_per_index;
        if (expected < 0) expected = 0;
        const BYTE* line = bits.data() + static_cast<size_t>(row) * row_length;
        for (int x = 0; x < width; ++x) ASSERT_EQ(line[x], expected) << "row " << row << " x " << x;
        for (DWORD x = width; x < row_length; ++x) ASSERT_EQ(line[x], 0) << "padding of row " << row;
    }
    EXPECT_EQ(bits[0], 255);
    EXPECT_EQ(bits[static_cast<size_t>(c.height - 1) * row_length], c.top_index);
}

INSTANTIATE_TEST_SUITE_P(Heights, RampTest,
                         ::testing::Values(RampCase{768, 4, 64}, RampCase{600, 3, 56}, RampCase{480, 2, 16},
                                           RampCase{200, 1, 56}, RampCase{1, 1, 255}),
                         [](const ::testing::TestParamInfo<RampCase>& info) {
                             return "Height" + std::to_string(info.param.height);
                         });

}  // namespace
