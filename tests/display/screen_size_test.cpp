#include <gtest/gtest.h>

#include "display/screen_size.h"

namespace w32::display {
namespace {

struct SizeCase {
    const char* text;
    std::optional<ScreenSize> size;
};

class ScreenSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(ScreenSizes, ParseOrRefuse) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(parse_screen_size(c.text), c.size) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenSizes, testing::Values(
    SizeCase{"1024x768", ScreenSize{1024, 768}},
    SizeCase{"1920X1080", ScreenSize{1920, 1080}},
    SizeCase{"640x480", ScreenSize{640, 480}},
    SizeCase{"1x1", ScreenSize{1, 1}},
    SizeCase{"16384x16384", ScreenSize{16384, 16384}},
    SizeCase{"0800x0600", ScreenSize{800, 600}},
    SizeCase{"", std::nullopt},
    SizeCase{"1024", std::nullopt},
    SizeCase{"x768", std::nullopt},
    SizeCase{"1024x", std::nullopt},
    SizeCase{"0x768", std::nullopt},
    SizeCase{"1024x0", std::nullopt},
    SizeCase{"-1024x768", std::nullopt},
    SizeCase{"+1024x768", std::nullopt},
    SizeCase{"16385x768", std::nullopt},
    SizeCase{"99999999999x768", std::nullopt},
    SizeCase{"1024x768x24", std::nullopt},
    SizeCase{" 1024x768", std::nullopt},
    SizeCase{"1024x768 ", std::nullopt},
    SizeCase{"1024*768", std::nullopt},
    SizeCase{"1024.5x768", std::nullopt},
    SizeCase{"wide", std::nullopt}));

}  // namespace
}  // namespace w32::display
