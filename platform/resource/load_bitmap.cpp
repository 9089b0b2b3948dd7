// LoadBitmapA: a module's RT_BITMAP resources, or with a null instance the system's bitmaps.
#include <windows.h>

#include <cstdlib>

#include "gdi/surface.h"
#include "resource/dib.h"
#include "resource/module.h"
#include "resource/system_bitmaps.h"

namespace {

constexpr int kMaxBitmapSide = 16384;

}  // namespace

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    if (!hInstance) {  // the system's OBM_ bitmaps
        HBITMAP system = w32::res::load_system_bitmap(lpBitmapName);
        if (!system) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return system;
    }
    const w32::res::Entry* entry = w32::res::find_entry(hInstance, RT_BITMAP, lpBitmapName);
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
