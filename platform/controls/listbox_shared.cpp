// The list boxes' shared part: items, selection, LB_ messages, painting and scrolling.
#include "controls/listbox_shared.h"

#include <algorithm>
#include <cstring>

#include "controls/combo_link.h"
#include "controls/list_common.h"
#include "controls/listbox_owner.h"
#include "controls/scroll_request.h"

namespace w32::controls::listbox {
namespace {

int client_height(const ListBox& lb) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    return c.bottom;
}

// Rows past the last item have the list's item height, so that a page is as long as it looks.
int height_of(const ListBox& lb, int index) {
    return variable_heights(lb) && index >= 0 && index < count(lb) ? lb.items[static_cast<size_t>(index)].height
                                                                   : lb.item_height;
}

// The first item to show so that `last` is the lowest item that fits whole.
int top_showing_at_bottom(const ListBox& lb, int last) {
    int first = last, used = height_of(lb, last), room = client_height(lb);
    while (first > 0 && used + height_of(lb, first - 1) <= room) used += height_of(lb, --first);
    return first;
}

int max_top(const ListBox& lb) { return lb.items.empty() ? 0 : top_showing_at_bottom(lb, count(lb) - 1); }

void update_scroll_bar(ListBox& lb) {
    if (!(lb.style & WS_VSCROLL)) return;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count(lb) - 1),
                  static_cast<UINT>(visible_rows(lb)), lb.top, 0};
    SetScrollInfo(lb.hwnd, SB_VERT, &si, lb.redraws);
}

// Whether a change is drawn now.
bool showing(const ListBox& lb) { return lb.redraws && IsWindowVisible(lb.hwnd); }

void redraw(ListBox& lb) {
    if (lb.redraws) InvalidateRect(lb.hwnd, nullptr, TRUE);
}

void set_top(ListBox& lb, int top) {
    top = std::clamp(top, 0, max_top(lb));
    if (top == lb.top) return;
    lb.top = top;
    update_scroll_bar(lb);
    redraw(lb);
}

void ensure_visible(ListBox& lb, int index) {
    if (index < 0) return;
    if (index < lb.top)
        set_top(lb, index);
    else if (index >= lb.top + visible_rows(lb))
        set_top(lb, top_showing_at_bottom(lb, index));
}

void contents_changed(ListBox& lb) {
    lb.top = std::clamp(lb.top, 0, max_top(lb));
    update_scroll_bar(lb);
    redraw(lb);
}
}  // namespace

ListBox::ListBox(HWND window, const CREATESTRUCTA& cs, HWND combo_box)
    : hwnd(window), combo(combo_box), style(static_cast<DWORD>(cs.style)), item_height(font_height(window, nullptr)),
      redraws(!(cs.style & LBS_NOREDRAW)) {}

int count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }
bool multiple(const ListBox& lb) { return lb.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
bool extended(const ListBox& lb) { return lb.style & LBS_EXTENDEDSEL; }
bool valid(const ListBox& lb, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < count(lb); }

bool selectable(const ListBox& lb) { return !(lb.style & LBS_NOSEL); }

// The rows that fit whole from the top item on, one at least.
int visible_rows(const ListBox& lb) {
    int rows = 0, room = client_height(lb);
    for (int used = height_of(lb, lb.top); used <= room; used += height_of(lb, lb.top + rows)) ++rows;
    return std::max(1, rows);
}

void refresh_caret(ListBox& lb, int index);

// The focus rectangle leaves the old caret before the selection changes and comes to the new
// one after it, as Windows draws them.
bool select(ListBox& lb, int index) {
    if (!valid(lb, static_cast<WPARAM>(index))) index = LB_ERR;
    if (index == lb.selection) return false;
    int old_selection = lb.selection, old_caret = lb.caret;
    bool caret_moves = index != LB_ERR && index != old_caret;
    if (caret_moves) lb.caret = index;
    ensure_visible(lb, index);
    if (caret_moves) refresh_caret(lb, old_caret);
    lb.selection = index;
    refresh_item(lb, old_selection, ODA_SELECT);
    refresh_item(lb, index, ODA_SELECT);
    if (caret_moves) refresh_caret(lb, index);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, lb.hwnd, OBJID_CLIENT, index + 1);
    return true;
}

void notify(ListBox& lb, WORD code) {
    if (lb.combo || !(lb.style & LBS_NOTIFY)) return;
    notify_parent(lb.hwnd, code);
}

bool is_selected(const ListBox& lb, int index) {
    return multiple(lb) ? lb.items[static_cast<size_t>(index)].selected : index == lb.selection;
}

bool set_selected(ListBox& lb, int index, bool on) {
    Item& item = lb.items[static_cast<size_t>(index)];
    if (item.selected == on) return false;
    item.selected = on;
    refresh_item(lb, index, ODA_SELECT);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, lb.hwnd, OBJID_CLIENT, index + 1);
    return true;
}

bool select_range(ListBox& lb, int first, int last, bool on, bool only) {
    if (first > last) std::swap(first, last);
    bool changed = false;
    for (int i = 0; i < count(lb); ++i) {
        bool inside = i >= first && i <= last;
        if (inside || only) changed = set_selected(lb, i, inside ? on : false) || changed;
    }
    return changed;
}

void move_caret(ListBox& lb, int index) {
    int old = lb.caret;
    lb.caret = index;
    ensure_visible(lb, index);
    if (old == index) return;
    refresh_caret(lb, old);
    refresh_caret(lb, index);
}

bool shows_caret(const ListBox& lb) { return lb.focused || lb.combo; }

void refresh_caret(ListBox& lb, int index) {
    if (shows_caret(lb)) refresh_item(lb, index, ODA_FOCUS);
}

void refresh_item(ListBox& lb, int index, UINT action) {
    if (!valid(lb, static_cast<WPARAM>(index)) || !showing(lb)) return;
    if (index < lb.top || index > lb.top + visible_rows(lb)) return;  // scrolled out of sight
    RECT r = item_rect(lb, index);
    if (!owner_drawn(lb)) {
        InvalidateRect(lb.hwnd, &r, TRUE);
        return;
    }
    HDC dc = GetDC(lb.hwnd);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(lb.font));
    draw_item(lb, dc, index, action);
    SelectObject(dc, old_font);
    ReleaseDC(lb.hwnd, dc);
}

namespace {

int offset_from_top(const ListBox& lb, int index) {
    if (!variable_heights(lb)) return (index - lb.top) * lb.item_height;
    int y = 0;
    for (int i = lb.top; i < index; ++i) y += height_of(lb, i);
    for (int i = index; i < lb.top; ++i) y -= height_of(lb, i);
    return y;
}

}  // namespace

RECT item_rect(const ListBox& lb, int index) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    int y = offset_from_top(lb, index);
    return RECT{0, y, c.right, y + height_of(lb, index)};
}

int item_at(const ListBox& lb, POINT client) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    if (!PtInRect(&c, client)) return LB_ERR;
    int index = lb.top;
    for (int bottom = height_of(lb, index); bottom <= client.y; bottom += height_of(lb, index)) ++index;
    return index < count(lb) ? index : LB_ERR;
}

POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

namespace {

bool sorted(const ListBox& lb) {
    return lb.combo ? (GetWindowLongA(lb.combo, GWL_STYLE) & CBS_SORT) : (lb.style & LBS_SORT);
}

// Whether a new item (its text, or its data in a list without strings) sorts before the item
// at `index`; a list without strings asks its parent.
bool sorts_before(const ListBox& lb, LPARAM value, int index) {
    if (!has_strings(lb)) return compare_with_item(lb, value, index) < 0;
    const char* text = reinterpret_cast<LPCSTR>(value);
    return lstrcmpiA(text ? text : "", lb.items[static_cast<size_t>(index)].text.c_str()) < 0;
}

// Sorted lists insert before the first item that compares greater, as Windows does.
int sorted_position(const ListBox& lb, LPARAM value) {
    int low = 0, high = count(lb);
    while (low < high) {
        int middle = (low + high) / 2;
        if (sorts_before(lb, value, middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// An item keeps its string, or in a list without strings the value given stands for it.
Item new_item(const ListBox& lb, LPARAM value) {
    if (!has_strings(lb)) return Item{{}, value};
    const char* text = reinterpret_cast<LPCSTR>(value);
    return Item{text ? text : "", 0};
}

LRESULT insert(ListBox& lb, int index, LPARAM value) {
    if (index < -1 || index > count(lb)) return LB_ERR;
    if (index == -1) index = count(lb);
    Item item = new_item(lb, value);
    if (variable_heights(lb)) item.height = measure_item(lb, index, item.data);
    lb.items.insert(lb.items.begin() + index, item);
    for (int* mark : {&lb.selection, &lb.caret, &lb.anchor})
        if (*mark >= index && count(lb) > 1) ++*mark;
    contents_changed(lb);
    return index;
}


}  // namespace

LRESULT add(ListBox& lb, LPARAM value) { return insert(lb, sorted(lb) ? sorted_position(lb, value) : count(lb), value); }

namespace {

LRESULT erase(ListBox& lb, WPARAM index) {
    if (!valid(lb, index)) return LB_ERR;
    int i = static_cast<int>(index);
    if (owner_drawn(lb)) delete_item(lb, i);
    lb.items.erase(lb.items.begin() + i);
    if (lb.selection == i)
        lb.selection = LB_ERR;
    else if (lb.selection > i)
        --lb.selection;
    for (int* mark : {&lb.caret, &lb.anchor})
        if (*mark > i || *mark >= count(lb)) *mark = std::max(0, *mark - 1);
    contents_changed(lb);
    return count(lb);
}

// An owner-drawn list tells its parent of each item, from the last to the first.
void delete_all(ListBox& lb) {
    if (owner_drawn(lb))
        for (int i = count(lb) - 1; i >= 0; --i) delete_item(lb, i);
    lb.items.clear();
}

LRESULT reset(ListBox& lb) {
    delete_all(lb);
    lb.selection = LB_ERR;
    lb.caret = lb.anchor = lb.top = 0;
    contents_changed(lb);
    return LB_OKAY;
}

LRESULT text_length(const ListBox& lb, WPARAM index) {
    if (!valid(lb, index)) return LB_ERR;
    return has_strings(lb) ? static_cast<LRESULT>(lb.items[index].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

// The buffer is as long as LB_GETTEXTLEN says, the terminating zero aside; a list without
// strings gives the item data.
LRESULT copy_text(const ListBox& lb, WPARAM index, LPSTR buffer) {
    if (!valid(lb, index) || !buffer) return LB_ERR;
    if (!has_strings(lb)) {
        auto data = static_cast<ULONG_PTR>(lb.items[index].data);
        std::memcpy(buffer, &data, sizeof data);
        return static_cast<LRESULT>(sizeof data);
    }
    const std::string& t = lb.items[index].text;
    std::copy(t.begin(), t.end(), buffer);
    buffer[t.size()] = '\0';
    return static_cast<LRESULT>(t.size());
}

// In a list without strings the value sought is item data: a sorted list asks its parent
// which item equals it, the others compare the data.
bool matches(const ListBox& lb, int index, LPARAM value, bool exact) {
    const Item& item = lb.items[static_cast<size_t>(index)];
    if (!has_strings(lb)) return sorted(lb) ? compare_with_item(lb, value, index) == 0 : item.data == value;
    const char* text = reinterpret_cast<LPCSTR>(value);
    size_t length = lstrlenA(text);
    return exact ? lstrcmpiA(item.text.c_str(), text) == 0
                 : item.text.size() >= length && lstrcmpiA(item.text.substr(0, length).c_str(), text) == 0;
}

// The first item after `start` (wrapping around) whose text is, or begins with, the one sought.
LRESULT find(const ListBox& lb, WPARAM start, LPARAM value, bool exact) {
    if ((has_strings(lb) && !value) || lb.items.empty()) return LB_ERR;
    int n = count(lb);
    int first = static_cast<int>(start) >= 0 && static_cast<int>(start) < n ? static_cast<int>(start) + 1 : 0;
    for (int k = 0; k < n; ++k)
        if (int i = (first + k) % n; matches(lb, i, value, exact)) return i;
    return LB_ERR;
}

// A combo box's list asks the combo box, which asks its own parent.
HBRUSH background_brush(const ListBox& lb, HDC dc) {
    HWND target = lb.combo ? lb.combo : GetParent(lb.hwnd);
    LRESULT r = target ? SendMessageA(target, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(lb.hwnd))
                       : 0;
    return r ? reinterpret_cast<HBRUSH>(r) : GetSysColorBrush(COLOR_WINDOW);
}

void paint_text_item(const ListBox& lb, HDC dc, int index, HBRUSH background) {
    RECT r = item_rect(lb, index);
    bool selected = index < count(lb) && is_selected(lb, index);
    FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    if (index < count(lb)) {
        COLORREF old = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(dc));
        const std::string& t = lb.items[index].text;
        TextOutA(dc, r.left + 2, r.top, t.c_str(), static_cast<int>(t.size()));
        SetTextColor(dc, old);
    }
    if (index == lb.caret && index < count(lb) && shows_caret(lb)) DrawFocusRect(dc, &r);
}

// An empty owner-drawn list with the focus still asks for its focus rectangle.
void paint_owner_items(const ListBox& lb, HDC dc) {
    if (lb.items.empty()) {
        if (lb.focused) draw_item(lb, dc, -1, ODA_FOCUS);
        return;
    }
    int last = std::min(count(lb), lb.top + visible_rows(lb) + 1);
    for (int i = lb.top; i < last; ++i) draw_item(lb, dc, i, ODA_DRAWENTIRE);
}

void paint(ListBox& lb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lb.hwnd, &ps);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(lb.font));
    HBRUSH background = background_brush(lb, dc);
    SetBkMode(dc, TRANSPARENT);
    RECT c;
    GetClientRect(lb.hwnd, &c);
    FillRect(dc, &c, background);
    if (owner_drawn(lb)) {
        paint_owner_items(lb, dc);
    } else {
        int last = std::min(count(lb), lb.top + visible_rows(lb) + 1);
        for (int i = lb.top; i < last; ++i) paint_text_item(lb, dc, i, background);
    }
    SelectObject(dc, old_font);
    EndPaint(lb.hwnd, &ps);
}

LRESULT vscroll(ListBox& lb, WPARAM wparam) {
    if (std::optional<int> top = scroll_target(LOWORD(wparam), lb.top, visible_rows(lb), max_top(lb), HIWORD(wparam)))
        set_top(lb, *top);
    return 0;
}

// An owner-drawn list keeps the heights its parent gave.
void set_font(ListBox& lb, HFONT font, bool repaint) {
    lb.font = font;
    if (!owner_drawn(lb)) lb.item_height = font_height(lb.hwnd, font);
    contents_changed(lb);
    if (!repaint) ValidateRect(lb.hwnd, nullptr);
}

// The list box keeps its own redraw switch rather than DefWindowProcA's (which takes WS_VISIBLE
// away), so it stays visible and painted when uncovered. Turning it back on brings the scroll
// bar up to date; the caller invalidates the list, as Windows expects.
LRESULT set_redraw(ListBox& lb, bool on) {
    lb.redraws = on;
    if (on) update_scroll_bar(lb);
    return 0;
}

void refresh_focus(ListBox& lb) {
    if (!lb.items.empty()) {
        refresh_item(lb, lb.caret, ODA_FOCUS);
    } else if (owner_drawn(lb) && showing(lb)) {
        HDC dc = GetDC(lb.hwnd);
        draw_item(lb, dc, -1, ODA_FOCUS);
        ReleaseDC(lb.hwnd, dc);
    }
}

LRESULT focus_changed(ListBox& lb, bool gained) {
    lb.focused = gained;
    refresh_focus(lb);
    notify(lb, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LRESULT wheel(ListBox& lb, WPARAM wparam) {
    int notches = static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA;
    set_top(lb, lb.top - 3 * notches);
    return 0;
}

// The nearest item in the low word; the high word is 1 when the point is outside the client area.
LRESULT item_from_point(const ListBox& lb, LPARAM lparam) {
    POINT p = point_of(lparam);
    RECT c;
    GetClientRect(lb.hwnd, &c);
    bool outside = !PtInRect(&c, p);
    if (lb.items.empty()) return MAKELONG(0, 1);
    LONG y = std::clamp<LONG>(p.y, 0, std::max<LONG>(0, c.bottom - 1));
    int nearest = std::min(count(lb) - 1, lb.top + static_cast<int>(y) / lb.item_height);
    return MAKELONG(nearest, outside ? 1 : 0);
}

LRESULT selected_items(const ListBox& lb, WPARAM room, int* out) {
    if (!out) return LB_ERR;
    int n = 0;
    for (int i = 0; i < count(lb) && n < static_cast<int>(room); ++i)
        if (lb.items[static_cast<size_t>(i)].selected) out[n++] = i;
    return n;
}

// An LBS_OWNERDRAWVARIABLE list's items each have their own height; the others share one.
LRESULT item_height(const ListBox& lb, WPARAM index) {
    if (!variable_heights(lb)) return lb.item_height;
    return valid(lb, index) ? lb.items[index].height : LB_ERR;
}

LRESULT set_item_height(ListBox& lb, WPARAM index, LPARAM lparam) {
    int height = LOWORD(lparam);
    if (height < 1 || height > 255) return LB_ERR;
    if (!variable_heights(lb))
        lb.item_height = height;
    else if (valid(lb, index))
        lb.items[index].height = height;
    else
        return LB_ERR;
    contents_changed(lb);
    return LB_OKAY;
}

// What only a list of many selections answers; a list of one selection fails them.
LRESULT multiple_selection_message(ListBox& lb, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!multiple(lb)) return LB_ERR;
    int index = static_cast<int>(lparam);
    if (!selectable(lb) && message != LB_GETSELCOUNT && message != LB_GETSELITEMS) return LB_ERR;
    switch (message) {
    case LB_SETSEL:
        if (index == -1) {
            if (!lb.items.empty()) select_range(lb, 0, count(lb) - 1, wparam != 0, false);
            return LB_OKAY;
        }
        if (!valid(lb, static_cast<WPARAM>(index))) return LB_ERR;
        set_selected(lb, index, wparam != 0);
        move_caret(lb, index);
        return LB_OKAY;
    case LB_GETSELCOUNT:
        return std::count_if(lb.items.begin(), lb.items.end(), [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: return selected_items(lb, wparam, reinterpret_cast<int*>(lparam));
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        int first = message == LB_SELITEMRANGE ? LOWORD(lparam) : static_cast<int>(wparam);
        int last = message == LB_SELITEMRANGE ? HIWORD(lparam) : static_cast<int>(lparam);
        // The EX form deselects a range given backwards.
        bool on = message == LB_SELITEMRANGE ? wparam != 0 : first <= last;
        if (lb.items.empty() || std::min(first, last) < 0 || std::min(first, last) >= count(lb)) return LB_ERR;
        select_range(lb, std::min(first, last), std::min(std::max(first, last), count(lb) - 1), on, false);
        return LB_OKAY;
    }
    default: return LB_ERR;
    }
}

LRESULT list_message(ListBox& lb, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case LB_SETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: return multiple_selection_message(lb, message, wparam, lparam);
    case LB_GETSEL: return valid(lb, wparam) ? (is_selected(lb, static_cast<int>(wparam)) ? 1 : 0) : LB_ERR;
    case LB_GETCARETINDEX: return lb.caret;
    case LB_SETCARETINDEX:
        if (!valid(lb, wparam)) return LB_ERR;
        move_caret(lb, static_cast<int>(wparam));
        return LB_OKAY;
    case LB_GETANCHORINDEX: return lb.anchor;
    case LB_SETANCHORINDEX:
        if (!valid(lb, wparam)) return LB_ERR;
        lb.anchor = static_cast<int>(wparam);
        return LB_OKAY;
    case LB_ITEMFROMPOINT: return item_from_point(lb, lparam);
    case LB_ADDSTRING: return add(lb, lparam);
    case LB_INSERTSTRING: return insert(lb, static_cast<int>(wparam), lparam);
    case LB_DELETESTRING: return erase(lb, wparam);
    case LB_RESETCONTENT: return reset(lb);
    case LB_GETCOUNT: return count(lb);
    // With many selections the current item is the caret, and only the program's keys choose.
    case LB_GETCURSEL: return !selectable(lb) ? LB_ERR : multiple(lb) ? lb.caret : lb.selection;
    case LB_SETCURSEL:
        if (multiple(lb) || !selectable(lb)) return LB_ERR;
        select(lb, static_cast<int>(wparam));
        return valid(lb, wparam) ? static_cast<LRESULT>(wparam) : LB_ERR;
    case LB_GETTEXT: return copy_text(lb, wparam, reinterpret_cast<LPSTR>(lparam));
    case LB_GETTEXTLEN: return text_length(lb, wparam);
    case LB_GETITEMDATA: return valid(lb, wparam) ? lb.items[wparam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid(lb, wparam)) return LB_ERR;
        lb.items[wparam].data = lparam;
        return TRUE;
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
        if (!valid(lb, wparam)) return LB_ERR;
        set_top(lb, static_cast<int>(wparam));
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return item_height(lb, wparam);
    case LB_SETITEMHEIGHT: return set_item_height(lb, wparam, lparam);
    case LB_GETITEMRECT:
        if (!valid(lb, wparam) || !lparam) return LB_ERR;
        *reinterpret_cast<RECT*>(lparam) = item_rect(lb, static_cast<int>(wparam));
        return LB_OKAY;
    case LB_FINDSTRING: return find(lb, wparam, lparam, false);
    case LB_FINDSTRINGEXACT: return find(lb, wparam, lparam, true);
    case LB_DIR: return add_directory_listing(lb, static_cast<UINT>(wparam), reinterpret_cast<LPCSTR>(lparam));
    default: return LB_ERR;
    }
}

}  // namespace

LRESULT handle_shared(ListBox& lb, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) return list_message(lb, message, wparam, lparam);
    switch (message) {
    case WM_CREATE:
        if (owner_drawn(lb) && !variable_heights(lb)) lb.item_height = measure_item(lb, 0, 0);
        return 0;
    case WM_NCDESTROY: delete_all(lb); return 0;
    case WM_PAINT: paint(lb); return 0;
    case WM_ERASEBKGND: return 1;  // painting fills the whole client area
    case WM_SIZE: contents_changed(lb); return 0;
    case WM_SETFONT: set_font(lb, reinterpret_cast<HFONT>(wparam), lparam != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lb.font);
    case WM_SETREDRAW: return set_redraw(lb, wparam != 0);
    case WM_VSCROLL: return vscroll(lb, wparam);
    case WM_MOUSEWHEEL: return wheel(lb, wparam);
    case WM_SETFOCUS: return focus_changed(lb, true);
    case WM_KILLFOCUS: return focus_changed(lb, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcA(lb.hwnd, message, wparam, lparam);
    }
}

}  // namespace w32::controls::listbox

namespace w32::controls {

using namespace listbox;

int list_key_target(HWND list, UINT vk) {
    Held<ListBox> lb(list);
    if (!lb || lb->items.empty()) return LB_ERR;
    int last = count(*lb) - 1, current = multiple(*lb) ? lb->caret : lb->selection;
    int page = std::max(1, visible_rows(*lb) - 1);
    switch (vk) {
    case VK_UP:
    case VK_LEFT: return current == LB_ERR ? 0 : std::max(0, current - 1);
    case VK_DOWN:
    case VK_RIGHT: return current == LB_ERR ? 0 : std::min(last, current + 1);
    case VK_PRIOR: return current == LB_ERR ? 0 : std::max(0, current - page);
    case VK_NEXT: return current == LB_ERR ? 0 : std::min(last, current + page);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return LB_ERR;
    }
}

}  // namespace w32::controls
