// The STATIC class: text labels, filled rectangles, frames and etched lines.
#include <windows.h>

#include <string>

#include "controls/basic_control.h"
#include "controls/controls.h"

namespace w32::controls {
namespace {

class Static : public ControlState {
public:
    Static(HWND hwnd, const CREATESTRUCTA& cs) : hwnd_(hwnd) {
        // A sunken static is a static edge around the control, drawn with its frame.
        if (cs.style & SS_SUNKEN) SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(cs.dwExStyle | WS_EX_STATICEDGE));
    }

    LRESULT handle(UINT msg, WPARAM wparam, LPARAM lparam);

private:
    DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }
    void paint();
    void paint_text(HDC dc, RECT r);

    HWND hwnd_;
    HFONT font_ = nullptr;
};

struct Fill {
    DWORD type;
    int color;
    bool frame_only;
};

constexpr Fill fills[] = {
    {SS_BLACKRECT, COLOR_WINDOWFRAME, false}, {SS_GRAYRECT, COLOR_BACKGROUND, false},
    {SS_WHITERECT, COLOR_WINDOW, false},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, true},
    {SS_GRAYFRAME, COLOR_BACKGROUND, true},   {SS_WHITEFRAME, COLOR_WINDOW, true},
};

const Fill* fill_for(DWORD type) {
    for (const Fill& f : fills)
        if (f.type == type) return &f;
    return nullptr;
}

UINT text_format(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: break;
    default: format |= DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

bool is_text(DWORD type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

void Static::paint_text(HDC dc, RECT r) {
    HBRUSH background = parent_color_brush(hwnd_, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &r, background);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(font_));
    int length = GetWindowTextLengthA(hwnd_);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(hwnd_, text.data(), length + 1);
    UINT format = text_format(style());
    if (IsWindowEnabled(hwnd_)) {
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, text.c_str(), -1, &r, format);
    } else {
        draw_disabled_text(dc, text.c_str(), r, format);
    }
    SelectObject(dc, old_font);
}

void Static::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!dc) return;
    RECT r;
    GetClientRect(hwnd_, &r);
    DWORD type = style() & SS_TYPEMASK;
    // Frames and lines leave their inside alone: the parent may have drawn there.
    if (type == SS_ETCHEDFRAME)
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    else if (type == SS_ETCHEDHORZ)
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
    else if (type == SS_ETCHEDVERT)
        DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
    else if (const Fill* fill = fill_for(type))
        (fill->frame_only ? FrameRect : FillRect)(dc, &r, GetSysColorBrush(fill->color));
    else if (is_text(type))
        paint_text(dc, r);
    EndPaint(hwnd_, &ps);
}

LRESULT Static::handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd_, msg, wparam, lparam);
        InvalidateRect(hwnd_, nullptr, FALSE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wparam);
        if (LOWORD(lparam)) InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Without SS_NOTIFY a static is not there for the mouse: clicks reach what lies beneath.
    case WM_NCHITTEST:
        return (style() & SS_NOTIFY) ? DefWindowProcA(hwnd_, msg, wparam, lparam) : HTTRANSPARENT;
    default: return DefWindowProcA(hwnd_, msg, wparam, lparam);
    }
}

}  // namespace

void register_static_class() { register_control_class("STATIC", control_proc<Static>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW); }

}  // namespace w32::controls
