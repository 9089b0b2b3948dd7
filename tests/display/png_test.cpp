#include <gtest/gtest.h>

#include <filesystem>

#include "display/host.h"
#include "png_reader.h"

namespace w32::display {
namespace {

namespace fs = std::filesystem;
using gdi::Screen;

uint32_t pattern(int x, int y) { return uint32_t(x * 37 & 0xFF) << 16 | uint32_t(y * 11 & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF); }

class PngScreenshots : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/display-png-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        screen_.width = 40;
        screen_.height = 30;
        for (int y = 0; y < screen_.height; ++y)
            for (int x = 0; x < screen_.width; ++x) screen_.pixels.push_back(pattern(x, y));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The picture must be the screen's pixels inside `expected` (the clipped area).
    void expect_picture_of(const std::string& path, RECT expected) {
        display_test::Picture picture;
        ASSERT_TRUE(display_test::read_png(path, picture));
        ASSERT_EQ(picture.width, expected.right - expected.left);
        ASSERT_EQ(picture.height, expected.bottom - expected.top);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                ASSERT_EQ(picture.at(x, y), pattern(x + expected.left, y + expected.top)) << x << "," << y;
    }

    fs::path dir_;
    Screen screen_;
};

TEST_F(PngScreenshots, WholeScreenReadsBackPixelForPixel) {
    std::string path = dir_ / "screen.png";
    ASSERT_TRUE(save_png(path, screen_));
    expect_picture_of(path, RECT{0, 0, 40, 30});
}

struct AreaCase {
    const char* name;
    RECT area;
    RECT written;  // empty: nothing may be written
};

class PngAreas : public PngScreenshots, public testing::WithParamInterface<AreaCase> {};

TEST_P(PngAreas, AreClippedToTheScreen) {
    const AreaCase& c = GetParam();
    std::string path = dir_ / "area.png";
    bool expect_file = c.written.right > c.written.left;
    EXPECT_EQ(save_png(path, screen_, &c.area), expect_file) << c.name;
    if (expect_file)
        expect_picture_of(path, c.written);
    else
        EXPECT_FALSE(fs::exists(path)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PngAreas, testing::Values(
    AreaCase{"inside", {5, 7, 25, 20}, {5, 7, 25, 20}},
    AreaCase{"one pixel", {39, 29, 40, 30}, {39, 29, 40, 30}},
    AreaCase{"over the right and bottom edges", {30, 20, 100, 100}, {30, 20, 40, 30}},
    AreaCase{"over the left and top edges", {-10, -5, 10, 5}, {0, 0, 10, 5}},
    AreaCase{"empty", {10, 10, 10, 20}, {}},
    AreaCase{"inverted", {20, 20, 10, 10}, {}},
    AreaCase{"outside", {50, 50, 60, 60}, {}}));

TEST_F(PngScreenshots, UnwritablePathIsAnError) {
    EXPECT_FALSE(save_png(dir_ / "missing-folder" / "screen.png", screen_));
}

TEST_F(PngScreenshots, EmptyScreenIsAnError) {
    std::string path = dir_ / "empty.png";
    EXPECT_FALSE(save_png(path, Screen{}));
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace w32::display
