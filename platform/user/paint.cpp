#include "user/paint.h"

#include <algorithm>
#include <memory>

#include "display/host.h"
#include "gdi/rgn.h"
#include "gdi/screen.h"
#include "gdi/surface.h"
#include "user/internal.h"
#include "user/queue.h"

namespace w32::user {
namespace {

RECT screen_rect() {
    const gdi::Screen& s = gdi::screen();
    return RECT{0, 0, s.width, s.height};
}

RECT& dirty() {
    static RECT r{0, 0, 0, 0};
    return r;
}

void add_dirty(const RECT& r) {
    RECT clipped = rect_intersection(r, screen_rect());
    if (rect_empty(clipped)) return;
    if (rect_empty(dirty()))
        dirty() = clipped;
    else
        UnionRect(&dirty(), &dirty(), &clipped);
}

// Removes from `region` what the windows above `w` (its earlier siblings, and those of each
// ancestor) cover.
void subtract_windows_above(Region& region, const Window& w) {
    for (const Window* node = &w; node; node = find_window_quiet(node->parent)) {
        for (HWND sibling : siblings_of(*node)) {
            if (sibling == node->handle) break;
            const Window* s = find_window_quiet(sibling);
            if (s && (s->style & WS_VISIBLE)) region.subtract(window_rect_on_screen(*s));
        }
    }
}

class WindowSurfaceTarget : public gdi::WindowTarget {
public:
    WindowSurfaceTarget(HWND hwnd, Area area, std::optional<Region> paint_clip)
        : hwnd_(hwnd), area_(area), paint_clip_(std::move(paint_clip)) {}

    gdi::Surface surface() override {
        gdi::Screen& s = gdi::screen();
        return gdi::Surface{s.pixels.data(), s.width, s.height, s.width};
    }
    POINT origin() override {
        const Window* w = find_window_quiet(hwnd_);
        if (!w) return POINT{0, 0};
        RECT r = area_ == Area::client ? client_rect_on_screen(*w) : window_rect_on_screen(*w);
        return POINT{r.left, r.top};
    }
    Region visible_region() override {
        if (!hwnd_) return Region(screen_rect());
        const Window* w = find_window_quiet(hwnd_);
        if (!w) return Region();
        Region r = user::visible_region(*w, area_);
        if (paint_clip_) r.intersect(*paint_clip_);
        return r;
    }
    void damaged(const RECT& screen_rect) override { add_dirty(screen_rect); }
    HWND window() override { return hwnd_; }

private:
    HWND hwnd_;
    Area area_;
    std::optional<Region> paint_clip_;
};

HDC window_dc(HWND hwnd, Area area, std::optional<Region> clip = std::nullopt) {
    return gdi::create_window_dc(std::make_shared<WindowSurfaceTarget>(hwnd, area, std::move(clip)));
}

void fill_desktop(const Region& region) {
    HDC dc = window_dc(nullptr, Area::window);
    for (const RECT& r : region.rects()) FillRect(dc, &r, GetSysColorBrush(COLOR_DESKTOP));
    gdi::destroy_window_dc(dc);
}

bool reaches_children(const Window& w, Children children) {
    return children == Children::all || (children == Children::unclipped && !(w.style & WS_CLIPCHILDREN));
}

// Sends the WM_NCPAINT that the window's frame waits for; what is left to update then lies in
// its client area. Null when the window went away meanwhile.
Window* paint_pending_frame(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !w->frame_pending) return w;
    w->frame_pending = false;
    SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = find_window_quiet(hwnd))) return nullptr;
    w->update.intersect(client_rect_on_screen(*w));
    if (w->update.empty()) w->erase_pending = false;
    return w;
}

// Depth-first over the visible windows, top-level windows from the top of the z-order.
template <typename F>
bool visit_visible(const std::vector<HWND>& list, F&& f) {
    for (HWND h : list) {
        Window* w = find_window_quiet(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (f(*w)) return true;
        if (visit_visible(w->children, f)) return true;
    }
    return false;
}

// The part of the window that a call names, in screen coordinates: the region or else the
// rectangle (client coordinates), else the client area, the whole window with RDW_FRAME.
Region asked_area(const Window& w, const RECT* rect, HRGN rgn, UINT flags) {
    RECT client = client_rect_on_screen(w);
    if (const Region* given = rgn ? gdi::region_of(rgn) : nullptr) {
        Region area = *given;
        area.offset(client.left, client.top);
        return area;
    }
    if (rect) {
        RECT r = *rect;
        OffsetRect(&r, client.left, client.top);
        return Region(r);
    }
    return Region((flags & RDW_FRAME) ? window_rect_on_screen(w) : client);
}

Region screen_area(const RECT* rect) { return Region(rect ? rect_intersection(*rect, screen_rect()) : screen_rect()); }

// What is validated needs no paint; once nothing is left, no frame or erase either.
void validate(Window& w, const Region& area) {
    w.update.subtract(area);
    if (!w.update.empty()) return;
    w.frame_pending = false;
    w.erase_pending = false;
}

// The update region's part in the client area, in client coordinates.
Region update_in_client(const Window& w) {
    RECT client = client_rect_on_screen(w);
    Region update = w.update;
    update.intersect(client);
    update.offset(-client.left, -client.top);
    return update;
}

}  // namespace

Region visible_region(const Window& w, Area area) {
    if (!is_visible_on_screen(w)) return Region();
    Region region(area == Area::client ? client_rect_on_screen(w) : window_rect_on_screen(w));
    for (const Window* p = find_window_quiet(w.parent); p; p = find_window_quiet(p->parent))
        region.intersect(client_rect_on_screen(*p));
    subtract_windows_above(region, w);
    if (area == Area::client && (w.style & WS_CLIPCHILDREN))
        for (HWND child : w.children)
            if (const Window* c = find_window_quiet(child); c && (c->style & WS_VISIBLE))
                region.subtract(window_rect_on_screen(*c));
    region.intersect(screen_rect());
    return region;
}

void invalidate_window(Window& w, const Region& screen_region, bool erase, bool frame, Children children) {
    Region area(frame ? window_rect_on_screen(w) : client_rect_on_screen(w));
    area.intersect(screen_region);
    if (area.empty()) return;
    w.update.add(area);
    w.erase_pending = w.erase_pending || erase;
    // The frame is painted where the region reaches outside the client area; a window without
    // a frame hears WM_NCPAINT all the same, as in Windows.
    RECT client = client_rect_on_screen(w);
    RECT whole = window_rect_on_screen(w);
    Region outside_client = area;
    outside_client.subtract(client);
    if (frame && (!outside_client.empty() || EqualRect(&client, &whole))) w.frame_pending = true;
    if (!reaches_children(w, children)) return;
    for (HWND child : w.children)
        if (Window* c = find_window_quiet(child); c && (c->style & WS_VISIBLE))
            invalidate_window(*c, area, erase, true, children);
}

void erase_now(HWND hwnd, Children children) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !is_visible_on_screen(*w) || !(w = paint_pending_frame(hwnd))) return;
    if (w->erase_pending) {
        w->erase_pending = false;
        HDC dc = window_dc(hwnd, Area::client, w->update);
        SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        gdi::destroy_window_dc(dc);
        if (!(w = find_window_quiet(hwnd))) return;
    }
    if (!reaches_children(*w, children)) return;
    for (HWND child : std::vector<HWND>(w->children)) erase_now(child, children);
}

void expose(const Region& screen_region) {
    Region uncovered = screen_region;
    uncovered.intersect(screen_rect());
    std::vector<HWND> exposed;
    for (HWND h : top_level_windows()) {
        Window* w = find_window_quiet(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        Region mine = uncovered;
        mine.intersect(window_rect_on_screen(*w));
        if (mine.empty()) continue;
        invalidate_window(*w, mine, true, true, Children::all);
        exposed.push_back(h);
        uncovered.subtract(window_rect_on_screen(*w));
    }
    if (!uncovered.empty()) fill_desktop(uncovered);
    for (HWND h : exposed) erase_now(h, Children::all);
}

bool take_paint_message(MSG& msg, HWND filter) {
    // Painting a frame may change the windows, so every round starts the search again.
    for (int round = 0; round < 4096; ++round) {
        HWND next = nullptr;
        visit_visible(top_level_windows(), [&](Window& w) {
            if (w.update.empty() || (filter && w.handle != filter)) return false;
            next = w.handle;
            return true;
        });
        if (!next) return false;
        Window* w = paint_pending_frame(next);
        if (!w || w->update.empty()) continue;
        msg = MSG{next, WM_PAINT, 0, 0, 0, {0, 0}};
        return true;
    }
    return false;
}

void present_screen() {
    if (rect_empty(dirty())) return;
    gdi::Screen& s = gdi::screen();
    display::host().present(s.pixels.data(), s.width, s.height, dirty());
    dirty() = RECT{0, 0, 0, 0};
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

HDC WINAPI GetDC(HWND hWnd) {
    if (hWnd && !find_window(hWnd)) return nullptr;
    return window_dc(hWnd, Area::client);
}

HDC WINAPI GetWindowDC(HWND hWnd) {
    if (hWnd && !find_window(hWnd)) return nullptr;
    return window_dc(hWnd, Area::window);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) { return w32::gdi::destroy_window_dc(hDC) ? 1 : 0; }

HWND WINAPI WindowFromDC(HDC hDC) { return w32::gdi::window_of_dc(hDC); }

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    Window* w = find_window(hWnd);
    if (!w || !lpPaint) return nullptr;
    HideCaret(hWnd);
    RECT client = client_rect_on_screen(*w);
    w32::Region update = w->update;
    update.intersect(client);
    bool erase = w->erase_pending;
    w->update.clear();
    w->erase_pending = false;
    w->frame_pending = false;
    *lpPaint = PAINTSTRUCT{};
    RECT box = update.bounds();
    OffsetRect(&box, -client.left, -client.top);
    lpPaint->rcPaint = box;
    lpPaint->hdc = window_dc(hWnd, Area::client, update);
    lpPaint->fErase = TRUE;
    if (erase) lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(lpPaint->hdc), 0) == 0;
    return lpPaint->hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint) w32::gdi::destroy_window_dc(lpPaint->hdc);
    ShowCaret(hWnd);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
    Window* w = hWnd ? find_window(hWnd) : nullptr;
    if (hWnd && !w) return FALSE;
    if (!w) {
        expose(screen_area(lprcUpdate));
        return TRUE;
    }
    Children children = (flags & RDW_ALLCHILDREN) ? Children::all
                        : (flags & RDW_NOCHILDREN) ? Children::none
                                                   : Children::unclipped;
    if (flags & RDW_INVALIDATE)
        invalidate_window(*w, asked_area(*w, lprcUpdate, hrgnUpdate, flags), (flags & RDW_ERASE) != 0,
                          (flags & RDW_FRAME) != 0, children);
    if (flags & RDW_VALIDATE) validate(*w, asked_area(*w, lprcUpdate, hrgnUpdate, flags));
    if (flags & RDW_ERASENOW) erase_now(hWnd, children);
    if (flags & RDW_UPDATENOW) {
        MSG msg;
        for (int guard = 0; guard < 64 && take_paint_message(msg, hWnd); ++guard)
            DispatchMessageA(&msg);
        if (flags & RDW_ALLCHILDREN)
            for (HWND child : std::vector<HWND>(w->children)) RedrawWindow(child, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return TRUE;
}

// Without a window, every window on the screen is invalidated where the rectangle (screen
// coordinates) lies, and erased before the call returns.
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL WINAPI InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    if (!hWnd) return FALSE;
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    if (!hWnd) return FALSE;
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE);
}

BOOL WINAPI ValidateRgn(HWND hWnd, HRGN hRgn) {
    if (!hWnd) return FALSE;
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE);
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    Window* w = find_window(hWnd);
    if (!w) return FALSE;
    w32::Region update = update_in_client(*w);
    if (lpRect) *lpRect = update.empty() ? RECT{0, 0, 0, 0} : update.bounds();
    if (bErase && !update.empty()) erase_now(hWnd, Children::none);
    return !update.empty();
}

int WINAPI GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    Window* w = find_window(hWnd);
    w32::Region* target = w32::gdi::region_of(hRgn);
    if (!w || !target) return ERROR;
    *target = update_in_client(*w);
    if (bErase && !target->empty()) erase_now(hWnd, Children::none);
    return w32::gdi::region_type(*target);
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    if (!find_window(hWnd)) return FALSE;
    return RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // extern "C"
