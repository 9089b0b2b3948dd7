// LoadImageA: bitmaps, icons and cursors of a module, the system's bitmaps, icons and cursors by
// their OBM_, OIC_ and OCR_ numbers (the last two those of IDI_ and IDC_), or pictures in files.
#include <windows.h>

#include "gdi/surface.h"
#include "resource/icons.h"
#include "resource/picture_files.h"
#include "resource/system_module.h"

namespace {

using w32::res::IconImage;
using w32::res::IconKind;

constexpr int kDefaultSide = 32;  // SM_CXICON and SM_CYICON

// Zero asks for the default size with LR_DEFAULTSIZE and for the picture's own size without; the
// platform's pictures are all made for the default.
SIZE wanted_size(int cx, int cy) { return SIZE{cx ? cx : kDefaultSide, cy ? cy : kDefaultSide}; }

// An image of another size than the one asked for is stretched to it, pixel by nearest pixel.
IconImage sized(const IconImage& image, SIZE size) {
    if (image.width == size.cx && image.height == size.cy) return image;
    IconImage out;
    out.width = size.cx;
    out.height = size.cy;
    out.hot_spot = POINT{image.hot_spot.x * size.cx / image.width, image.hot_spot.y * size.cy / image.height};
    out.argb.resize(static_cast<size_t>(size.cx) * size.cy);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            out.argb[static_cast<size_t>(y) * size.cx + x] =
                image.argb[static_cast<size_t>(y * image.height / size.cy) * image.width + x * image.width / size.cx];
    return out;
}

HANDLE icon_from(const std::optional<IconImage>& image, std::optional<SIZE> size) {
    if (!image) return nullptr;
    IconImage shown = size ? sized(*image, *size) : *image;
    return w32::gdi::create_icon(shown.width, shown.height, shown.argb.data());
}

HANDLE load_icon_image(HINSTANCE instance, LPCSTR name, IconKind kind, int cx, int cy, UINT flags) {
    SIZE size = wanted_size(cx, cy);
    const bool default_size = size.cx == kDefaultSide && size.cy == kDefaultSide;
    // Shared pictures of the default size are the ones LoadIcon and LoadCursor hand out.
    if ((flags & LR_SHARED) && default_size)
        return kind == IconKind::icon ? static_cast<HANDLE>(LoadIconA(instance, name)) : LoadCursorA(instance, name);
    if (!instance && kind == IconKind::cursor) return LoadCursorA(nullptr, name);
    std::optional<IconImage> image =
        w32::res::load_group_image(instance ? instance : w32::res::system_module(), name, kind, size);
    if (!image) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return icon_from(image, size);
}

// A bitmap asked for at another size is stretched to it, pixel by nearest pixel. A zero side keeps
// the bitmap's own: LR_DEFAULTSIZE speaks of icons and cursors only.
HANDLE bitmap_sized(HBITMAP bitmap, int cx, int cy) {
    BITMAP own{};
    if (!bitmap || !GetObjectA(bitmap, sizeof own, &own)) return bitmap;
    const int width = cx ? cx : own.bmWidth, height = cy ? cy : own.bmHeight;
    if (width == own.bmWidth && height == own.bmHeight) return bitmap;
    HBITMAP stretched = CreateBitmap(width, height, 1, own.bmBitsPixel, nullptr);
    if (stretched) {
        HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
        HGDIOBJ old_from = SelectObject(from, bitmap), old_to = SelectObject(to, stretched);
        SetStretchBltMode(to, COLORONCOLOR);
        StretchBlt(to, 0, 0, width, height, from, 0, 0, own.bmWidth, own.bmHeight, SRCCOPY);
        SelectObject(from, old_from);
        SelectObject(to, old_to);
        DeleteDC(from);
        DeleteDC(to);
    }
    DeleteObject(bitmap);
    return stretched;
}

// A file's icon or cursor with no size asked for and no LR_DEFAULTSIZE comes at its own size.
HANDLE load_file_image(LPCSTR path, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_BITMAP) return bitmap_sized(w32::res::load_bitmap_file(path), cx, cy);
    if (type != IMAGE_ICON && type != IMAGE_CURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::optional<SIZE> size;
    if (cx || cy || (flags & LR_DEFAULTSIZE)) size = wanted_size(cx, cy);
    return icon_from(w32::res::load_icon_file(path, size), size);
}

}  // namespace

extern "C" {

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    if (!name || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (fuLoad & LR_LOADFROMFILE) return load_file_image(name, type, cx, cy, fuLoad);
    switch (type) {
    case IMAGE_BITMAP: return bitmap_sized(LoadBitmapA(hInst, name), cx, cy);
    case IMAGE_ICON: return load_icon_image(hInst, name, IconKind::icon, cx, cy, fuLoad);
    case IMAGE_CURSOR: return load_icon_image(hInst, name, IconKind::cursor, cx, cy, fuLoad);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

}  // extern "C"
