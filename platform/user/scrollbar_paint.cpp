// The classic look of a scroll bar, a window's own or a control: two arrow buttons, the
// checkered track and the raised thumb.
#include "user/scrollbar.h"
#include "user/scrollbar_parts.h"

namespace w32::user::scroll {
namespace {

// Two colours in a checkerboard, as the classic look fills the track.
HBRUSH create_track_brush() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -8;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return GetSysColorBrush(COLOR_SCROLLBAR);
    auto pixel = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
    uint32_t light = pixel(GetSysColor(COLOR_3DHILIGHT)), face = pixel(GetSysColor(COLOR_SCROLLBAR));
    auto* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) p[y * 8 + x] = ((x + y) & 1) ? face : light;
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush ? brush : GetSysColorBrush(COLOR_SCROLLBAR);
}

// The track's brush for one painting: the caller's, or the classic checkerboard made for it.
class TrackBrush {
public:
    explicit TrackBrush(HBRUSH chosen) : brush_(chosen ? chosen : create_track_brush()), owned_(!chosen) {}
    ~TrackBrush() {
        if (owned_ && brush_ != GetSysColorBrush(COLOR_SCROLLBAR)) DeleteObject(brush_);
    }
    TrackBrush(const TrackBrush&) = delete;
    TrackBrush& operator=(const TrackBrush&) = delete;
    HBRUSH get() const { return brush_; }

private:
    HBRUSH brush_;
    bool owned_;
};

void fill_track(HDC dc, const RECT& r, bool pressed, HBRUSH track) {
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, pressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : track);
}

bool pressed_part(HWND hwnd, int which, Part part) {
    return is_tracking(hwnd, which) && tracking().part == part && tracking().pressed;
}

UINT arrow_state(const Window& w, int which, const Bar& b, Part part) {
    if (!usable(w, which, b) || arrow_disabled(b, part)) return DFCS_INACTIVE;
    return pressed_part(w.handle, which, part) ? static_cast<UINT>(DFCS_PUSHED | DFCS_FLAT) : 0u;
}

void paint_bar(HDC dc, const Window& w, int which, const Bar& b, HBRUSH track_brush) {
    Geometry g = geometry(w, which, b);
    UINT back = g.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
    UINT forward = g.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
    RECT back_rect = g.span(g.start, g.track_start());
    RECT forward_rect = g.span(g.track_end(), g.end);
    DrawFrameControl(dc, &back_rect, DFC_SCROLL, back | arrow_state(w, which, b, Part::arrow_back));
    DrawFrameControl(dc, &forward_rect, DFC_SCROLL, forward | arrow_state(w, which, b, Part::arrow_forward));
    TrackBrush track(track_brush);
    if (!g.thumb_length) {
        fill_track(dc, g.span(g.track_start(), g.track_end()), false, track.get());
        return;
    }
    int thumb_end = g.thumb_start + g.thumb_length;
    fill_track(dc, g.span(g.track_start(), g.thumb_start), pressed_part(w.handle, which, Part::page_back), track.get());
    fill_track(dc, g.span(thumb_end, g.track_end()), pressed_part(w.handle, which, Part::page_forward), track.get());
    RECT thumb = g.span(g.thumb_start, thumb_end);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

}  // namespace

// A control paints in its own WM_PAINT, where it asks its parent for the track's colours.
void repaint(HWND hwnd, int which) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !is_visible_on_screen(*w)) return;
    if (which == SB_CTL) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return;
    }
    if (!(w->style & (WS_VSCROLL | WS_HSCROLL))) return;
    HDC dc = GetWindowDC(hwnd);
    paint_scrollbars(*w, dc);
    ReleaseDC(hwnd, dc);
}

}  // namespace w32::user::scroll

namespace w32::user {

using namespace scroll;

void paint_scrollbars(Window& w, HDC window_dc) {
    Bars& bars = bars_for(w);
    if (w.style & WS_VSCROLL) paint_bar(window_dc, w, SB_VERT, bars.vertical, nullptr);
    if (w.style & WS_HSCROLL) paint_bar(window_dc, w, SB_HORZ, bars.horizontal, nullptr);
    if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL)) {
        RECT corner{w.client.right, w.client.bottom, w.client.right + GetSystemMetrics(SM_CXVSCROLL),
                    w.client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(window_dc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

void paint_control_bar(HWND hwnd, HDC dc, HBRUSH track) {
    Window* w = find_window_quiet(hwnd);
    Bar* b = w ? find_bar(*w, SB_CTL) : nullptr;
    if (b) paint_bar(dc, *w, SB_CTL, *b, track);
}

}  // namespace w32::user
