// The header control (SysHeader32): a row of titled items, each as wide as its program or its
// user makes it. The user resizes an item by dragging the divider at its right edge, and, with
// HDS_BUTTONS, clicks an item as a button. The parent hears of both through WM_NOTIFY and may
// refuse a change.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/controls.h"
#include "controls/list_common.h"
#include "kernel/bounded_copy.h"

namespace w32::controls {
namespace {

// How far either side of an item's right edge a press takes the divider rather than the item.
constexpr int kDividerReach = 4;

struct HeaderItem {
    std::string text;
    int width = 0;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM param = 0;
    HBITMAP bitmap = nullptr;
};

enum class Drag { none, divider, button };

struct Header : ControlState {
    Header(HWND window, const CREATESTRUCTA&) : hwnd(window) {}

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd;
    HFONT font = nullptr;
    std::vector<HeaderItem> items;
    Drag drag = Drag::none;
    int dragged = -1;      // the item whose divider or button is held
    int drag_from_x = 0;   // where the divider was taken
    int width_then = 0;    // the item's width when it was taken
    int tracked_width = 0; // the width the divider has been dragged to
    bool pressed = false;  // the held button is drawn pushed: the pointer is over it
};

int count(const Header& h) { return static_cast<int>(h.items.size()); }
bool valid(const Header& h, int index) { return index >= 0 && index < count(h); }

RECT item_rect(const Header& h, int index) {
    RECT c;
    GetClientRect(h.hwnd, &c);
    int left = 0;
    for (int i = 0; i < index; ++i) left += h.items[static_cast<size_t>(i)].width;
    return RECT{left, 0, left + h.items[static_cast<size_t>(index)].width, c.bottom};
}

// The height the header takes: its font's line and room for the raised edges.
int header_height(const Header& h) { return font_height(h.hwnd, h.font) + 4; }

// --- Notifications -------------------------------------------------------------------------------

LRESULT notify(const Header& h, UINT code, int index, HDITEMA* item = nullptr) {
    HWND parent = GetParent(h.hwnd);
    if (!parent) return 0;
    NMHEADERA nm{};
    nm.hdr = NMHDR{h.hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(h.hwnd)), code};
    nm.iItem = index;
    nm.iButton = 0;
    nm.pitem = item;
    return SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// --- Items ----------------------------------------------------------------------------------------

void apply(HeaderItem& item, const HDITEMA& change) {
    if (change.mask & HDI_WIDTH) item.width = std::max(0, change.cxy);
    if (change.mask & HDI_TEXT) item.text = change.pszText && change.pszText != LPSTR_TEXTCALLBACKA ? change.pszText : "";
    if (change.mask & HDI_FORMAT) item.format = change.fmt;
    if (change.mask & HDI_LPARAM) item.param = change.lParam;
    if (change.mask & HDI_BITMAP) item.bitmap = change.hbm;
}

LRESULT insert_item(Header& h, int index, const HDITEMA* item) {
    if (!item || index < 0) return -1;
    index = std::min(index, count(h));
    HeaderItem entry;
    apply(entry, *item);
    h.items.insert(h.items.begin() + index, entry);
    InvalidateRect(h.hwnd, nullptr, TRUE);
    return index;
}

LRESULT delete_item(Header& h, int index) {
    if (!valid(h, index)) return FALSE;
    h.items.erase(h.items.begin() + index);
    InvalidateRect(h.hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT get_item(const Header& h, int index, HDITEMA* item) {
    if (!item || !valid(h, index)) return FALSE;
    const HeaderItem& entry = h.items[static_cast<size_t>(index)];
    if (item->mask & HDI_WIDTH) item->cxy = entry.width;
    if (item->mask & HDI_TEXT) kernel::copy_bounded(entry.text, item->pszText, item->cchTextMax);
    if (item->mask & HDI_FORMAT) item->fmt = entry.format;
    if (item->mask & HDI_LPARAM) item->lParam = entry.param;
    if (item->mask & HDI_BITMAP) item->hbm = entry.bitmap;
    return TRUE;
}

// The parent is asked before and told after; it may refuse, or destroy the header meanwhile.
bool change_item(Header& h, int index, const HDITEMA& change) {
    HDITEMA asked = change;
    if (notify(h, HDN_ITEMCHANGINGA, index, &asked)) return false;
    if (h.destroyed || !valid(h, index)) return false;
    apply(h.items[static_cast<size_t>(index)], change);
    InvalidateRect(h.hwnd, nullptr, TRUE);
    HDITEMA told = change;
    notify(h, HDN_ITEMCHANGEDA, index, &told);
    return true;
}

LRESULT set_item(Header& h, int index, const HDITEMA* item) {
    if (!item || !valid(h, index)) return FALSE;
    return change_item(h, index, *item);
}

// Places the header along the top of the rectangle and takes its height from it.
LRESULT layout(const Header& h, HDLAYOUT* layout) {
    if (!layout || !layout->prc || !layout->pwpos) return FALSE;
    RECT& r = *layout->prc;
    int height = (GetWindowLongA(h.hwnd, GWL_STYLE) & HDS_HIDDEN) ? 0 : header_height(h);
    *layout->pwpos = WINDOWPOS{h.hwnd, nullptr, static_cast<int>(r.left), static_cast<int>(r.top),
                               static_cast<int>(r.right - r.left), height, SWP_NOZORDER};
    r.top += height;
    return TRUE;
}

// The item under a point, and whether the point is on the item or on the divider at its right.
int hit_test(const Header& h, POINT p, UINT& flags) {
    RECT c;
    GetClientRect(h.hwnd, &c);
    flags = 0;
    if (p.y < c.top) flags |= HHT_ABOVE;
    if (p.y >= c.bottom) flags |= HHT_BELOW;
    if (p.x < c.left) flags |= HHT_TOLEFT;
    if (p.x >= c.right) flags |= HHT_TORIGHT;
    if (flags) return -1;
    // The rightmost divider at the point wins, so that an item dragged to no width can widen again.
    for (int i = count(h) - 1; i >= 0; --i) {
        RECT r = item_rect(h, i);
        if (p.x >= r.right - kDividerReach && p.x < r.right + kDividerReach) {
            flags = HHT_ONDIVIDER;
            return i;
        }
    }
    for (int i = 0; i < count(h); ++i) {
        RECT r = item_rect(h, i);
        if (PtInRect(&r, p)) {
            flags = HHT_ONHEADER;
            return i;
        }
    }
    flags = HHT_NOWHERE;
    return -1;
}

LRESULT hit_test_message(const Header& h, HDHITTESTINFO* info) {
    if (!info) return -1;
    info->iItem = hit_test(h, info->pt, info->flags);
    return info->iItem;
}

LRESULT get_item_rect(const Header& h, int index, RECT* r) {
    if (!r || !valid(h, index)) return FALSE;
    *r = item_rect(h, index);
    return TRUE;
}

// --- Painting -------------------------------------------------------------------------------------

UINT text_format(int format) {
    switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: return DT_RIGHT;
    case HDF_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

void paint_button(HDC dc, RECT r, bool pushed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    if (pushed)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    else
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_SOFT);
}

void paint_item(const Header& h, HDC dc, int index) {
    const HeaderItem& item = h.items[static_cast<size_t>(index)];
    RECT r = item_rect(h, index);
    bool pushed = h.drag == Drag::button && h.dragged == index && h.pressed;
    paint_button(dc, r, pushed);
    if (!(item.format & HDF_STRING) || item.text.empty()) return;
    RECT text = r;
    InflateRect(&text, -6, -2);
    if (pushed) OffsetRect(&text, 1, 1);
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              text_format(item.format) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void paint(Header& h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h.hwnd, &ps);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(h.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < count(h); ++i) paint_item(h, dc, i);
    // Past the last item the row goes on as an empty button.
    RECT c;
    GetClientRect(h.hwnd, &c);
    RECT rest = c;
    rest.left = count(h) ? item_rect(h, count(h) - 1).right : 0;
    if (rest.left < rest.right) paint_button(dc, rest, false);
    SelectObject(dc, old_font);
    EndPaint(h.hwnd, &ps);
}

// --- Input ----------------------------------------------------------------------------------------

POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

bool full_drag(const Header& h) { return (GetWindowLongA(h.hwnd, GWL_STYLE) & HDS_FULLDRAG) != 0; }

HDITEMA width_record(int width) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return item;
}

void begin_divider_drag(Header& h, int index, POINT p) {
    HDITEMA item = width_record(h.items[static_cast<size_t>(index)].width);
    if (notify(h, HDN_BEGINTRACKA, index, &item) || h.destroyed) return;
    h.drag = Drag::divider;
    h.dragged = index;
    h.drag_from_x = p.x;
    h.width_then = h.tracked_width = h.items[static_cast<size_t>(index)].width;
    SetCapture(h.hwnd);
}

LRESULT button_down(Header& h, LPARAM lparam) {
    POINT p = point_of(lparam);
    UINT flags;
    int index = hit_test(h, p, flags);
    if (index < 0) return 0;
    if (flags & HHT_ONDIVIDER) {
        begin_divider_drag(h, index, p);
    } else if (GetWindowLongA(h.hwnd, GWL_STYLE) & HDS_BUTTONS) {
        h.drag = Drag::button;
        h.dragged = index;
        h.pressed = true;
        SetCapture(h.hwnd);
        InvalidateRect(h.hwnd, nullptr, TRUE);
    }
    return 0;
}

// HDN_TRACK reports each width the divider passes; the parent ends the drag by answering TRUE.
// With HDS_FULLDRAG the item follows at once.
void track_divider(Header& h, POINT p) {
    int width = std::max(0, h.width_then + p.x - h.drag_from_x);
    if (width == h.tracked_width) return;
    h.tracked_width = width;
    HDITEMA item = width_record(width);
    if (notify(h, HDN_TRACKA, h.dragged, &item)) {
        if (!h.destroyed) ReleaseCapture();
        return;
    }
    if (!h.destroyed && full_drag(h)) change_item(h, h.dragged, width_record(width));
}

void track_button(Header& h, POINT p) {
    RECT r = item_rect(h, h.dragged);
    bool over = PtInRect(&r, p) != 0;
    if (over == h.pressed) return;
    h.pressed = over;
    InvalidateRect(h.hwnd, &r, TRUE);
}

LRESULT mouse_move(Header& h, LPARAM lparam) {
    if (h.drag == Drag::divider) track_divider(h, point_of(lparam));
    if (h.drag == Drag::button && valid(h, h.dragged)) track_button(h, point_of(lparam));
    return 0;
}

// The end of a drag, by the button's release or by a loss of the capture.
void end_drag(Header& h, bool completed) {
    Drag drag = std::exchange(h.drag, Drag::none);
    int index = h.dragged;
    bool was_pressed = std::exchange(h.pressed, false);
    if (GetCapture() == h.hwnd) ReleaseCapture();
    if (!valid(h, index)) return;
    if (drag == Drag::divider) {
        HDITEMA item = width_record(h.tracked_width);
        notify(h, HDN_ENDTRACKA, index, &item);
        if (h.destroyed || !completed) return;
        if (h.items[static_cast<size_t>(index)].width != h.tracked_width) change_item(h, index, width_record(h.tracked_width));
    } else if (drag == Drag::button) {
        InvalidateRect(h.hwnd, nullptr, TRUE);
        if (completed && was_pressed) notify(h, HDN_ITEMCLICKA, index);
    }
}

LRESULT button_up(Header& h) {
    if (h.drag != Drag::none) end_drag(h, true);
    return 0;
}

LRESULT double_click(Header& h, LPARAM lparam) {
    UINT flags;
    int index = hit_test(h, point_of(lparam), flags);
    if (index < 0) return 0;
    notify(h, (flags & HHT_ONDIVIDER) ? HDN_DIVIDERDBLCLICKA : HDN_ITEMDBLCLICKA, index);
    return 0;
}

LRESULT Header::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    int index = static_cast<int>(wparam);
    switch (message) {
    case HDM_GETITEMCOUNT: return count(*this);
    case HDM_INSERTITEMA: return insert_item(*this, index, reinterpret_cast<const HDITEMA*>(lparam));
    case HDM_DELETEITEM: return delete_item(*this, index);
    case HDM_GETITEMA: return get_item(*this, index, reinterpret_cast<HDITEMA*>(lparam));
    case HDM_SETITEMA: return set_item(*this, index, reinterpret_cast<const HDITEMA*>(lparam));
    case HDM_LAYOUT: return layout(*this, reinterpret_cast<HDLAYOUT*>(lparam));
    case HDM_HITTEST: return hit_test_message(*this, reinterpret_cast<HDHITTESTINFO*>(lparam));
    case HDM_GETITEMRECT: return get_item_rect(*this, index, reinterpret_cast<RECT*>(lparam));
    case WM_PAINT: paint(*this); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wparam);
        if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_LBUTTONDOWN: return button_down(*this, lparam);
    case WM_MOUSEMOVE: return mouse_move(*this, lparam);
    case WM_LBUTTONUP: return button_up(*this);
    case WM_LBUTTONDBLCLK: return double_click(*this, lparam);
    case WM_CAPTURECHANGED:
        if (drag != Drag::none && reinterpret_cast<HWND>(lparam) != hwnd) end_drag(*this, false);
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

void register_header_class() {
    register_control_class(WC_HEADERA, control_proc<Header>, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

}  // namespace w32::controls
