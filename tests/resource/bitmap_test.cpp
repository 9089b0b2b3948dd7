// Bitmap 206, the side picture: its format, its pixels against ImageMagick's reading of
// side.bmp, and LoadBitmapA.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "magick.h"
#include "pictures.h"
#include "real_module.h"
#include "res_builder.h"
#include "resource/dib.h"
#include "resource/resources.h"

namespace {

// Reads bitmap resource 206 from the program and checks it at two levels. The first three tests
// parse it into a PackedDib through side_picture, and two of them turn it into an upright pixel
// list with pixels_of before comparing colours. The last two go through LoadBitmapA, first with
// the good picture, then with a missing one, a null instance and a copy cut short in a module
// built by hand.
std::optional<w32::res::PackedDib> side_picture() {
    return w32::res::parse_packed_dib(restest::resource_data(RT_BITMAP, MAKEINTRESOURCEA(206)), 16384);
}

// Pixels top row first, as 0x00RRGGBB.
std::vector<uint32_t> pixels_of(const w32::res::PackedDib& dib) {
    std::vector<uint32_t> pixels;
    const int rows = std::abs(dib.height);
    for (int y = 0; y < rows; ++y) {
        // A positive height means the bottom row is stored first, so with 280 rows the top row, y
        // 0, is stored row 279. A negative height means top first, and y is used as it is.
        const auto stored = static_cast<size_t>(dib.height > 0 ? rows - 1 - y : y);
        for (int x = 0; x < dib.width; ++x)
            pixels.push_back(w32::res::dib_pixel(dib, dib.bits.subspan(stored * dib.stride, dib.stride), x));
    }
    return pixels;
}

TEST(SidePicture, IsAnUncompressedFourBitBitmapWithTheVgaColours) {
    auto dib = side_picture();
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->width, 220);
    EXPECT_EQ(dib->height, 280) << "bottom-up";
    EXPECT_EQ(dib->bit_count, 4);
    ASSERT_EQ(dib->colour_count, 16u);
    EXPECT_TRUE(dib->holds(0, dib->stride, 280));
    std::set<uint32_t> table;
    // Table entries lie in memory as blue, green, red and a spare byte, so the third byte is
    // shifted highest: 00 00 FF 00 becomes 0xFF0000. Collecting them in a set makes the table's
    // order irrelevant.
    for (size_t i = 0; i < 16; ++i)
        table.insert(dib->colours[i * 4] | dib->colours[i * 4 + 1] << 8 | uint32_t{dib->colours[i * 4 + 2]} << 16);
    EXPECT_EQ(table, restest::vga_colours());
}

TEST(SidePicture, PixelsAreAsImageMagickReadsTheFile) {
    auto dib = side_picture();
    ASSERT_TRUE(dib);
    auto rgba = restest::magick_rgba(restest::source_path("resources/side.bmp"));
    ASSERT_TRUE(rgba);
    std::vector<uint32_t> pixels = pixels_of(*dib);
    // The loop below reads four bytes for each pixel, so a size mismatch has to stop the test
    // here; 61600 pixels need 246400 bytes.
    ASSERT_EQ(rgba->size(), pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t rgb = uint32_t{(*rgba)[i * 4]} << 16 | (*rgba)[i * 4 + 1] << 8 | (*rgba)[i * 4 + 2];
        ASSERT_EQ(pixels[i], rgb) << "pixel " << i % 220 << ", " << i / 220;
    }
}

TEST(SidePicture, BrightTextOnBlack) {
    auto dib = side_picture();
    ASSERT_TRUE(dib);
    std::vector<uint32_t> pixels = pixels_of(*dib);
    const auto black = static_cast<size_t>(std::count(pixels.begin(), pixels.end(), 0u));
    EXPECT_GT(black, pixels.size() * 3 / 4);
    std::set<uint32_t> colours(pixels.begin(), pixels.end());
    for (uint32_t bright : {0xFFFF00u, 0x00FFFFu, 0x00FF00u, 0xFFFFFFu})
        EXPECT_TRUE(colours.count(bright)) << std::hex << bright;
}

TEST(LoadBitmapA, GivesTheSidePictureAtItsSize) {
    HBITMAP bitmap = LoadBitmapA(restest::program_instance(), MAKEINTRESOURCEA(206));
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 220);
    EXPECT_EQ(info.bmHeight, 280);
    // Loaded while the first handle is still open, so the two cannot be equal through reuse of a
    // freed handle.
    HBITMAP second = LoadBitmapA(restest::program_instance(), MAKEINTRESOURCEA(206));
    EXPECT_NE(second, bitmap) << "every load makes a new bitmap";
    DeleteObject(second);
    DeleteObject(bitmap);
}

TEST(LoadBitmapA, MissingOrBrokenBitmapsGiveNull) {
    EXPECT_FALSE(LoadBitmapA(restest::program_instance(), MAKEINTRESOURCEA(207)));
    EXPECT_FALSE(LoadBitmapA(nullptr, MAKEINTRESOURCEA(206))) << "a null instance asks for system bitmaps";
    std::span<const uint8_t> good = restest::resource_data(RT_BITMAP, MAKEINTRESOURCEA(206));
    restest::Bytes cut(good.begin(), good.end() - 1);
    // Type 2 is RT_BITMAP, and 1 is the ordinal that LoadBitmapA asks for below.
    restest::Bytes image = restest::build_res({{uint16_t{2}, uint16_t{1}, cut}});
    HINSTANCE module = w32::res::register_module(image.data(), image.size());
    ASSERT_TRUE(module);
    EXPECT_FALSE(LoadBitmapA(module, MAKEINTRESOURCEA(1))) << "one byte of the last row missing";
}

}  // namespace
