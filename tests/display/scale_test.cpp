#include <gtest/gtest.h>

#include "display/scale.h"

namespace w32::display {
namespace {

struct ScaleCase {
    const char* text;
    std::optional<ScaleRequest> request;
};

class ScaleSettings : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleSettings, ParseOrRefuse) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(parse_scale(c.text), c.request) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleSettings, testing::Values(
    ScaleCase{"auto", ScaleRequest{}},
    ScaleCase{"1", ScaleRequest{1}},
    ScaleCase{"2", ScaleRequest{2}},
    ScaleCase{"8", ScaleRequest{8}},
    ScaleCase{"02", ScaleRequest{2}},
    ScaleCase{"0", std::nullopt},
    ScaleCase{"9", std::nullopt},
    ScaleCase{"16", std::nullopt},
    ScaleCase{"-2", std::nullopt},
    ScaleCase{"+2", std::nullopt},
    ScaleCase{"1.5", std::nullopt},
    ScaleCase{"2x", std::nullopt},
    ScaleCase{" 2", std::nullopt},
    ScaleCase{"AUTO", std::nullopt},
    ScaleCase{"automatic", std::nullopt},
    ScaleCase{"99999999999", std::nullopt}));

struct DesktopCase {
    const char* gdk_scale;
    std::optional<float> dots_per_inch;
    int scale;
};

class AutomaticScale : public testing::TestWithParam<DesktopCase> {};

TEST_P(AutomaticScale, FollowsTheDesktop) {
    const DesktopCase& c = GetParam();
    EXPECT_EQ(automatic_scale(c.gdk_scale, c.dots_per_inch), c.scale)
        << "GDK_SCALE=\"" << c.gdk_scale << "\", " << c.dots_per_inch.value_or(-1) << " dpi";
}

INSTANTIATE_TEST_SUITE_P(Table, AutomaticScale, testing::Values(
    DesktopCase{"2", 96.0f, 2},          // the desktop's own factor comes first
    DesktopCase{"3", std::nullopt, 3},
    DesktopCase{"1", 288.0f, 1},
    DesktopCase{"", 96.0f, 1},
    DesktopCase{"", 191.9f, 1},           // rounded down
    DesktopCase{"", 192.0f, 2},
    DesktopCase{"", 282.0f, 2},           // a 15.6" 3840x2160 panel
    DesktopCase{"", 72.0f, 1},            // never below 1
    DesktopCase{"", 0.0f, 1},
    DesktopCase{"", 2000.0f, 8},          // never above the largest factor
    DesktopCase{"", std::nullopt, 1},     // SDL cannot tell
    DesktopCase{"1.5", 192.0f, 2},        // not an integer: the density decides
    DesktopCase{"0", 192.0f, 2},
    DesktopCase{"12", 96.0f, 1},
    DesktopCase{"two", std::nullopt, 1}));

}  // namespace
}  // namespace w32::display
