// LoadBitmapA.
#include <windows.h>

#include <cstdlib>

#include "gdi/surface.h"
#include "resource/dib.h"
#include "resource/module.h"

namespace {

constexpr int kMaxBitmapSide = 16384;

}  // namespace

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    // A null instance asks for the system's OBM_ bitmaps, which this platform does not draw.
    const w32::res::Entry* entry = hInstance ? w32::res::find_entry(hInstance, RT_BITMAP, lpBitmapName) : nullptr;
    if (!entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::optional<w32::res::PackedDib> dib = w32::res::parse_packed_dib(entry->data, kMaxBitmapSide);
    if (!dib || !dib->holds(0, dib->stride, static_cast<size_t>(std::abs(dib->height)))) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return w32::gdi::create_bitmap_from_dib(reinterpret_cast<const BITMAPINFO*>(dib->header.data()),
                                            dib->bits.data());
}
