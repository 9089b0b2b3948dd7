// Where the list view puts its items in each of its four views, what lies under a point, and how
// each view scrolls. The list view fills columns top to bottom and scrolls a column at a time;
// the report view has a row per item under the column header and scrolls by rows and pixels;
// the icon views place each item where the program or the arrangement put it, in view
// coordinates, and scroll their origin by pixels.
#include <algorithm>
#include <optional>

#include "controls/listview.h"
#include "controls/scroll_request.h"

namespace w32::controls::listview {

// Windows 95's icon spacing: the cell an item of the icon view takes.
constexpr SIZE kIconSpacing{75, 75};
// How far a line of a pixel-scrolled view moves.
constexpr int kScrollLine = 16;

DWORD style(const ListView& lv) { return static_cast<DWORD>(GetWindowLongA(lv.hwnd, GWL_STYLE)); }

View view_of(const ListView& lv) {
    switch (style(lv) & LVS_TYPEMASK) {
    case LVS_ICON: return View::icon;
    case LVS_REPORT: return View::report;
    case LVS_SMALLICON: return View::small_icon;
    default: return View::list;
    }
}

namespace {

bool icon_view(const Layout& l) { return l.view == View::icon || l.view == View::small_icon; }

void image_size(HIMAGELIST list, int& cx, int& cy) {
    cx = cy = 0;
    if (list) ImageList_GetIconSize(list, &cx, &cy);
}

RECT client_of(const ListView& lv) {
    RECT c;
    GetClientRect(lv.hwnd, &c);
    return c;
}

int header_height(const ListView& lv) {
    if (!lv.header || !IsWindowVisible(lv.header)) return 0;
    RECT r;
    GetWindowRect(lv.header, &r);
    return r.bottom - r.top;
}

void list_layout(const ListView& lv, Layout& l) {
    l.column_width = lv.set_column_width ? lv.set_column_width : default_column_width(lv, l.icon_width);
    RECT c = client_of(lv);
    int bar = GetSystemMetrics(SM_CYHSCROLL);
    int full_height = c.bottom + ((style(lv) & WS_HSCROLL) ? bar : 0);
    int n = count(lv);
    l.rows = std::max(1, full_height / l.item_height);
    bool needs_bar = (n + l.rows - 1) / l.rows * l.column_width > c.right;
    if (needs_bar && !(style(lv) & LVS_NOSCROLL)) l.rows = std::max(1, (full_height - bar) / l.item_height);
    l.columns = (n + l.rows - 1) / l.rows;
    l.page_columns = std::max(1, static_cast<int>(c.right) / l.column_width);
}

RECT list_cell(const ListView& lv, const Layout& l, int index) {
    int x = (index / l.rows - lv.first_column) * l.column_width, y = index % l.rows * l.item_height;
    return RECT{x, y, x + l.column_width, y + l.item_height};
}

RECT report_row(const ListView& lv, const Layout& l, int index) {
    int x = -lv.scroll_x, y = l.header_height + (index - lv.top_row) * l.item_height;
    return RECT{x, y, x + total_columns_width(lv), y + l.item_height};
}

SIZE icon_cell_size(const Layout& l) {
    return l.view == View::icon ? l.spacing : SIZE{l.column_width, l.item_height};
}

RECT icon_cell(const ListView& lv, const Layout& l, int index) {
    POINT p = lv.items[static_cast<size_t>(index)].position;
    SIZE size = icon_cell_size(l);
    int x = p.x - lv.origin.x, y = p.y - lv.origin.y;
    return RECT{x, y, x + size.cx, y + size.cy};
}

int label_width(const ListView& lv, int index) {
    return text_width(lv.hwnd, lv.font, display_text(lv, index, 0)) + 4;
}

// Where a point outside the client area lies: LVHT_ABOVE, LVHT_BELOW, LVHT_TOLEFT, LVHT_TORIGHT.
UINT outside_flags(const ListView& lv, POINT p) {
    RECT c = client_of(lv);
    UINT flags = 0;
    if (p.y < c.top) flags |= LVHT_ABOVE;
    if (p.y >= c.bottom) flags |= LVHT_BELOW;
    if (p.x < c.left) flags |= LVHT_TOLEFT;
    if (p.x >= c.right) flags |= LVHT_TORIGHT;
    return flags;
}

// The item a point falls on in the list and report views, from its cell; -1 for none.
int cell_under(const ListView& lv, const Layout& l, POINT p) {
    if (l.view == View::list) {
        if (p.y >= l.rows * l.item_height) return -1;
        int column = lv.first_column + p.x / l.column_width, row = p.y / l.item_height;
        return column * l.rows + row;
    }
    if (p.y < l.header_height) return -1;
    return lv.top_row + (p.y - l.header_height) / l.item_height;
}

// The icon views draw later items over earlier ones, so the last item under the point wins.
int icon_under(const ListView& lv, const Layout& l, POINT p) {
    for (int i = count(lv) - 1; i >= 0; --i) {
        RECT icon = icon_rect(lv, l, i), label = label_rect(lv, l, i);
        if (PtInRect(&icon, p) || PtInRect(&label, p)) return i;
    }
    return -1;
}

int column_under(const ListView& lv, const Layout& l, int index, POINT p) {
    for (int c = 0; c < static_cast<int>(lv.columns.size()); ++c) {
        RECT r = column_rect(lv, l, index, c);
        if (p.x >= r.left && p.x < r.right) return c;
    }
    return -1;
}

// --- Scrolling ------------------------------------------------------------------------------------

int max_first_column(const Layout& l) { return std::max(0, l.columns - l.page_columns); }
int max_top_row(const ListView& lv, const Layout& l) { return std::max(0, count(lv) - std::max(1, l.page_rows)); }
int max_scroll_x(const ListView& lv) { return std::max(0, total_columns_width(lv) - static_cast<int>(client_of(lv).right)); }

// The view rectangle of the icon views, in view coordinates from the origin (0, 0).
RECT icon_extent(const ListView& lv, const Layout& l) {
    RECT extent{0, 0, 0, 0};
    for (int i = 0; i < count(lv); ++i) {
        RECT cell = icon_cell(lv, l, i);
        OffsetRect(&cell, lv.origin.x, lv.origin.y);
        UnionRect(&extent, &extent, &cell);
    }
    return extent;
}

POINT max_origin(const ListView& lv, const Layout& l) {
    RECT extent = icon_extent(lv, l), c = client_of(lv);
    return POINT{std::max<LONG>(0, extent.right - c.right), std::max<LONG>(0, extent.bottom - c.bottom)};
}

void set_bar(const ListView& lv, int bar, int range, int page, int pos) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, range - 1), static_cast<UINT>(std::max(0, page)),
                  pos, 0};
    SetScrollInfo(lv.hwnd, bar, &si, TRUE);
}

void update_scroll_bars(ListView& lv, const Layout& l) {
    if (style(lv) & LVS_NOSCROLL) {
        if (style(lv) & WS_HSCROLL) ShowScrollBar(lv.hwnd, SB_HORZ, FALSE);
        if (style(lv) & WS_VSCROLL) ShowScrollBar(lv.hwnd, SB_VERT, FALSE);
        return;
    }
    RECT c = client_of(lv);
    switch (l.view) {
    case View::list:
        set_bar(lv, SB_HORZ, l.columns, l.page_columns, lv.first_column);
        break;
    case View::report:
        set_bar(lv, SB_VERT, count(lv), l.page_rows, lv.top_row);
        set_bar(lv, SB_HORZ, total_columns_width(lv), c.right, lv.scroll_x);
        break;
    default: {
        RECT extent = icon_extent(lv, l);
        set_bar(lv, SB_VERT, extent.bottom, c.bottom, lv.origin.y);
        set_bar(lv, SB_HORZ, extent.right, c.right, lv.origin.x);
    }
    }
}

void clamp_scroll(ListView& lv, const Layout& l) {
    lv.first_column = std::clamp(lv.first_column, 0, max_first_column(l));
    lv.top_row = std::clamp(lv.top_row, 0, max_top_row(lv, l));
    lv.scroll_x = std::clamp(lv.scroll_x, 0, max_scroll_x(lv));
    POINT most = max_origin(lv, l);
    lv.origin = POINT{std::clamp<LONG>(lv.origin.x, 0, most.x), std::clamp<LONG>(lv.origin.y, 0, most.y)};
}

void scrolled(ListView& lv) {
    Layout l = layout(lv);
    clamp_scroll(lv, l);
    update_scroll_bars(lv, l);
    place_header(lv);
    InvalidateRect(lv.hwnd, nullptr, TRUE);
}

// A pixel-scrolled view's target for a scroll bar's request; no target for one that moves nothing.
std::optional<int> pixel_target(WORD request, int pos, int page, int most, int thumb) {
    switch (request) {
    case SB_LINEUP: return pos - kScrollLine;
    case SB_LINEDOWN: return pos + kScrollLine;
    default: return scroll_target(request, pos, page, most, thumb);
    }
}

// The nearest item from `index` in a direction of the icon views, or -1.
int icon_neighbour(const ListView& lv, int index, UINT direction) {
    POINT from = lv.items[static_cast<size_t>(index)].position;
    int best = -1;
    long best_distance = 0;
    for (int i = 0; i < count(lv); ++i) {
        POINT p = lv.items[static_cast<size_t>(i)].position;
        long dx = p.x - from.x, dy = p.y - from.y;
        bool ahead = direction == LVNI_ABOVE ? dy < 0 : direction == LVNI_BELOW ? dy > 0 : direction == LVNI_TOLEFT ? dx < 0 : dx > 0;
        if (i == index || !ahead) continue;
        long distance = dx * dx + dy * dy;
        if (best < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

}  // namespace

int label_left_offset(int icon_width) { return 2 + icon_width + (icon_width ? 2 : 0); }

// Until the program sets a width, every column has room for the icon and sixteen average
// characters of the font, whatever the items are, so that a page holds as many items whether
// the list is empty or full.
int default_column_width(const ListView& lv, int icon_width) {
    return label_left_offset(icon_width) + 16 * lv.average_char_width;
}

// LVSCW_AUTOSIZE in the list view: the widest label with its margins and a gap before the next
// column.
int fitting_column_width(const ListView& lv) {
    int icon_width, icon_height;
    image_size(lv.small_images, icon_width, icon_height);
    int widest = 0;
    for (int i = 0; i < count(lv); ++i) widest = std::max(widest, label_width(lv, i) - 4);
    return label_left_offset(icon_width) + widest + 4 + 12;
}

Layout layout(const ListView& lv) {
    Layout l{};
    l.view = view_of(lv);
    image_size(l.view == View::icon ? lv.normal_images : lv.small_images, l.icon_width, l.icon_height);
    int small_width, small_height;
    image_size(lv.small_images, small_width, small_height);
    l.item_height = std::max(small_height + 1, lv.text_height + 2);
    l.rows = 1;
    l.page_columns = 1;
    l.spacing = kIconSpacing;
    switch (l.view) {
    case View::list: list_layout(lv, l); break;
    case View::report:
        l.header_height = header_height(lv);
        l.page_rows = std::max(0, (static_cast<int>(client_of(lv).bottom) - l.header_height) / l.item_height);
        break;
    case View::small_icon: l.column_width = default_column_width(lv, l.icon_width); break;
    case View::icon: break;
    }
    return l;
}

int total_columns_width(const ListView& lv) {
    int width = 0;
    for (const Column& c : lv.columns) width += c.width;
    return width;
}

RECT item_bounds(const ListView& lv, const Layout& l, int index) {
    switch (l.view) {
    case View::list: return list_cell(lv, l, index);
    case View::report: return report_row(lv, l, index);
    default: return icon_cell(lv, l, index);
    }
}

RECT column_rect(const ListView& lv, const Layout& l, int index, int column) {
    RECT r = report_row(lv, l, index);
    for (int c = 0; c < column; ++c) r.left += lv.columns[static_cast<size_t>(c)].width;
    r.right = r.left + (column < static_cast<int>(lv.columns.size()) ? lv.columns[static_cast<size_t>(column)].width : 0);
    return r;
}

RECT icon_rect(const ListView& lv, const Layout& l, int index) {
    RECT cell = l.view == View::report ? column_rect(lv, l, index, 0) : item_bounds(lv, l, index);
    if (l.view == View::icon) {
        int left = cell.left + (l.spacing.cx - l.icon_width) / 2;
        return RECT{left, cell.top + 2, left + l.icon_width, cell.top + 2 + l.icon_height};
    }
    return RECT{cell.left + 2, cell.top, cell.left + 2 + l.icon_width, cell.bottom};
}

// The label ends at its cell (the column, in the report view), and fills column 0 in the report
// view; the icon view centres it under the icon.
RECT label_rect(const ListView& lv, const Layout& l, int index) {
    if (l.view == View::icon) {
        RECT cell = item_bounds(lv, l, index), icon = icon_rect(lv, l, index);
        int width = std::min(label_width(lv, index), static_cast<int>(l.spacing.cx) - 2);
        int left = cell.left + (l.spacing.cx - width) / 2, top = icon.bottom + 2;
        return RECT{left, top, left + width, top + lv.text_height + 2};
    }
    RECT cell = l.view == View::report ? column_rect(lv, l, index, 0) : item_bounds(lv, l, index);
    LONG left = std::min(cell.right, cell.left + label_left_offset(l.icon_width));
    LONG right = l.view == View::report ? cell.right : std::min<LONG>(left + label_width(lv, index), cell.right);
    return RECT{left, cell.top, right, cell.bottom};
}

// The item whose icon or label lies under the point, or -1; beside them is nowhere. With
// `column`, the report view also names the column under the point, and any of its cells counts.
int hit_test(const ListView& lv, POINT p, UINT* flags, int* column) {
    UINT where = outside_flags(lv, p);
    if (flags) *flags = where ? where : LVHT_NOWHERE;
    if (column) *column = -1;
    if (where) return -1;
    Layout l = layout(lv);
    int index = icon_view(l) ? icon_under(lv, l, p) : cell_under(lv, l, p);
    if (!valid(lv, index)) return -1;
    RECT icon = icon_rect(lv, l, index), label = label_rect(lv, l, index);
    int under = l.view == View::report ? column_under(lv, l, index, p) : 0;
    if (column && under > 0) {
        *column = under;
        if (flags) *flags = LVHT_ONITEMLABEL;
        return index;
    }
    if (column) *column = 0;
    if (l.icon_width && PtInRect(&icon, p)) {
        if (flags) *flags = LVHT_ONITEMICON;
        return index;
    }
    if (PtInRect(&label, p)) {
        if (flags) *flags = LVHT_ONITEMLABEL;
        return index;
    }
    if (column) *column = -1;
    return -1;
}

// Everything that depends on the items, the size, the font or the columns is worked out again here.
void relayout(ListView& lv) {
    if (lv.laying_out) return;
    lv.laying_out = true;
    if (style(lv) & LVS_AUTOARRANGE) arrange(lv);
    place_header(lv);
    Layout l = layout(lv);
    clamp_scroll(lv, l);
    update_scroll_bars(lv, l);
    lv.laying_out = false;
    InvalidateRect(lv.hwnd, nullptr, TRUE);
}

void scroll_to_column(ListView& lv, int column) {
    Layout l = layout(lv);
    column = std::clamp(column, 0, max_first_column(l));
    if (column == lv.first_column) return;
    lv.first_column = column;
    scrolled(lv);
}

void ensure_visible(ListView& lv, int index) {
    if (!valid(lv, index)) return;
    Layout l = layout(lv);
    RECT c = client_of(lv);
    switch (l.view) {
    case View::list: {
        int column = index / l.rows;
        if (column < lv.first_column)
            scroll_to_column(lv, column);
        else if (column >= lv.first_column + l.page_columns)
            scroll_to_column(lv, column - l.page_columns + 1);
        return;
    }
    case View::report:
        if (index < lv.top_row)
            lv.top_row = index;
        else if (index >= lv.top_row + std::max(1, l.page_rows))
            lv.top_row = index - std::max(1, l.page_rows) + 1;
        break;
    default: {
        RECT cell = icon_cell(lv, l, index);
        if (cell.top < 0) lv.origin.y += cell.top;
        else if (cell.bottom > c.bottom) lv.origin.y += std::min(cell.top, cell.bottom - c.bottom);
        if (cell.left < 0) lv.origin.x += cell.left;
        else if (cell.right > c.right) lv.origin.x += std::min(cell.left, cell.right - c.right);
    }
    }
    scrolled(lv);
}

void scroll_by(ListView& lv, int bar, WPARAM request) {
    Layout l = layout(lv);
    WORD code = LOWORD(request);
    int thumb = HIWORD(request);
    RECT c = client_of(lv);
    if (l.view == View::list) {
        if (bar != SB_HORZ) return;
        if (auto column = scroll_target(code, lv.first_column, l.page_columns, max_first_column(l), thumb))
            scroll_to_column(lv, *column);
        return;
    }
    if (l.view == View::report && bar == SB_VERT) {
        if (auto row = scroll_target(code, lv.top_row, std::max(1, l.page_rows), max_top_row(lv, l), thumb)) lv.top_row = *row;
    } else if (l.view == View::report) {
        if (auto x = pixel_target(code, lv.scroll_x, c.right, max_scroll_x(lv), thumb)) lv.scroll_x = *x;
    } else if (bar == SB_VERT) {
        if (auto y = pixel_target(code, lv.origin.y, c.bottom, max_origin(lv, l).y, thumb)) lv.origin.y = *y;
    } else if (auto x = pixel_target(code, lv.origin.x, c.right, max_origin(lv, l).x, thumb)) {
        lv.origin.x = *x;
    }
    scrolled(lv);
}

void wheel(ListView& lv, int notches) {
    switch (view_of(lv)) {
    case View::list: scroll_to_column(lv, lv.first_column - notches); return;
    case View::report: lv.top_row -= 3 * notches; break;
    default: lv.origin.y -= 3 * kScrollLine * notches; break;
    }
    scrolled(lv);
}

// The n-th place of the arrangement: rows from the top, or with LVS_ALIGNLEFT columns from the
// left, of the view's cells.
POINT slot_position(const ListView& lv, const Layout& l, int slot) {
    SIZE cell = icon_cell_size(l);
    RECT c = client_of(lv);
    if (style(lv) & LVS_ALIGNLEFT) {
        int per_column = std::max(1, static_cast<int>(c.bottom / std::max<LONG>(1, cell.cy)));
        return POINT{slot / per_column * cell.cx, slot % per_column * cell.cy};
    }
    int per_row = std::max(1, static_cast<int>(c.right / std::max<LONG>(1, cell.cx)));
    return POINT{slot % per_row * cell.cx, slot / per_row * cell.cy};
}

void arrange(ListView& lv) {
    Layout l = layout(lv);
    if (!icon_view(l)) return;
    for (int i = 0; i < count(lv); ++i) lv.items[static_cast<size_t>(i)].position = slot_position(lv, l, i);
}

// The neighbour in a direction, or -1 at the edge.
int neighbour(const ListView& lv, int index, UINT direction) {
    Layout l = layout(lv);
    int n = count(lv);
    if (icon_view(l) && direction != LVNI_ALL) return icon_neighbour(lv, index, direction);
    if (l.view == View::report) l.rows = std::max(1, n);
    int rows = l.rows;
    switch (direction) {
    case LVNI_ABOVE: return index % rows ? index - 1 : -1;
    case LVNI_BELOW: return (index + 1) % rows && index + 1 < n ? index + 1 : -1;
    case LVNI_TOLEFT: return index - rows >= 0 ? index - rows : -1;
    case LVNI_TORIGHT: return index + rows < n ? index + rows : -1;
    default: return index + 1 < n ? index + 1 : -1;
    }
}

int key_target(const ListView& lv, UINT vk) {
    if (lv.items.empty()) return -1;
    int current = valid(lv, lv.focus_item) ? lv.focus_item : -1;
    if (current < 0) return 0;
    Layout l = layout(lv);
    int last = count(lv) - 1;
    int page = l.view == View::report ? std::max(1, l.page_rows) : l.rows * l.page_columns;
    switch (vk) {
    case VK_HOME: return 0;
    case VK_END: return last;
    case VK_PRIOR: return std::max(0, current - page);
    case VK_NEXT: return std::min(last, current + page);
    default: break;
    }
    if (icon_view(l)) {
        UINT direction = vk == VK_UP ? LVNI_ABOVE : vk == VK_DOWN ? LVNI_BELOW : vk == VK_LEFT ? LVNI_TOLEFT : vk == VK_RIGHT ? LVNI_TORIGHT : 0;
        if (!direction) return -1;
        int next = icon_neighbour(lv, current, direction);
        return next >= 0 ? next : current;
    }
    switch (vk) {
    case VK_UP: return std::max(0, current - 1);
    case VK_DOWN: return std::min(last, current + 1);
    case VK_LEFT:
        if (l.view == View::report) return -1;
        return current - l.rows >= 0 ? current - l.rows : current;
    case VK_RIGHT:
        if (l.view == View::report) return -1;
        return current + l.rows <= last ? current + l.rows : (current / l.rows < last / l.rows ? last : current);
    default: return -1;
    }
}

// The icon views show every item, however far they must scroll.
LRESULT count_per_page(const ListView& lv) {
    Layout l = layout(lv);
    switch (l.view) {
    case View::list: return l.rows * l.page_columns;
    case View::report: return l.page_rows;
    default: return count(lv);
    }
}

LRESULT top_index(const ListView& lv) {
    switch (view_of(lv)) {
    case View::list: return lv.first_column * layout(lv).rows;
    case View::report: return lv.top_row;
    default: return 0;
    }
}

LRESULT get_item_position(const ListView& lv, int index, POINT* p) {
    if (!p || !valid(lv, index)) return FALSE;
    Layout l = layout(lv);
    if (icon_view(l)) {
        *p = lv.items[static_cast<size_t>(index)].position;
        return TRUE;
    }
    RECT bounds = item_bounds(lv, l, index);
    if (l.view == View::list) {
        RECT icon = icon_rect(lv, l, index), label = label_rect(lv, l, index);
        UnionRect(&bounds, &icon, &label);
    }
    *p = POINT{bounds.left, bounds.top};
    return TRUE;
}

// Only the icon views place items where the program says; the others lay them out themselves.
LRESULT set_item_position(ListView& lv, int index, POINT p) {
    if (!valid(lv, index) || !icon_view(layout(lv))) return FALSE;
    lv.items[static_cast<size_t>(index)].position = p;
    relayout(lv);
    return TRUE;
}

LRESULT get_origin(const ListView& lv, POINT* p) {
    if (!p) return FALSE;
    bool icons = icon_view(layout(lv));
    *p = icons ? lv.origin : POINT{0, 0};
    return icons;
}

LRESULT get_view_rect(const ListView& lv, RECT* r) {
    if (!r) return FALSE;
    Layout l = layout(lv);
    if (!icon_view(l)) return FALSE;
    SetRectEmpty(r);
    for (int i = 0; i < count(lv); ++i) {
        RECT icon = icon_rect(lv, l, i), label = label_rect(lv, l, i), both;
        UnionRect(&both, &icon, &label);
        UnionRect(r, r, &both);
    }
    return TRUE;
}

}  // namespace w32::controls::listview
