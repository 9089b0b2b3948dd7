// A memory DC over a DIB section whose pixels the tests read directly.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gdi_test {

inline BITMAPINFO* dib_info(std::vector<uint8_t>& storage, int width, int height, int bpp,
                            const std::vector<COLORREF>& table = {}) {
    storage.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(bpp);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = DWORD(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        info->bmiColors[i].rgbRed = GetRValue(table[i]);
        info->bmiColors[i].rgbGreen = GetGValue(table[i]);
        info->bmiColors[i].rgbBlue = GetBValue(table[i]);
    }
    return info;
}

// A DIB section selected into its own memory DC. Height negative: top-down.
class DibDc {
public:
    DibDc(int width, int height, int bpp = 32, const std::vector<COLORREF>& table = {})
        : width_(width), height_(height < 0 ? -height : height), bpp_(bpp), bottom_up_(height > 0) {
        std::vector<uint8_t> storage;
        BITMAPINFO* info = dib_info(storage, width, height, bpp, table);
        bitmap_ = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~DibDc() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    DibDc(const DibDc&) = delete;
    DibDc& operator=(const DibDc&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int stride() const { return (width_ * bpp_ + 31) / 32 * 4; }
    uint8_t* row(int y) const {
        int memory_row = bottom_up_ ? height_ - 1 - y : y;
        return static_cast<uint8_t*>(bits_) + memory_row * stride();
    }
    // 0x00RRGGBB for 32 bits, the index for 8 bits.
    uint32_t at(int x, int y) const {
        if (bpp_ == 8) return row(y)[x];
        uint32_t v;
        std::memcpy(&v, row(y) + x * 4, 4);
        return v & 0xFFFFFF;
    }
    void set(int x, int y, uint32_t v) const {
        if (bpp_ == 8) row(y)[x] = uint8_t(v);
        else std::memcpy(row(y) + x * 4, &v, 4);
    }
    void fill(uint32_t v) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) set(x, y, v);
    }
    int count(uint32_t v) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += at(x, y) == v;
        return n;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_, bpp_;
    bool bottom_up_;
    void* bits_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

inline std::vector<COLORREF> blue_ramp() {
    std::vector<COLORREF> t(256);
    for (int i = 0; i < 256; ++i) t[size_t(i)] = RGB(0, 0, i);
    return t;
}

constexpr uint32_t rgb32(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

}  // namespace gdi_test
