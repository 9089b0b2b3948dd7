// Bitmaps: DIB sections whose bits the program writes directly, device bitmaps (32-bit, like
// the screen, or monochrome) and the conversions between them.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/objects.h"

namespace w32::gdi {

struct Bitmap : Object {
    static constexpr Kind kind_tag = Kind::bitmap;
    Bitmap() : Object(Kind::bitmap) {}

    int width = 0;
    int height = 0;
    int bpp = 32;
    int stride = 0;          // bytes per row, rows padded to 32 bits
    bool bottom_up = false;  // a DIB with positive biHeight
    bool dib = false;        // made by CreateDIBSection
    std::vector<uint8_t> bits;
    std::vector<uint32_t> colors;  // 0x00RRGGBB, bpp <= 8
    HDC selected_into = nullptr;   // a bitmap lives in one memory DC at a time

    Canvas canvas();
    BITMAPINFOHEADER info_header() const;
};

// A zero-filled bitmap, or null when the size is not one Windows would make.
std::unique_ptr<Bitmap> make_bitmap(int width, int height, int bpp, bool bottom_up);
// A monochrome device bitmap: 0 is black, 1 white.
std::unique_ptr<Bitmap> make_mono_bitmap(int width, int height);

// The colours of a DIB header's colour table as 0x00RRGGBB; empty when it has none. With
// DIB_PAL_COLORS the table holds indices into `palette` (when given).
std::vector<uint32_t> dib_colors(const BITMAPINFO* info, UINT usage, HPALETTE palette);
// Bytes from the start of a packed DIB to its pixels: header, masks and colour table.
size_t dib_bits_offset(const BITMAPINFO* info, UINT usage);
// Whether a header describes an uncompressed DIB this GDI reads.
bool dib_header_ok(const BITMAPINFOHEADER& h);

// The rows of a DIB in memory as a canvas (bits not owned).
Canvas dib_canvas(const BITMAPINFOHEADER& h, const void* bits, const std::vector<uint32_t>& colors);

int get_bitmap_object(Bitmap& bitmap, int size, void* out);

}  // namespace w32::gdi
