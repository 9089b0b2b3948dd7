// What a device context draws on. The screen and every bitmap are 32-bit surfaces (0x00RRGGBB);
// 8-bit DIB sections keep their own index bytes and are converted when blitted.
#pragma once
#include <windef.h>

#include <memory>

#include "gdi/region.h"

namespace w32::gdi {

struct Surface {
    uint32_t* pixels = nullptr;  // 0x00RRGGBB
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
};

// The window manager's side of a window DC: where the window's drawing origin lies on the
// screen and which part of the screen it may touch right now. Asked at every drawing call, so
// a DC held across messages never paints over a window that has since been put above it.
class WindowTarget {
public:
    virtual ~WindowTarget() = default;
    virtual Surface surface() = 0;
    virtual POINT origin() = 0;           // screen position of the DC's logical 0,0
    virtual Region visible_region() = 0;  // in screen coordinates
    virtual void damaged(const RECT& screen_rect) = 0;  // tells the presenter what changed
    virtual HWND window() = 0;
};

// Creates a DC that draws through a window target (GetDC, GetWindowDC, BeginPaint).
HDC create_window_dc(std::shared_ptr<WindowTarget> target);
// Releases a DC made by create_window_dc; false when the handle is not one.
bool destroy_window_dc(HDC hdc);
// The window a window DC belongs to, or null.
HWND window_of_dc(HDC hdc);

// Objects made from resources and by the platform itself.
HBITMAP create_bitmap_from_dib(const BITMAPINFO* info, const void* bits);
// An icon from 32-bit ARGB pixels (alpha 0 where the mask is transparent), top row first.
HICON create_icon(int width, int height, const uint32_t* argb);
// The ARGB pixels of an icon; false when the handle is not an icon.
bool icon_pixels(HICON icon, int& width, int& height, const uint32_t*& argb);

}  // namespace w32::gdi
