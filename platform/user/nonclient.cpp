#include "user/nonclient.h"

#include "gdi/stock.h"

#include <algorithm>

#include "user/menubar.h"
#include "user/sysmenu.h"

namespace w32::user {
namespace {

int frame_width(const Window& w) {
    int width = 0;
    if (w.style & WS_THICKFRAME)
        width = GetSystemMetrics(SM_CXFRAME);
    else if ((w.style & WS_DLGFRAME) || (w.ex_style & WS_EX_DLGMODALFRAME))
        width = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.style & WS_BORDER)
        width = GetSystemMetrics(SM_CXBORDER);
    if (w.ex_style & WS_EX_CLIENTEDGE) width += GetSystemMetrics(SM_CXEDGE);
    if (w.ex_style & WS_EX_STATICEDGE) width += GetSystemMetrics(SM_CXBORDER);
    return width;
}

// The caption band in window coordinates (without the line under it).
RECT caption_rect(const Window& w) {
    int f = outer_frame_width(w);
    int width = w.rect.right - w.rect.left;
    return RECT{f, f, width - f, f + GetSystemMetrics(SM_CYCAPTION) - 1};
}

HFONT caption_font() {
    static HFONT font = gdi::keep_for_process(CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                                          DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    return font;
}

// The caption's buttons are DrawFrameControl's, greyed when they do nothing.
void draw_caption_button(HDC dc, const RECT& b, LRESULT which, bool enabled) {
    RECT r = b;
    UINT kind = which == HTCLOSE ? DFCS_CAPTIONCLOSE : which == HTMINBUTTON ? DFCS_CAPTIONMIN : DFCS_CAPTIONMAX;
    DrawFrameControl(dc, &r, DFC_CAPTION, kind | (enabled ? 0 : DFCS_INACTIVE));
}

bool has_min_max(const Window& w) { return (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && (w.style & WS_SYSMENU); }

HICON small_icon(const Window& w) {
    if (w.icon_small) return w.icon_small;
    if (w.icon_big) return w.icon_big;
    if (!w.cls) return nullptr;
    return w.cls->small_icon ? w.cls->small_icon : w.cls->icon;
}

void paint_caption(HDC dc, const Window& w) {
    RECT band = caption_rect(w);
    bool active = is_active_frame(w);
    FillRect(dc, &band, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT line{band.left, band.bottom, band.right, band.bottom + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
    int text_left = band.left + 2;
    if (w.style & WS_SYSMENU) {
        if (HICON icon = small_icon(w)) {
            DrawIconEx(dc, band.left + 1, band.top, icon, 16, 16, 0, nullptr, DI_NORMAL);
            text_left = band.left + 1 + 16 + 2;
        }
        draw_caption_button(dc, caption_button_rect(w, HTCLOSE), HTCLOSE, !w.close_disabled);
        if (has_min_max(w)) {
            draw_caption_button(dc, caption_button_rect(w, HTMAXBUTTON), HTMAXBUTTON, (w.style & WS_MAXIMIZEBOX) != 0);
            draw_caption_button(dc, caption_button_rect(w, HTMINBUTTON), HTMINBUTTON, (w.style & WS_MINIMIZEBOX) != 0);
        }
    }
    RECT text{text_left, band.top, band.right - 2, band.bottom};
    if (w.style & WS_SYSMENU)
        text.right = (has_min_max(w) ? caption_button_rect(w, HTMINBUTTON) : caption_button_rect(w, HTCLOSE)).left - 2;
    HGDIOBJ old_font = SelectObject(dc, caption_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(dc, w.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old_font);
}

void paint_border(HDC dc, const Window& w) {
    RECT r{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    int f = outer_frame_width(w);
    if (f >= GetSystemMetrics(SM_CXDLGFRAME)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < f; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
    } else if (f == 1) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (has_caption(w)) r.top += GetSystemMetrics(SM_CYCAPTION);
    r.top += menu_bar_height(w, w.rect.right - w.rect.left);
    if (w.ex_style & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w.ex_style & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

}  // namespace

int outer_frame_width(const Window& w) {
    int width = frame_width(w);
    if (w.ex_style & WS_EX_CLIENTEDGE) width -= GetSystemMetrics(SM_CXEDGE);
    if (w.ex_style & WS_EX_STATICEDGE) width -= GetSystemMetrics(SM_CXBORDER);
    return width;
}

bool has_caption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

void disable_close_box(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w || w->close_disabled) return;
    w->close_disabled = true;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

bool is_active_frame(const Window& w) {
    const Window* root = find_window_quiet(root_of(w.handle));
    return root && root->active_frame;
}

RECT default_client_rect(const Window& w, int width, int height) {
    int f = frame_width(w);
    RECT c{f, f, width - f, height - f};
    if (has_caption(w)) c.top += GetSystemMetrics(SM_CYCAPTION);
    c.top += menu_bar_height(w, width);
    if (w.style & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

RECT system_icon_rect(const Window& w) {
    RECT band = caption_rect(w);
    return RECT{band.left, band.top, band.left + 18, band.bottom};
}

RECT caption_button_rect(const Window& w, LRESULT which) {
    RECT band = caption_rect(w);
    int bw = GetSystemMetrics(SM_CXSIZE) - 2, bh = GetSystemMetrics(SM_CYSIZE) - 4;
    int top = band.top + (band.bottom - band.top - bh) / 2;
    int close_left = band.right - 2 - bw;
    int left = close_left;
    if (which == HTMAXBUTTON) left = close_left - 2 - bw;
    if (which == HTMINBUTTON) left = close_left - 2 - 2 * bw;
    return RECT{left, top, left + bw, top + bh};
}

LRESULT default_hit_test(const Window& w, POINT screen) {
    RECT wr = window_rect_on_screen(w);
    if (!PtInRect(&wr, screen)) return HTNOWHERE;
    RECT cr = client_rect_on_screen(w);
    if (PtInRect(&cr, screen)) return HTCLIENT;
    POINT p{screen.x - wr.left, screen.y - wr.top};
    if (w.style & WS_VSCROLL) {
        RECT bar{cr.right - wr.left, cr.top - wr.top, cr.right - wr.left + GetSystemMetrics(SM_CXVSCROLL),
                 cr.bottom - wr.top};
        if (PtInRect(&bar, p)) return HTVSCROLL;
    }
    if (w.style & WS_HSCROLL) {
        RECT bar{cr.left - wr.left, cr.bottom - wr.top, cr.right - wr.left,
                 cr.bottom - wr.top + GetSystemMetrics(SM_CYHSCROLL)};
        if (PtInRect(&bar, p)) return HTHSCROLL;
    }
    if (has_caption(w)) {
        RECT band = caption_rect(w);
        if (PtInRect(&band, p)) {
            if (w.style & WS_SYSMENU) {
                for (LRESULT b : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
                    if (b != HTCLOSE && !has_min_max(w)) continue;
                    RECT br = caption_button_rect(w, b);
                    if (PtInRect(&br, p)) return b;
                }
                RECT icon = system_icon_rect(w);
                if (PtInRect(&icon, p)) return HTSYSMENU;
            }
            return HTCAPTION;
        }
    }
    if (has_menu_bar(w)) {
        RECT band = menu_bar_rect(w);
        if (PtInRect(&band, p)) return HTMENU;
    }
    return HTBORDER;
}

void paint_frame(Window& w) {
    HDC dc = GetWindowDC(w.handle);
    if (!dc) return;
    paint_border(dc, w);
    if (has_caption(w)) paint_caption(dc, w);
    paint_menu_bar(dc, w, menu_bar_hot_item(w.handle));
    ReleaseDC(w.handle, dc);
}

}  // namespace w32::user
