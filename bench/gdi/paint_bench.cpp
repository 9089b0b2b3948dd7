// Times a full paint: an 8-bit bottom-up DIB section of 1920x1080 with a 256-entry colour
// table, BitBlt SRCCOPY through a window DC onto a 32-bit surface, against a plain memcpy of
// the same number of screen bytes, in the same run. Prints both and their ratio.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "gdi/surface.h"
#include "timing.h"

namespace {

constexpr int width = 1920;
constexpr int height = 1080;

class Screen : public w32::gdi::WindowTarget {
public:
    Screen() : pixels_(size_t(width) * height, 0) {}
    w32::gdi::Surface surface() override { return {pixels_.data(), width, height, width}; }
    POINT origin() override { return {0, 0}; }
    w32::Region visible_region() override { return w32::Region(RECT{0, 0, width, height}); }
    void damaged(const RECT&) override {}
    HWND window() override { return nullptr; }

private:
    std::vector<uint32_t> pixels_;
};

// The backdrop's ramp: each row one index. Noise: no two neighbours alike, the worst case.
enum class Picture { ramp, noise };

HBITMAP make_picture(Picture kind, void** bits) {
    std::vector<uint8_t> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    for (int i = 0; i < 256; ++i) info->bmiColors[i] = RGBQUAD{BYTE(i), 0, 0, 0};
    HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (!bitmap) return nullptr;
    auto* p = static_cast<uint8_t*>(*bits);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            p[size_t(y) * width + x] = kind == Picture::ramp ? uint8_t(255 - y * 255 / height) : uint8_t(seed >> 24);
        }
    return bitmap;
}

double paint_ms(Picture kind) {
    void* bits = nullptr;
    HBITMAP picture = make_picture(kind, &bits);
    if (!picture) return -1;
    auto screen = std::make_shared<Screen>();
    HDC window_dc = w32::gdi::create_window_dc(screen);
    HDC memory_dc = CreateCompatibleDC(window_dc);
    HGDIOBJ previous = SelectObject(memory_dc, picture);
    SetStretchBltMode(window_dc, COLORONCOLOR);
    double ms = bench::best_ms([&] { BitBlt(window_dc, 0, 0, width, height, memory_dc, 0, 0, SRCCOPY); });
    SelectObject(memory_dc, previous);
    DeleteDC(memory_dc);
    w32::gdi::destroy_window_dc(window_dc);
    DeleteObject(picture);
    return ms;
}

}  // namespace

int main() {
    double ramp = paint_ms(Picture::ramp);
    double noise = paint_ms(Picture::noise);
    if (ramp < 0 || noise < 0) {
        std::fprintf(stderr, "cannot create the picture\n");
        return 1;
    }
    std::vector<uint32_t> screen(size_t(width) * height, 0x123456);
    double copy = bench::memcpy_ms(screen);
    std::printf("memcpy of %zu screen bytes:          %.3f ms\n", screen.size() * sizeof(uint32_t), copy);
    std::printf("full paint %dx%d, backdrop ramp:  %.3f ms, ratio %.2f (target: within 4)\n", width, height, ramp,
                ramp / copy);
    std::printf("full paint %dx%d, random indices: %.3f ms, ratio %.2f (worst case)\n", width, height, noise,
                noise / copy);
    return 0;
}
