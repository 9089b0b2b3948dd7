#include "gdi/bitmap.h"

#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/palette.h"
#include "gdi/stock.h"

namespace w32::gdi {

namespace {

constexpr uint64_t max_bitmap_bytes = uint64_t(512) << 20;

bool supported_depth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

int table_size(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    int full = 1 << h.biBitCount;
    return h.biClrUsed == 0 ? full : int(std::min<DWORD>(h.biClrUsed, DWORD(full)));
}

uint32_t rgb_of_quad(const RGBQUAD& q) { return uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue; }

// Pixel by pixel through colours: the slow path for the rare copies between formats.
void copy_through_colors(const Canvas& from, const Canvas& to) {
    int w = std::min(from.width, to.width), h = std::min(from.height, to.height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = from.row(y);
        uint8_t* dst = to.row(y);
        for (int x = 0; x < w; ++x) write_raw(dst, x, to.bpp, raw_of_rgb(to, rgb_of_raw(from, read_raw(src, x, from.bpp))));
    }
}

std::unique_ptr<Bitmap> device_bitmap_like(HDC hdc, int width, int height) {
    Dc* dc = find_dc(hdc);
    Bitmap* current = dc && !dc->window ? find<Bitmap>(dc->state.bitmap) : nullptr;
    if (current && current->bpp == 1 && !current->dib) return make_mono_bitmap(width, height);
    if (current && current->dib) {
        // Windows makes a DIB section of the same format when one is selected.
        auto b = make_bitmap(width, height, current->bpp, current->bottom_up);
        if (b) {
            b->dib = true;
            b->colors = current->colors;
        }
        return b;
    }
    return make_bitmap(width, height, 32, false);
}

}  // namespace

Canvas Bitmap::canvas() {
    Canvas c;
    c.width = width;
    c.height = height;
    c.bpp = bpp;
    c.pitch = bottom_up ? -ptrdiff_t(stride) : ptrdiff_t(stride);
    c.top = bits.data() + (bottom_up ? ptrdiff_t(height - 1) * stride : 0);
    c.colors = colors.data();
    c.color_count = int(colors.size());
    c.mono_device = bpp == 1 && !dib;
    return c;
}

BITMAPINFOHEADER Bitmap::info_header() const {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = bottom_up ? height : -height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(stride) * DWORD(height);
    h.biClrUsed = DWORD(colors.size());
    return h;
}

std::unique_ptr<Bitmap> make_bitmap(int width, int height, int bpp, bool bottom_up) {
    if (width <= 0 || height <= 0 || !supported_depth(bpp)) return nullptr;
    uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
    if (stride * uint64_t(height) > max_bitmap_bytes) return nullptr;
    auto b = std::make_unique<Bitmap>();
    b->width = width;
    b->height = height;
    b->bpp = bpp;
    b->stride = int(stride);
    b->bottom_up = bottom_up;
    b->bits.assign(size_t(stride) * size_t(height), 0);
    return b;
}

std::unique_ptr<Bitmap> make_mono_bitmap(int width, int height) {
    auto b = make_bitmap(width, height, 1, false);
    if (b) b->colors = {0x000000, 0xFFFFFF};
    return b;
}

bool dib_header_ok(const BITMAPINFOHEADER& h) {
    return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biHeight != 0 && h.biPlanes == 1 &&
           supported_depth(h.biBitCount) && h.biCompression == BI_RGB;
}

std::vector<uint32_t> dib_colors(const BITMAPINFO* info, UINT usage, HPALETTE palette) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int n = table_size(h);
    std::vector<uint32_t> colors(size_t(n), 0);
    const auto* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    for (int i = 0; i < n; ++i) {
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, table + i * sizeof(WORD), sizeof index);
            colors[size_t(i)] = palette_color(palette, index);
        } else {
            RGBQUAD q;
            std::memcpy(&q, table + i * sizeof(RGBQUAD), sizeof q);
            colors[size_t(i)] = rgb_of_quad(q);
        }
    }
    if (h.biBitCount <= 8) colors.resize(size_t(1) << h.biBitCount, 0);
    return colors;
}

size_t dib_bits_offset(const BITMAPINFO* info, UINT usage) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    size_t entry = usage == DIB_PAL_COLORS ? sizeof(WORD) : sizeof(RGBQUAD);
    return h.biSize + size_t(table_size(h)) * entry;
}

Canvas dib_canvas(const BITMAPINFOHEADER& h, const void* bits, const std::vector<uint32_t>& colors) {
    Canvas c;
    c.width = h.biWidth;
    c.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    c.bpp = h.biBitCount;
    ptrdiff_t stride = ptrdiff_t((uint64_t(c.width) * c.bpp + 31) / 32 * 4);
    auto* base = static_cast<uint8_t*>(const_cast<void*>(bits));
    bool bottom_up = h.biHeight > 0;
    c.top = base + (bottom_up ? (c.height - 1) * stride : 0);
    c.pitch = bottom_up ? -stride : stride;
    c.colors = colors.data();
    c.color_count = int(colors.size());
    return c;
}

int get_bitmap_object(Bitmap& b, int size, void* out) {
    bool want_dib = b.dib && (out == nullptr || size >= int(sizeof(DIBSECTION)));
    int needed = want_dib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
    if (!out) return needed;
    if (size < int(sizeof(BITMAP))) return 0;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = b.width;
    bm.bmHeight = b.height;
    bm.bmWidthBytes = b.dib ? b.stride : (b.width * b.bpp + 15) / 16 * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(b.bpp);
    bm.bmBits = b.dib ? b.bits.data() : nullptr;
    if (!want_dib) {
        std::memcpy(out, &bm, sizeof bm);
        return int(sizeof bm);
    }
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih = b.info_header();
    std::memcpy(out, &ds, sizeof ds);
    return int(sizeof ds);
}

HBITMAP create_bitmap_from_dib(const BITMAPINFO* info, const void* bits) {
    if (!info || !dib_header_ok(info->bmiHeader)) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) bits = reinterpret_cast<const uint8_t*>(info) + dib_bits_offset(info, DIB_RGB_COLORS);
    std::vector<uint32_t> colors = dib_colors(info, DIB_RGB_COLORS, nullptr);
    Canvas source = dib_canvas(h, bits, colors);
    auto b = h.biBitCount == 1 ? make_mono_bitmap(source.width, source.height)
                               : make_bitmap(source.width, source.height, 32, false);
    if (!b) return nullptr;
    copy_through_colors(source, b->canvas());
    return add<HBITMAP>(std::move(b));
}

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, VOID** ppvBits, HANDLE hSection,
                                DWORD offset) {
    if (ppvBits) *ppvBits = nullptr;
    if (!pbmi || !dib_header_ok(pbmi->bmiHeader) || hSection) return nullptr;
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return nullptr;
    HPALETTE palette = nullptr;
    if (usage == DIB_PAL_COLORS) {
        Dc* dc = find_dc(hdc);
        if (!dc) return nullptr;
        palette = dc->state.palette;
    }
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    auto b = make_bitmap(h.biWidth, height, h.biBitCount, h.biHeight > 0);
    if (!b) return nullptr;
    b->dib = true;
    b->colors = dib_colors(pbmi, usage, palette);
    void* pixels = b->bits.data();
    HBITMAP handle = add<HBITMAP>(std::move(b));
    if (handle && ppvBits) *ppvBits = pixels;
    return handle;
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    if (!find_dc(hdc) || cx < 0 || cy < 0) return nullptr;
    auto b = cx == 0 || cy == 0 ? make_mono_bitmap(1, 1) : device_bitmap_like(hdc, cx, cy);
    return b ? add<HBITMAP>(std::move(b)) : nullptr;
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const VOID* lpBits) {
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1) return nullptr;
    if (nWidth == 0 || nHeight == 0) return add<HBITMAP>(make_mono_bitmap(1, 1));
    if (nBitCount != 1 && nBitCount != 32) return nullptr;
    auto b = nBitCount == 1 ? make_mono_bitmap(nWidth, nHeight) : make_bitmap(nWidth, nHeight, 32, false);
    if (!b) return nullptr;
    if (lpBits) {
        // Device bitmap rows are padded to 16 bits.
        size_t source_stride = (size_t(nWidth) * nBitCount + 15) / 16 * 2;
        size_t row_bytes = (size_t(nWidth) * nBitCount + 7) / 8;
        const auto* src = static_cast<const uint8_t*>(lpBits);
        for (int y = 0; y < nHeight; ++y)
            std::memcpy(b->bits.data() + size_t(y) * b->stride, src + size_t(y) * source_stride, row_bytes);
    }
    return add<HBITMAP>(std::move(b));
}

}  // extern "C"
