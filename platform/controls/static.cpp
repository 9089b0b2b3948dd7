// The STATIC class: text labels, filled rectangles, frames, etched lines, icons, bitmaps and
// enhanced metafiles. Whatever it shows, painting asks the parent for its colours with
// WM_CTLCOLORSTATIC.
#include <windows.h>

#include <cstdlib>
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
    DWORD type() const { return style() & SS_TYPEMASK; }
    void paint();
    void paint_text(HDC dc, RECT r, HBRUSH background);
    void paint_image(HDC dc, RECT r, HBRUSH background);
    SIZE image_size() const;
    void fit_image();
    void load_icon(const CREATESTRUCTA& cs);
    bool takes_image(WPARAM image_type) const;
    LRESULT set_image(WPARAM image_type, HANDLE image);

    HWND hwnd_;
    HFONT font_ = nullptr;
    // SS_ICON: an HICON; SS_BITMAP: an HBITMAP; SS_ENHMETAFILE: an HENHMETAFILE, kept but not
    // drawn. The program owns it.
    HANDLE image_ = nullptr;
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

void Static::paint_text(HDC dc, RECT r, HBRUSH background) {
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
    DWORD type = this->type();
    HBRUSH background = parent_color_brush(hwnd_, dc, WM_CTLCOLORSTATIC);
    // Frames leave their inside alone: the parent may have drawn there. An etched line is the
    // etched edge along the control's top and bottom, or its left and right.
    if (type == SS_ETCHEDFRAME)
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    else if (type == SS_ETCHEDHORZ)
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
    else if (type == SS_ETCHEDVERT)
        DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
    else if (const Fill* fill = fill_for(type))
        (fill->frame_only ? FrameRect : FillRect)(dc, &r, GetSysColorBrush(fill->color));
    else if (type == SS_ICON || type == SS_BITMAP)
        paint_image(dc, r, background);
    else if (is_text(type))
        paint_text(dc, r, background);
    EndPaint(hwnd_, &ps);
}

SIZE Static::image_size() const {
    BITMAP bm{};
    if (type() == SS_BITMAP) {
        if (!GetObjectA(image_, sizeof bm, &bm)) return SIZE{0, 0};
        return SIZE{bm.bmWidth, bm.bmHeight};
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image_), &info)) return SIZE{0, 0};
    GetObjectA(info.hbmMask, sizeof bm, &bm);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return SIZE{bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
}

// The control takes the picture's size, unless it keeps its own to centre the picture in.
void Static::fit_image() {
    if (!image_ || (style() & SS_CENTERIMAGE)) return;
    SIZE size = image_size();
    RECT w, c;
    GetWindowRect(hwnd_, &w);
    GetClientRect(hwnd_, &c);
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx + (w.right - w.left) - c.right, size.cy + (w.bottom - w.top) - c.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Static::paint_image(HDC dc, RECT r, HBRUSH background) {
    FillRect(dc, &r, background);
    if (!image_) return;
    SIZE size = image_size();
    int x = 0, y = 0;
    if (style() & SS_CENTERIMAGE) {
        x = (r.right - size.cx) / 2;
        y = (r.bottom - size.cy) / 2;
    }
    if (type() == SS_ICON) {
        DrawIcon(dc, x, y, static_cast<HICON>(image_));
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, image_);
    BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// An icon static names its icon in its text: a resource name, or "#" and a number for an
// ordinal, which is how a dialog template's ordinal text arrives.
void Static::load_icon(const CREATESTRUCTA& cs) {
    if (!cs.lpszName || !cs.lpszName[0]) return;
    LPCSTR name = cs.lpszName;
    if (name[0] == '#') {
        char* end = nullptr;
        unsigned long ordinal = std::strtoul(name + 1, &end, 10);
        if (*end || ordinal == 0 || ordinal > 0xFFFF) return;
        name = MAKEINTRESOURCEA(static_cast<WORD>(ordinal));
    }
    if (HICON icon = LoadIconA(cs.hInstance, name)) {
        image_ = icon;
        fit_image();
    }
}

bool Static::takes_image(WPARAM image_type) const {
    switch (type()) {
    case SS_BITMAP: return image_type == IMAGE_BITMAP;
    case SS_ICON: return image_type == IMAGE_ICON || image_type == IMAGE_CURSOR;
    case SS_ENHMETAFILE: return image_type == IMAGE_ENHMETAFILE;
    default: return false;
    }
}

// Returns the picture it had. The new one is painted, its colours asked for, before the return.
LRESULT Static::set_image(WPARAM image_type, HANDLE image) {
    if (!takes_image(image_type)) return 0;
    HANDLE old = image_;
    image_ = image;
    if (type() != SS_ENHMETAFILE) fit_image();
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
    return reinterpret_cast<LRESULT>(old);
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
    case WM_CREATE:
        if (type() == SS_ICON) load_icon(*reinterpret_cast<const CREATESTRUCTA*>(lparam));
        return DefWindowProcA(hwnd_, msg, wparam, lparam);
    case STM_SETICON: return set_image(IMAGE_ICON, reinterpret_cast<HANDLE>(wparam));
    case STM_GETICON: return takes_image(IMAGE_ICON) ? reinterpret_cast<LRESULT>(image_) : 0;
    case STM_SETIMAGE: return set_image(wparam, reinterpret_cast<HANDLE>(lparam));
    case STM_GETIMAGE: return takes_image(wparam) ? reinterpret_cast<LRESULT>(image_) : 0;
    // Without SS_NOTIFY a static is not there for the mouse: clicks reach what lies beneath.
    case WM_NCHITTEST:
        return (style() & SS_NOTIFY) ? DefWindowProcA(hwnd_, msg, wparam, lparam) : HTTRANSPARENT;
    default: return DefWindowProcA(hwnd_, msg, wparam, lparam);
    }
}

}  // namespace

void register_static_class() { register_control_class("Static", control_proc<Static>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW); }

}  // namespace w32::controls
