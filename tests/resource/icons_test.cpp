// Icon groups: the program's four icons and the platform's own, decoded by the loader and
// compared with ImageMagick's reading of the same files; LoadIconA and LoadCursorA; the group
// and image parsers on bad data.
#include <gtest/gtest.h>

#include <windows.h>

#include "gdi/surface.h"
#include "magick.h"
#include "pictures.h"
#include "real_module.h"
#include "res_builder.h"
#include "resource/icons.h"
#include "resource/resources.h"
#include "resource/system_module.h"

namespace {

using w32::res::IconKind;

// Checks icon and cursor resources from the group directory down to single pixels. Each IconCase
// names a module, an icon id, its source file and its size, and the parameterised tests parse the
// group, decode the image, compare it with the file as ImageMagick reads it and load it through
// LoadIconA. Further tests check characteristic colours, missing icons and the standard cursors.
// The last ones give best_image, decode_image and parse_group small inputs made by hand, many of
// them damaged.
struct IconCase {
    HINSTANCE (*module)();
    uint16_t id;
    const char* file;
    int size;
};

HINSTANCE program() { return restest::program_instance(); }

// The table stores functions instead of handles, so no module is asked for while static data is
// being set up. The ids from 32512 are the standard Windows icon ordinals.
const IconCase kIcons[] = {
    {program, 200, "resources/monitor.ico", 32},
    {program, 201, "resources/folder.ico", 16},
    {program, 202, "resources/up.ico", 16},
    {program, 203, "resources/newfolder.ico", 16},
    {w32::res::system_module, 32512, "platform/resource/pictures/application.ico", 32},
    {w32::res::system_module, 32513, "platform/resource/pictures/error.ico", 32},
    {w32::res::system_module, 32514, "platform/resource/pictures/question.ico", 32},
    {w32::res::system_module, 32515, "platform/resource/pictures/exclamation.ico", 32},
    {w32::res::system_module, 32516, "platform/resource/pictures/information.ico", 32},
};

class IconResource : public testing::TestWithParam<IconCase> {};

TEST_P(IconResource, GroupHoldsOneSixteenColourImageOfItsSize) {
    auto group = w32::res::find(GetParam().module(), RT_GROUP_ICON, MAKEINTRESOURCEA(GetParam().id));
    ASSERT_TRUE(group);
    auto images = w32::res::parse_group(*group, IconKind::icon);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ((*images)[0].width, GetParam().size);
    EXPECT_EQ((*images)[0].height, GetParam().size);
    EXPECT_EQ((*images)[0].bit_count, 4);
    // The directory header takes six bytes, and an entry begins with width, height and colour
    // count, so the first entry's count is byte 8 of the group.
    EXPECT_EQ((*group)[6 + 2], 16) << "colour count of the directory entry";
}

TEST_P(IconResource, DecodesAsImageMagickReadsTheFile) {
    auto image = w32::res::load_group_image(GetParam().module(), MAKEINTRESOURCEA(GetParam().id), IconKind::icon);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, GetParam().size);
    ASSERT_EQ(image->height, GetParam().size);
    auto rgba = restest::magick_rgba(restest::source_path(GetParam().file));
    ASSERT_TRUE(rgba) << "convert could not read " << GetParam().file;
    // The decoded image has one 32-bit value for each pixel and the reference four bytes, and the
    // loop relies on that ratio.
    ASSERT_EQ(rgba->size(), image->argb.size() * 4);
    for (size_t i = 0; i < image->argb.size(); ++i) {
        const uint32_t alpha = image->argb[i] >> 24;
        ASSERT_EQ(alpha, (*rgba)[i * 4 + 3]) << "pixel " << i;
        // The colour beneath a fully transparent pixel cannot be seen, so only its alpha is
        // compared.
        if (alpha == 0) continue;
        const uint32_t rgb = uint32_t{(*rgba)[i * 4]} << 16 | (*rgba)[i * 4 + 1] << 8 | (*rgba)[i * 4 + 2];
        ASSERT_EQ(image->argb[i] & 0xFFFFFF, rgb) << "pixel " << i;
    }
}

TEST_P(IconResource, UsesOnlyVgaColoursAndLeavesTheCornersTransparent) {
    auto image = w32::res::load_group_image(GetParam().module(), MAKEINTRESOURCEA(GetParam().id), IconKind::icon);
    ASSERT_TRUE(image);
    for (uint32_t colour : restest::opaque_colours(image->argb))
        EXPECT_TRUE(restest::vga_colours().count(colour)) << std::hex << colour;
    // The mask has one bit for each pixel, so alpha is either 0 or 0xFF and nothing between.
    for (uint32_t pixel : image->argb) EXPECT_TRUE(pixel >> 24 == 0 || pixel >> 24 == 0xFF);
    // The first pixel is the top left corner and the last the bottom right one.
    EXPECT_EQ(image->argb.front() >> 24, 0u);
    EXPECT_EQ(image->argb.back() >> 24, 0u);
}

TEST_P(IconResource, LoadIconAGivesOneSharedHandleWithThePixels) {
    // LoadIconA reaches the system's icons through a null instance, so those cases pass null here,
    // while load_group_image below is given the system module itself.
    HINSTANCE module = GetParam().module == program ? program() : nullptr;
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(GetParam().id));
    ASSERT_TRUE(icon);
    // Icons are shared, unlike the bitmaps of LoadBitmapA: a second load must return the same
    // handle, and the test destroys neither.
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(GetParam().id)), icon);
    int width = 0, height = 0;
    const uint32_t* argb = nullptr;
    ASSERT_TRUE(w32::gdi::icon_pixels(icon, width, height, argb));
    EXPECT_EQ(width, GetParam().size);
    EXPECT_EQ(height, GetParam().size);
    auto image = w32::res::load_group_image(GetParam().module(), MAKEINTRESOURCEA(GetParam().id), IconKind::icon);
    ASSERT_TRUE(image);
    // icon_pixels gives a bare pointer without a length, so the comparison takes its length from
    // the image decoded afresh.
    EXPECT_TRUE(std::equal(image->argb.begin(), image->argb.end(), argb));
}

// The ids alone name the tests, which works because no id appears twice across the two modules.
INSTANTIATE_TEST_SUITE_P(Pictures, IconResource, testing::ValuesIn(kIcons),
                         [](const auto& info) { return std::to_string(info.param.id); });

std::set<uint32_t> colours_of(HINSTANCE module, uint16_t id) {
    auto image = w32::res::load_group_image(module, MAKEINTRESOURCEA(id), IconKind::icon);
    // A failed load gives an empty set, so the case then fails on its first required colour
    // instead of dereferencing nothing.
    return image ? restest::opaque_colours(image->argb) : std::set<uint32_t>{};
}

// What each picture must show, in the colours that make it recognisable.
TEST(IconPictures, ShowWhatTheirNamesSay) {
    struct Case {
        HINSTANCE module;
        uint16_t id;
        std::vector<uint32_t> present;
        // Colours that would show one picture standing in for another: the plain folder has yellow
        // and no bright green, the new folder has green and no yellow.
        std::vector<uint32_t> absent;
    };
    const Case kCases[] = {
        {program(), 200, {0x008000, 0x00FF00, 0xC0C0C0, 0x000000}, {}},  // green screen in a grey case
        {program(), 201, {0xFFFF00, 0x000000}, {0x00FF00}},
        {program(), 202, {0x000000}, {0xFFFFFF, 0xFFFF00}},
        {program(), 203, {0x00FF00, 0x008000}, {0xFFFF00}},
        {w32::res::system_module(), 32513, {0xFF0000, 0xFFFFFF}, {}},
        {w32::res::system_module(), 32514, {0xFFFFFF, 0x0000FF}, {}},
        {w32::res::system_module(), 32515, {0xFFFF00, 0x000000}, {}},
        {w32::res::system_module(), 32516, {0xFFFFFF, 0x0000FF}, {}},
    };
    for (const Case& c : kCases) {
        std::set<uint32_t> colours = colours_of(c.module, c.id);
        for (uint32_t colour : c.present) EXPECT_TRUE(colours.count(colour)) << c.id << " lacks " << std::hex << colour;
        for (uint32_t colour : c.absent) EXPECT_FALSE(colours.count(colour)) << c.id << " has " << std::hex << colour;
    }
    EXPECT_EQ(colours_of(program(), 202), (std::set<uint32_t>{0x000000})) << "the arrow is black only";
}

TEST(LoadIconA, MissingIconsGiveNull) {
    EXPECT_FALSE(LoadIconA(program(), MAKEINTRESOURCEA(204)));
    EXPECT_FALSE(LoadIconA(program(), "MONITOR"));
    EXPECT_FALSE(LoadIconA(nullptr, MAKEINTRESOURCEA(200))) << "a null instance is the system";
    // A null name is the same as ordinal 0, which the program does not have.
    EXPECT_FALSE(LoadIconA(program(), nullptr));
}

TEST(LoadCursorA, StandardCursorsAreTheArrowAndOthersAreMissing) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_TRUE(arrow);
    // These cursors give the arrow's own handle, not a copy, whereas an ordinal that is no
    // standard cursor gives null.
    for (const char* name : {IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZEALL, IDC_HAND})
        EXPECT_EQ(LoadCursorA(nullptr, name), arrow);
    EXPECT_FALSE(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)));
    EXPECT_FALSE(LoadCursorA(program(), IDC_ARROW)) << "the program has no cursors";
    int width = 0, height = 0;
    const uint32_t* argb = nullptr;
    ASSERT_TRUE(w32::gdi::icon_pixels(arrow, width, height, argb));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(argb[0], 0xFF000000u) << "the tip, at the hotspot, is black";
}

TEST(BestImage, NearestSizeThenDeepest) {
    using w32::res::GroupImage;
    struct Case {
        std::vector<GroupImage> images;
        int expected;  // index, or -1 for none
    };
    // Size is judged before depth. For 32 x 32, the 24-pixel image is 8 away and beats the deeper
    // 48-pixel one, which is 16 away; depth decides only between equal sizes, so of two 32-pixel
    // images the 8-bit one wins over the 4-bit one.
    const Case kCases[] = {
        {{{16, 16, 4, 1}, {32, 32, 4, 2}, {32, 32, 8, 3}, {48, 48, 8, 4}}, 2},
        {{{16, 16, 4, 1}}, 0},
        {{{48, 48, 8, 1}, {24, 24, 4, 2}}, 1},
        {{{32, 32, 1, 1}, {32, 32, 4, 2}}, 1},
        {{}, -1},
    };
    for (const Case& c : kCases) {
        const GroupImage* best = w32::res::best_image(c.images, 32, 32);
        if (c.expected < 0) {
            EXPECT_EQ(best, nullptr);
        } else {
            // The result points into the vector passed in, so comparing addresses shows which
            // element was chosen, even among equal sizes.
            EXPECT_EQ(best, &c.images[static_cast<size_t>(c.expected)]);
        }
    }
}

// Writes a 40-byte bitmap header followed by zero bytes for the colour table and pixels. Nothing
// is checked for consistency, so callers can ask for images that contradict themselves. The height
// field counts colour and mask rows together: 64 for an icon of 32 rows.
restest::Bytes icon_dib(int32_t width, int32_t height_field, uint16_t bits, uint32_t compression, size_t colours,
                        size_t pixel_bytes) {
    restest::Writer w;
    w.u32(40).u32(static_cast<uint32_t>(width)).u32(static_cast<uint32_t>(height_field)).u16(1).u16(bits);
    // The colours-used field stays zero, which means a full table for the depth: 16 entries at 4
    // bits.
    w.u32(compression).u32(0).u32(0).u32(0).u32(0).u32(0);
    for (size_t i = 0; i < colours * 4 + pixel_bytes; ++i) w.u8(0);
    return w.data();
}

TEST(DecodeImage, TwoByTwoFourBitIconWithMask) {
    // Colours: index 0 black, 1 red. Bottom row first: row 1 = (1, 0), row 0 = (0, 1).
    restest::Writer w;
    // Height 4 is two colour rows plus two mask rows. Colours used is 2, so the table holds two
    // entries instead of sixteen.
    w.u32(40).u32(2).u32(4).u16(1).u16(4).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    w.u32(0x00000000).u32(0x00FF0000);
    // The high half of a byte is the left pixel: 0x10 is red then black, 0x01 black then red.
    w.u8(0x10).u8(0).u8(0).u8(0).u8(0x01).u8(0).u8(0).u8(0);  // colour rows, four bytes each
    w.u8(0x40).u8(0).u8(0).u8(0).u32(0);                      // mask: bottom row's right pixel transparent
    auto image = w32::res::decode_image(w.data(), IconKind::icon);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Top row first, black and red, then red and the masked pixel. That last one has colour index
    // 0, black, and alpha 0, so it is zero altogether.
    EXPECT_EQ(image->argb, (std::vector<uint32_t>{0xFF000000, 0xFFFF0000, 0xFFFF0000, 0x00000000}));
}

// A cursor's image starts with the pixel that points, which the host needs to place the pointer.
TEST(DecodeImage, CursorKeepsItsHotSpot) {
    restest::Writer w;
    // In a cursor these two words, x then y, stand before the bitmap header. The point (5, 7) lies
    // outside the 2 x 2 image and is still reported unchanged.
    w.u16(5).u16(7);
    w.u32(40).u32(2).u32(4).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    w.u32(0x00000000).u32(0x00FFFFFF);
    // One bit for each pixel, the highest bit leftmost: 0x40 makes the bottom row black, white and
    // 0x80 the top row white, black.
    w.u8(0x40).u8(0).u8(0).u8(0).u8(0x80).u8(0).u8(0).u8(0);  // colour rows, bottom first
    w.u32(0).u32(0);                                          // mask: all opaque
    auto image = w32::res::decode_image(w.data(), IconKind::cursor);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hot_spot.x, 5);
    EXPECT_EQ(image->hot_spot.y, 7);
    EXPECT_EQ(image->argb, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}));
}

TEST(DecodeImage, BadImagesAreRefused) {
    struct Case {
        const char* what;
        restest::Bytes data;
    };
    // A colour row is 32 pixels of half a byte, 16 bytes, and a mask row 32 bits, 4 bytes: 512 +
    // 128 = 640.
    const size_t k32 = 32 * 16 + 32 * 4;  // colours and mask of a 32 x 32 4-bit icon
    // Only the entry called "complete" may decode. The 16-bit case carries ample pixel data, so it
    // is refused for its depth and not its length. One row halves to none. The huge width times 4
    // bits no longer fits in 32 bits, so the size must not be worked out in a type that wraps.
    const Case kCases[] = {
        {"empty", {}},
        {"header cut", restest::Bytes(20, 0)},
        {"complete", icon_dib(32, 64, 4, 0, 16, k32)},
        {"mask cut", icon_dib(32, 64, 4, 0, 16, k32 - 1)},
        {"colour table cut", icon_dib(32, 64, 4, 0, 16, 0)},
        {"compressed", icon_dib(32, 64, 4, 2, 16, k32)},
        {"3 bits", icon_dib(32, 64, 3, 0, 8, k32)},
        {"16 bits", icon_dib(32, 64, 16, 0, 0, 32 * 64 * 2 + 32 * 4)},
        {"no width", icon_dib(0, 64, 4, 0, 16, k32)},
        {"negative width", icon_dib(-32, 64, 4, 0, 16, k32)},
        {"one row for two halves", icon_dib(32, 1, 4, 0, 16, k32)},
        {"huge", icon_dib(0x7FFFFFFF, 64, 4, 0, 16, k32)},
        {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The label decides the expected outcome, so renaming "complete" would change what is tested.
    for (const Case& c : kCases)
        EXPECT_EQ(w32::res::decode_image(c.data, IconKind::icon).has_value(), std::string(c.what) == "complete")
            << c.what;
    EXPECT_FALSE(w32::res::decode_image(restest::Bytes{1, 2, 3}, IconKind::cursor)) << "no room for the hotspot";
}

TEST(ParseGroup, BadDirectoriesAreRefused) {
    restest::Writer good;
    // Reserved word, type 1 for icons and a count of one, then a 14-byte entry, 20 bytes in all.
    // The 296 is the size of a 16 x 16 4-bit image: 40 header, 64 colours, 128 pixels and 64 mask.
    // The final 7 is the id of the image resource.
    good.u16(0).u16(1).u16(1).u8(16).u8(16).u8(16).u8(0).u16(1).u16(4).u32(296).u16(7);
    auto images = w32::res::parse_group(good.data(), IconKind::icon);
    ASSERT_TRUE(images);
    EXPECT_EQ((*images)[0].id, 7);
    EXPECT_FALSE(w32::res::parse_group(good.data(), IconKind::cursor)) << "an icon group is no cursor group";
    // Lengths 0 to 19 cut the header or the single entry, so none of them may give a partial list.
    for (size_t length = 0; length < good.data().size(); ++length) {
        restest::Bytes cut(good.data().begin(), good.data().begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(w32::res::parse_group(cut, IconKind::icon)) << length;
    }
    restest::Bytes reserved = good.data();
    // Makes the leading reserved word 1 and leaves the rest intact, so only that field can cause
    // the refusal.
    reserved[0] = 1;
    EXPECT_FALSE(w32::res::parse_group(reserved, IconKind::icon));
}

}  // namespace
