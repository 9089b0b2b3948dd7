// Device contexts: their attributes and selected objects, and the drawing target a call
// resolves them to (canvas, coordinate offset and clip rectangles, all in canvas pixels).
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/mapping.h"
#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace w32::gdi {

struct DcState {
    HBITMAP bitmap = nullptr;  // memory DCs only
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF text_color = 0x000000;
    COLORREF bk_color = 0xFFFFFF;
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT text_align = TA_LEFT | TA_TOP;
    int stretch_mode = BLACKONWHITE;
    Mapping mapping;
    POINT position{0, 0};
    std::optional<Region> clip;  // device coordinates; none: the whole surface
};

struct Dc : Object {
    static constexpr Kind kind_tag = Kind::dc;
    Dc() : Object(Kind::dc) {}
    ~Dc() override;

    std::shared_ptr<WindowTarget> window;  // null for a memory DC
    DcState state;
    std::vector<DcState> saved;
};

Dc* find_dc(HDC hdc);

// What one drawing call paints on. A window DC's target reports the pixels it touched to the
// window manager when it goes out of scope.
class DrawTarget {
public:
    explicit DrawTarget(Dc& dc);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    Dc& dc;
    Canvas canvas;
    POINT origin{0, 0};       // where the device's (0, 0) lies on the canvas
    std::vector<RECT> clip;   // canvas coordinates, disjoint
    RECT bounds{0, 0, 0, 0};  // the canvas's own rectangle

    // Logical coordinates through the DC's mapping onto the canvas: a rectangle corner by
    // corner (as fills take it), a box with its corners in order (as shapes and regions take it).
    RECT to_canvas(const RECT& logical) const;
    RECT to_canvas_box(const RECT& logical) const { return ordered(to_canvas(logical)); }
    POINT to_canvas(POINT logical) const;
    // The canvas rectangle back in logical coordinates.
    RECT to_logical(const RECT& canvas_rect) const;
    bool visible(int x, int y) const;
    void touched(const RECT& canvas_rect);

private:
    RECT damage_{0, 0, 0, 0};
};

// The clip region's device rectangle for a DC without one.
RECT whole_device_rect(Dc& dc);
// The DC's clip region in device coordinates, made explicit.
Region& explicit_clip(Dc& dc);

// The colour a COLORREF shows on this DC (PALETTEINDEX through its palette).
uint32_t resolve_color(Dc& dc, COLORREF color);

}  // namespace w32::gdi
