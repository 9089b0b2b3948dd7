// LoadImageA: bitmaps, icons and cursors of a module, or the system's icons and cursors by their
// OIC_ and OCR_ numbers (which are those of IDI_ and IDC_).
#include <windows.h>

#include "gdi/surface.h"
#include "resource/icons.h"
#include "resource/system_module.h"

namespace {

using w32::res::IconKind;

constexpr int kDefaultSide = 32;  // SM_CXICON and SM_CYICON

// Zero asks for the default size with LR_DEFAULTSIZE and for the picture's own size without; the
// platform's pictures are all made for the default.
SIZE wanted_size(int cx, int cy) { return SIZE{cx ? cx : kDefaultSide, cy ? cy : kDefaultSide}; }

HANDLE load_icon_image(HINSTANCE instance, LPCSTR name, IconKind kind, int cx, int cy, UINT flags) {
    SIZE size = wanted_size(cx, cy);
    const bool default_size = size.cx == kDefaultSide && size.cy == kDefaultSide;
    // Shared pictures of the default size are the ones LoadIcon and LoadCursor hand out.
    if ((flags & LR_SHARED) && default_size)
        return kind == IconKind::icon ? static_cast<HANDLE>(LoadIconA(instance, name)) : LoadCursorA(instance, name);
    if (!instance && kind == IconKind::cursor) return LoadCursorA(nullptr, name);
    std::optional<w32::res::IconImage> image =
        w32::res::load_group_image(instance ? instance : w32::res::system_module(), name, kind, size);
    if (!image) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return w32::gdi::create_icon(image->width, image->height, image->argb.data());
}

}  // namespace

extern "C" {

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    if (!name || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Pictures come from the program's resources only; there are no loose picture files to read.
    if (fuLoad & LR_LOADFROMFILE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    switch (type) {
    case IMAGE_BITMAP: return LoadBitmapA(hInst, name);
    case IMAGE_ICON: return load_icon_image(hInst, name, IconKind::icon, cx, cy, fuLoad);
    case IMAGE_CURSOR: return load_icon_image(hInst, name, IconKind::cursor, cx, cy, fuLoad);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

}  // extern "C"
