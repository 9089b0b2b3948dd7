// A Windows bitmap: BITMAPFILEHEADER, BITMAPINFOHEADER, a 256-colour table, rows bottom-up.
#include "picture.h"
#include "products.h"

namespace medium {

Bytes bmp_picture() {
    constexpr std::uint32_t kHeaders = 14 + 40, kColours = 256;
    const std::uint32_t row = (kPictureWidth + 3) & ~3u;
    const std::uint32_t bits_offset = kHeaders + kColours * 4;
    const std::uint32_t image_size = row * kPictureHeight;
    ByteWriter w;
    w.text("BM");
    w.u32(bits_offset + image_size);
    w.u32(0);
    w.u32(bits_offset);
    w.u32(40);
    w.u32(kPictureWidth);
    w.u32(kPictureHeight);
    w.u16(1);   // planes
    w.u16(8);   // bits per pixel
    w.u32(0);   // BI_RGB
    w.u32(image_size);
    w.u32(2835);  // 72 dpi
    w.u32(2835);
    w.u32(kColours);
    w.u32(0);
    for (const Rgb& c : picture_palette()) {
        w.u8(c.b);
        w.u8(c.g);
        w.u8(c.r);
        w.u8(0);
    }
    for (int y = kPictureHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kPictureWidth; ++x) w.u8(picture_pixel(x, y));
        w.zeros(row - kPictureWidth);
    }
    return w.bytes();
}

}  // namespace medium
