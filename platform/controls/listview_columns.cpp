// The report view's columns and the header control that shows their titles. The list view
// keeps each column's title, width, alignment and subitem, and mirrors them into its header;
// the user resizes a column by dragging the header's divider, and the header's notifications
// pass through the list view to its parent, which may refuse them, before the list view acts.
#include <algorithm>

#include "controls/listview.h"

namespace w32::controls::listview {
namespace {

// The room a subitem's text has on each side in its column.
constexpr int kCellMargin = 6;

bool valid_column(const ListView& lv, int index) { return index >= 0 && index < static_cast<int>(lv.columns.size()); }

bool header_shown(const ListView& lv) { return view_of(lv) == View::report && !(style(lv) & LVS_NOCOLUMNHEADER); }

void make_header(ListView& lv) {
    if (lv.header) return;
    DWORD header_style = WS_CHILD | HDS_HORZ | HDS_FULLDRAG | ((style(lv) & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
    lv.header = CreateWindowExA(0, WC_HEADERA, "", header_style, 0, 0, 0, 0, lv.hwnd, nullptr,
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(lv.hwnd, GWLP_HINSTANCE)), nullptr);
    if (lv.header) SendMessageA(lv.header, WM_SETFONT, reinterpret_cast<WPARAM>(lv.font), FALSE);
}

int header_format(int column_format) { return HDF_STRING | (column_format & LVCFMT_JUSTIFYMASK); }

HDITEMA header_item(const Column& column) {
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<LPSTR>(column.text.c_str());
    item.cxy = column.width;
    item.fmt = header_format(column.format);
    return item;
}

void apply(Column& column, const LVCOLUMNA& change) {
    if (change.mask & LVCF_FMT) column.format = change.fmt & LVCFMT_JUSTIFYMASK;
    if (change.mask & LVCF_WIDTH) column.width = std::max(0, change.cx);
    if ((change.mask & LVCF_TEXT) && change.pszText && change.pszText != LPSTR_TEXTCALLBACKA) column.text = change.pszText;
    if (change.mask & LVCF_SUBITEM) column.subitem = change.iSubItem;
}

// The widest text of the column's cells, with the room the painting gives it.
int fitting_width(const ListView& lv, int index) {
    const Column& column = lv.columns[static_cast<size_t>(index)];
    int widest = 0;
    for (int i = 0; i < count(lv); ++i) widest = std::max(widest, text_width(lv.hwnd, lv.font, display_text(lv, i, column.subitem)));
    if (column.subitem != 0) return widest + 2 * kCellMargin;
    Layout l = layout(lv);
    return label_left_offset(l.icon_width) + widest + 4 + kCellMargin;
}

// With LVSCW_AUTOSIZE_USEHEADER the title counts too, and the last column takes the rest of the
// client area.
int fitting_width_with_title(const ListView& lv, int index) {
    int width = std::max(fitting_width(lv, index), text_width(lv.hwnd, lv.font, lv.columns[static_cast<size_t>(index)].text) + 2 * kCellMargin);
    if (index + 1 == static_cast<int>(lv.columns.size())) {
        RECT c;
        GetClientRect(lv.hwnd, &c);
        int others = total_columns_width(lv) - lv.columns[static_cast<size_t>(index)].width;
        width = std::max<int>(width, c.right - others);
    }
    return width;
}

void column_changed(ListView& lv, int index) {
    if (lv.header) {
        HDITEMA item = header_item(lv.columns[static_cast<size_t>(index)]);
        SendMessageA(lv.header, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    relayout(lv);
}

// The header dragged a column wider or narrower: its cells follow.
void header_item_changed(ListView& lv, const NMHEADERA& nm) {
    if (!valid_column(lv, nm.iItem) || !nm.pitem || !(nm.pitem->mask & HDI_WIDTH)) return;
    Column& column = lv.columns[static_cast<size_t>(nm.iItem)];
    if (column.width == nm.pitem->cxy) return;
    column.width = nm.pitem->cxy;
    relayout(lv);
}

void notify_column_click(const ListView& lv, int column) {
    NMLISTVIEW nm{};
    nm.hdr = header_of(lv, LVN_COLUMNCLICK);
    nm.iItem = -1;
    nm.iSubItem = column;
    send_notify(lv, nm.hdr);
}

}  // namespace

// The leftmost column is always left-aligned. Without LVCF_SUBITEM a column shows the subitem of
// its own index.
LRESULT insert_column(ListView& lv, int index, const LVCOLUMNA* column) {
    if (!column || index < 0) return -1;
    index = std::min(index, static_cast<int>(lv.columns.size()));
    Column entry;
    entry.subitem = index;
    apply(entry, *column);
    if (index == 0) entry.format = LVCFMT_LEFT;
    lv.columns.insert(lv.columns.begin() + index, entry);
    make_header(lv);
    if (lv.header) {
        HDITEMA item = header_item(entry);
        SendMessageA(lv.header, HDM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    relayout(lv);
    return index;
}

LRESULT get_column(const ListView& lv, int index, LVCOLUMNA* column) {
    if (!column || !valid_column(lv, index)) return FALSE;
    const Column& entry = lv.columns[static_cast<size_t>(index)];
    if (column->mask & LVCF_FMT) column->fmt = entry.format;
    if (column->mask & LVCF_WIDTH) column->cx = entry.width;
    if (column->mask & LVCF_TEXT) kernel::copy_bounded(entry.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_SUBITEM) column->iSubItem = entry.subitem;
    return TRUE;
}

LRESULT set_column(ListView& lv, int index, const LVCOLUMNA* column) {
    if (!column || !valid_column(lv, index)) return FALSE;
    Column& entry = lv.columns[static_cast<size_t>(index)];
    apply(entry, *column);
    if (index == 0) entry.format = LVCFMT_LEFT;
    column_changed(lv, index);
    return TRUE;
}

LRESULT delete_column(ListView& lv, int index) {
    if (!valid_column(lv, index)) return FALSE;
    lv.columns.erase(lv.columns.begin() + index);
    if (lv.header) SendMessageA(lv.header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
    relayout(lv);
    return TRUE;
}

// The list view has one width for all its columns; the icon views have none.
LRESULT get_column_width(const ListView& lv, int index) {
    switch (view_of(lv)) {
    case View::list: return layout(lv).column_width;
    case View::report: return valid_column(lv, index) ? lv.columns[static_cast<size_t>(index)].width : 0;
    default: return 0;
    }
}

// In the list view, without a header, both kinds of automatic size fit the labels.
LRESULT set_column_width(ListView& lv, int index, int width) {
    View view = view_of(lv);
    if (view == View::list) {
        if (index != 0) return FALSE;
        if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
            width = fitting_column_width(lv);
        else if (width < 1)
            return FALSE;
        lv.set_column_width = width;
        relayout(lv);
        return TRUE;
    }
    if (view != View::report || !valid_column(lv, index)) return FALSE;
    if (width == LVSCW_AUTOSIZE)
        width = fitting_width(lv, index);
    else if (width == LVSCW_AUTOSIZE_USEHEADER)
        width = fitting_width_with_title(lv, index);
    else if (width < 0)
        return FALSE;
    lv.columns[static_cast<size_t>(index)].width = width;
    column_changed(lv, index);
    return TRUE;
}

// The header lies along the top of the report view and scrolls sideways with the cells.
void place_header(ListView& lv) {
    if (view_of(lv) == View::report) make_header(lv);
    if (!lv.header) return;
    if (!header_shown(lv)) {
        if (IsWindowVisible(lv.header)) ShowWindow(lv.header, SW_HIDE);
        return;
    }
    RECT c;
    GetClientRect(lv.hwnd, &c);
    c.left -= lv.scroll_x;
    WINDOWPOS pos{};
    HDLAYOUT request{&c, &pos};
    SendMessageA(lv.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&request));
    RECT now;
    GetWindowRect(lv.header, &now);
    MapWindowPoints(nullptr, lv.hwnd, reinterpret_cast<POINT*>(&now), 2);
    if (now.left != pos.x || now.top != pos.y || now.right - now.left != pos.cx || now.bottom - now.top != pos.cy ||
        !IsWindowVisible(lv.header))
        SetWindowPos(lv.header, nullptr, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The parent hears of the header first, as if from the header itself, and may refuse.
LRESULT header_notify(ListView& lv, NMHDR& header) {
    HWND parent = GetParent(lv.hwnd);
    LRESULT answer = parent ? SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
    if (lv.destroyed) return answer;
    const auto& nm = reinterpret_cast<const NMHEADERA&>(header);
    switch (header.code) {
    case HDN_ITEMCHANGEDA: header_item_changed(lv, nm); break;
    case HDN_ITEMCLICKA: notify_column_click(lv, nm.iItem); break;
    case HDN_DIVIDERDBLCLICKA: set_column_width(lv, nm.iItem, LVSCW_AUTOSIZE); break;
    default: break;
    }
    return answer;
}

}  // namespace w32::controls::listview
