// Image lists: equally sized images, each kept as an icon of the list's size, so that drawing
// with its mask is DrawIconEx's work.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "controls/controls.h"
#include "controls/reset.h"
#include "gdi/surface.h"

namespace w32::controls {
namespace {

// An icon the list made and destroys.
struct OwnedIcon {
    HICON handle = nullptr;
    explicit OwnedIcon(HICON h) : handle(h) {}
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;
    ~OwnedIcon() {
        if (handle) DestroyIcon(handle);
    }
};

struct Image {
    std::vector<uint32_t> argb;  // the list's size, alpha 0 where the mask is transparent
    std::unique_ptr<OwnedIcon> normal;
    std::unique_ptr<OwnedIcon> selected;  // blended with the highlight colour, made when first drawn
};

struct ImageList {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<Image> images;
};

// Handles are numbers that are never reused, so a destroyed list's handle stays invalid.
struct Table {
    std::map<uintptr_t, std::unique_ptr<ImageList>> lists;
    uintptr_t next = 0x4E10;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

void reset() { table().lists.clear(); }

namespace {

ImageList* find(HIMAGELIST himl) {
    auto it = table().lists.find(reinterpret_cast<uintptr_t>(himl));
    return it == table().lists.end() ? nullptr : it->second.get();
}

constexpr uint32_t alpha_of(uint32_t p) { return p >> 24; }

// Scales an icon's pixels to the list's size by averaging the source pixels that each target
// pixel covers; a target pixel is opaque when most of what it covers is.
std::vector<uint32_t> resample(const uint32_t* src, int sw, int sh, int dw, int dh) {
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
    for (int y = 0; y < dh; ++y) {
        int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            uint32_t r = 0, g = 0, b = 0, opaque = 0, total = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    uint32_t p = src[static_cast<size_t>(sy) * sw + sx];
                    ++total;
                    if (alpha_of(p) < 128) continue;
                    ++opaque;
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
            }
            if (opaque * 2 < total || opaque == 0) continue;
            out[static_cast<size_t>(y) * dw + x] = 0xFF000000u | ((r / opaque) << 16) | ((g / opaque) << 8) | (b / opaque);
        }
    }
    return out;
}

// Half the image, half the highlight colour, as Windows shows a selected image.
std::vector<uint32_t> blended_with_highlight(const std::vector<uint32_t>& argb) {
    COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    uint32_t hr = GetRValue(h), hg = GetGValue(h), hb = GetBValue(h);
    std::vector<uint32_t> out(argb);
    for (uint32_t& p : out) {
        if (alpha_of(p) == 0) continue;
        uint32_t r = (((p >> 16) & 0xFF) + hr) / 2, g = (((p >> 8) & 0xFF) + hg) / 2, b = ((p & 0xFF) + hb) / 2;
        p = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
    return out;
}

std::unique_ptr<OwnedIcon> make_icon(const ImageList& list, const std::vector<uint32_t>& argb) {
    return std::make_unique<OwnedIcon>(gdi::create_icon(list.cx, list.cy, argb.data()));
}

bool image_from_icon(const ImageList& list, HICON icon, Image& image) {
    int w = 0, h = 0;
    const uint32_t* pixels = nullptr;
    if (!gdi::icon_pixels(icon, w, h, pixels) || w <= 0 || h <= 0) return false;
    image.argb = resample(pixels, w, h, list.cx, list.cy);
    if (!(list.flags & ILC_MASK))
        for (uint32_t& p : image.argb) p |= 0xFF000000u;  // without a mask every pixel is drawn
    image.normal = make_icon(list, image.argb);
    image.selected.reset();
    return image.normal->handle != nullptr;
}

void fill_background(const ImageList& list, HDC dc, int x, int y) {
    if (list.background == CLR_NONE) return;
    HBRUSH brush = CreateSolidBrush(list.background);
    RECT r{x, y, x + list.cx, y + list.cy};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace
}  // namespace w32::controls

using namespace w32::controls;

extern "C" {

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
    if (cx <= 0 || cy <= 0 || cInitial < 0 || cGrow < 0) return nullptr;
    auto list = std::make_unique<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->images.reserve(static_cast<size_t>(cInitial));
    auto handle = table().next++;
    table().lists.emplace(handle, std::move(list));
    return reinterpret_cast<HIMAGELIST>(handle);
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST himl) {
    return table().lists.erase(reinterpret_cast<uintptr_t>(himl)) ? TRUE : FALSE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST himl) {
    ImageList* list = find(himl);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
    ImageList* list = find(himl);
    if (!list || !cx || !cy) return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

int WINAPI ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
    ImageList* list = find(himl);
    if (!list || !hicon || i < -1 || i >= static_cast<int>(list->images.size())) return -1;
    Image image;
    if (!image_from_icon(*list, hicon, image)) return -1;
    if (i == -1) {
        list->images.push_back(std::move(image));
        return static_cast<int>(list->images.size()) - 1;
    }
    list->images[static_cast<size_t>(i)] = std::move(image);
    return i;
}

BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i) {
    ImageList* list = find(himl);
    if (!list || i < -1 || i >= static_cast<int>(list->images.size())) return FALSE;
    if (i == -1)
        list->images.clear();
    else
        list->images.erase(list->images.begin() + i);
    return TRUE;
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
    ImageList* list = find(himl);
    if (!list) return CLR_NONE;
    COLORREF old = list->background;
    list->background = clrBk;
    return old;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl) {
    ImageList* list = find(himl);
    return list ? list->background : CLR_NONE;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
    ImageList* list = find(himl);
    if (!list || i < 0 || i >= static_cast<int>(list->images.size()) || !hdcDst) return FALSE;
    Image& image = list->images[static_cast<size_t>(i)];
    if (!(fStyle & ILD_TRANSPARENT)) fill_background(*list, hdcDst, x, y);
    HICON icon = image.normal->handle;
    if (fStyle & ILD_SELECTED) {
        if (!image.selected) image.selected = make_icon(*list, blended_with_highlight(image.argb));
        icon = image.selected->handle;
    }
    UINT how = (fStyle & ILD_MASK) ? DI_MASK : DI_NORMAL;
    return DrawIconEx(hdcDst, x, y, icon, list->cx, list->cy, 0, nullptr, how);
}

}  // extern "C"
