// Painting the list view in each of its views, with custom drawing: NM_CUSTOMDRAW asks the
// parent before the paint, before each item and, in the report view, before each cell, and the
// parent may draw any of them itself, change their colours or font, or ask to hear after them.
#include <algorithm>

#include "controls/listview.h"

namespace w32::controls::listview {
namespace {

constexpr int kCellMargin = 6;  // as the columns' automatic width allows for

struct ItemColours {
    COLORREF text;
    COLORREF back;  // CLR_NONE: the window's background shows
};

bool shows_selected(const ListView& lv, const Item& item) {
    return (item.state & LVIS_SELECTED) && (lv.focused || (style(lv) & LVS_SHOWSELALWAYS));
}

LRESULT custom_draw(const ListView& lv, NMLVCUSTOMDRAW& cd, DWORD stage) {
    cd.nmcd.hdr = header_of(lv, NM_CUSTOMDRAW);
    cd.nmcd.dwDrawStage = stage;
    return send_notify(lv, cd.nmcd.hdr);
}

NMLVCUSTOMDRAW item_record(const ListView& lv, HDC dc, const Layout& l, int index) {
    const Item& item = lv.items[static_cast<size_t>(index)];
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = item_bounds(lv, l, index);
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
    cd.nmcd.uItemState = ((item.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) | (lv.focused && index == lv.focus_item ? CDIS_FOCUS : 0);
    cd.nmcd.lItemlParam = item.param;
    cd.clrText = GetSysColor(COLOR_WINDOWTEXT);
    cd.clrTextBk = CLR_NONE;
    return cd;
}

// A selected item keeps the selection's colours; the parent's colours serve the others.
ItemColours colours_of(const ListView& lv, const Item& item, const NMLVCUSTOMDRAW& cd) {
    if (!shows_selected(lv, item)) return ItemColours{cd.clrText, cd.clrTextBk};
    if (lv.focused) return ItemColours{GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
    return ItemColours{cd.clrText, GetSysColor(COLOR_3DFACE)};
}

void draw_text(HDC dc, const std::string& text, RECT r, UINT align, const ItemColours& colours) {
    if (colours.back != CLR_NONE) {
        HBRUSH brush = CreateSolidBrush(colours.back);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    SetTextColor(dc, colours.text);
    InflateRect(&r, -2, 0);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The icon takes the highlight colour only while the control has the focus, as the label does.
void draw_icon(const ListView& lv, const Layout& l, HDC dc, int index, bool selected) {
    HIMAGELIST images = l.view == View::icon ? lv.normal_images : lv.small_images;
    if (!images) return;
    RECT icon = icon_rect(lv, l, index);
    int top = l.view == View::icon ? icon.top : icon.top + (l.item_height - l.icon_height) / 2;
    ImageList_Draw(images, display_image(lv, index), dc, icon.left, top, ILD_TRANSPARENT | (selected && lv.focused ? ILD_SELECTED : 0));
}

// The label's highlight covers its text; in the report view the text ends at column 0.
RECT highlight_rect(const ListView& lv, const Layout& l, int index, const std::string& text) {
    RECT label = label_rect(lv, l, index);
    if (l.view != View::report) return label;
    label.right = std::min<LONG>(label.right, label.left + text_width(lv.hwnd, lv.font, text) + 4);
    return label;
}

void draw_label(const ListView& lv, const Layout& l, HDC dc, int index, const ItemColours& colours) {
    const Item& item = lv.items[static_cast<size_t>(index)];
    std::string text = display_text(lv, index, 0);
    draw_icon(lv, l, dc, index, shows_selected(lv, item));
    RECT label = highlight_rect(lv, l, index, text);
    draw_text(dc, text, label, l.view == View::icon ? DT_CENTER : DT_LEFT, colours);
    if (lv.focused && index == lv.focus_item) DrawFocusRect(dc, &label);
}

UINT column_alignment(const Column& column) {
    switch (column.format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

void draw_cell(const ListView& lv, const Layout& l, HDC dc, int index, int column, COLORREF text_colour) {
    const Column& c = lv.columns[static_cast<size_t>(column)];
    RECT cell = column_rect(lv, l, index, column);
    InflateRect(&cell, -(kCellMargin - 2), 0);
    draw_text(dc, display_text(lv, index, c.subitem), cell, column_alignment(c), ItemColours{text_colour, CLR_NONE});
}

// Column 0 holds the label; the others each ask the parent when it asked to hear of them.
void draw_report_row(const ListView& lv, const Layout& l, HDC dc, int index, NMLVCUSTOMDRAW& cd, bool ask) {
    const Item& item = lv.items[static_cast<size_t>(index)];
    for (int column = 0; column < static_cast<int>(lv.columns.size()); ++column) {
        if (ask) {
            cd.iSubItem = column;
            if (custom_draw(lv, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM) & CDRF_SKIPDEFAULT) continue;
            if (lv.destroyed) return;
        }
        if (lv.columns[static_cast<size_t>(column)].subitem == 0)
            draw_label(lv, l, dc, index, colours_of(lv, item, cd));
        else
            draw_cell(lv, l, dc, index, column, cd.clrText);
    }
}

void paint_item(const ListView& lv, const Layout& l, HDC dc, int index, bool ask) {
    NMLVCUSTOMDRAW cd = item_record(lv, dc, l, index);
    LRESULT answer = ask ? custom_draw(lv, cd, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
    if (lv.destroyed || (answer & CDRF_SKIPDEFAULT)) return;
    // With CDRF_NEWFONT the parent has selected a font of its own for this item.
    HGDIOBJ font = (answer & CDRF_NEWFONT) ? nullptr : SelectObject(dc, font_or_default(lv.font));
    if (l.view == View::report)
        draw_report_row(lv, l, dc, index, cd, (answer & CDRF_NOTIFYSUBITEMDRAW) != 0);
    else
        draw_label(lv, l, dc, index, colours_of(lv, lv.items[static_cast<size_t>(index)], cd));
    if (lv.destroyed) return;
    if (font) SelectObject(dc, font);
    if (answer & CDRF_NOTIFYPOSTPAINT) custom_draw(lv, cd, CDDS_ITEMPOSTPAINT);
}

// The items that may show in the client area.
std::pair<int, int> visible_range(const ListView& lv, const Layout& l) {
    switch (l.view) {
    case View::list: return {lv.first_column * l.rows, std::min(count(lv), (lv.first_column + l.page_columns + 1) * l.rows)};
    case View::report: return {lv.top_row, std::min(count(lv), lv.top_row + l.page_rows + 1)};
    default: return {0, count(lv)};
    }
}

}  // namespace

void paint(ListView& lv) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lv.hwnd, &ps);
    RECT c;
    GetClientRect(lv.hwnd, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old_font = SelectObject(dc, font_or_default(lv.font));
    SetBkMode(dc, TRANSPARENT);
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = c;
    LRESULT answer = custom_draw(lv, cd, CDDS_PREPAINT);
    if (!lv.destroyed && !(answer & CDRF_SKIPDEFAULT)) {
        Layout l = layout(lv);
        auto [first, last] = visible_range(lv, l);
        for (int i = first; i < last && !lv.destroyed; ++i) paint_item(lv, l, dc, i, (answer & CDRF_NOTIFYITEMDRAW) != 0);
        if (!lv.destroyed && (answer & CDRF_NOTIFYPOSTPAINT)) custom_draw(lv, cd, CDDS_POSTPAINT);
    }
    SelectObject(dc, old_font);
    EndPaint(lv.hwnd, &ps);
}

}  // namespace w32::controls::listview
