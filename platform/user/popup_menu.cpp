#include "user/popup_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "gdi/stock.h"
#include "user/menu.h"
#include "user/menu_draw.h"

namespace w32::user {
namespace {

constexpr int border = 3;
constexpr int separator_height = 9;
constexpr int glyph_column = 18;  // room for check marks and glyphs left of the text
constexpr int right_margin = 16;  // where a submenu's arrow goes
constexpr int accelerator_gap = 12;
constexpr int column_bar = 4;     // the etched line between columns that MF_MENUBARBREAK asks for

// Marlett's characters for the marks a popup draws.
constexpr char check_glyph = 'a';
constexpr char bullet_glyph = 'h';
constexpr int arrow_height = 7;  // the submenu arrow: a solid triangle pointing right, 4 pixels deep

HFONT glyph_font() {
    static HFONT font = gdi::keep_for_process(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0,
                                                          DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett"));
    return font;
}

int row_height() { return GetSystemMetrics(SM_CYMENU) - 2; }

PopupItem item_from(const MenuItem& entry) {
    PopupItem item;
    item.picture = picture_of(entry);
    item.command = entry.popup() ? 0 : static_cast<UINT>(entry.id);
    item.separator = entry.separator();
    item.enabled = entry.enabled();
    item.checked = (entry.flags & MF_CHECKED) != 0;
    item.radio = (entry.flags & MFT_RADIOCHECK) != 0;
    item.bold = (entry.flags & MF_DEFAULT) != 0;
    item.submenu = entry.submenu();
    item.checked_mark = entry.checked_mark;
    item.unchecked_mark = entry.unchecked_mark;
    item.column_break = entry.flags & (MF_MENUBREAK | MF_MENUBARBREAK);
    size_t tab = entry.text.find('\t');
    item.text = entry.text.substr(0, tab);
    if (tab != std::string::npos) item.accelerator = entry.text.substr(tab + 1);
    return item;
}

// How wide an item's text or picture is; an owner-drawn item has room for the arrow in its own.
int label_width(HDC dc, const PopupItem& item) {
    if (item.picture.owner_drawn) return static_cast<int>(item.picture.size.cx) - right_margin;
    if (item.picture.bitmap) return static_cast<int>(item.picture.size.cx);
    return menu_text_width(dc, item.text, item.bold, 0);
}

int item_height(const PopupItem& item) {
    if (item.separator) return separator_height;
    return item.picture.shown() ? static_cast<int>(item.picture.size.cy) : row_height();
}

// The width a column of items needs: marks, the widest text, the widest accelerator, the arrow.
int column_width(HDC dc, const std::vector<PopupItem>& items, size_t first, size_t end) {
    int widest_text = 0, widest_accelerator = 0;
    for (size_t i = first; i < end; ++i) {
        widest_text = std::max(widest_text, label_width(dc, items[i]));
        widest_accelerator =
            std::max(widest_accelerator, menu_text_width(dc, items[i].accelerator, items[i].bold, DT_NOPREFIX));
    }
    int width = glyph_column + widest_text + right_margin;
    return widest_accelerator ? width + accelerator_gap + widest_accelerator : width;
}

bool starts_column(const std::vector<PopupItem>& items, size_t i) { return i > 0 && items[i].column_break; }

// Draws the program's own check-mark bitmap centred in the mark column.
void draw_mark_bitmap(HDC dc, HBITMAP mark, const RECT& column) {
    BITMAP info{};
    if (!GetObjectA(mark, sizeof info, &info)) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, mark);
    int x = (column.left + column.right - info.bmWidth) / 2, y = (column.top + column.bottom - info.bmHeight) / 2;
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCAND);
    SelectObject(source, old);
    DeleteDC(source);
}

void draw_glyph(HDC dc, char glyph, RECT place) {
    HGDIOBJ old = SelectObject(dc, glyph_font());
    DrawTextA(dc, &glyph, 1, &place, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}

void draw_mark(HDC dc, const PopupItem& item, RECT column) {
    HBITMAP own = item.checked ? item.checked_mark : item.unchecked_mark;
    if (own) return draw_mark_bitmap(dc, own, column);
    char glyph = item.checked ? (item.radio ? bullet_glyph : check_glyph) : item.glyph;
    if (glyph) draw_glyph(dc, glyph, column);
}

void draw_submenu_arrow(HDC dc, const RECT& place, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    int depth = (arrow_height + 1) / 2;
    int x = (place.left + place.right - depth) / 2, y = (place.top + place.bottom - arrow_height) / 2;
    for (int i = 0; i < depth; ++i) {
        RECT column{x + i, y + i, x + i + 1, y + arrow_height - i};
        FillRect(dc, &column, brush);
    }
    DeleteObject(brush);
}

void draw_item_text(HDC dc, const PopupItem& item, COLORREF color, int offset) {
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    RECT r = item.rect;
    OffsetRect(&r, offset, offset);
    UINT line = DT_SINGLELINE | DT_VCENTER;
    HGDIOBJ old = SelectObject(dc, menu_font(item.bold));
    RECT text{r.left + glyph_column, r.top, r.right - right_margin, r.bottom};
    DrawTextA(dc, item.text.c_str(), -1, &text, line | DT_LEFT);
    if (!item.accelerator.empty()) DrawTextA(dc, item.accelerator.c_str(), -1, &text, line | DT_RIGHT | DT_NOPREFIX);
    SelectObject(dc, old);
    draw_mark(dc, item, RECT{r.left, r.top, r.left + glyph_column, r.bottom});
    if (item.submenu) draw_submenu_arrow(dc, RECT{r.right - right_margin, r.top, r.right, r.bottom}, color);
}

// An owner-drawn item is the owner's to draw whole, marks and all; a bitmap shows where text would.
void paint_picture(HDC dc, const PopupLevel& level, const PopupItem& item, UINT action, bool hot) {
    RECT place = item.rect;
    if (!item.picture.owner_drawn) {
        FillRect(dc, &place, GetSysColorBrush(COLOR_MENU));
        draw_mark(dc, item, RECT{place.left, place.top, place.left + glyph_column, place.bottom});
        place.left += glyph_column;
    }
    draw_picture(dc, level.owner, level.handle, item.picture, place, action, hot);
}

void paint_item(HDC dc, const PopupLevel& level, int index, UINT action) {
    const PopupItem& item = level.items[static_cast<size_t>(index)];
    RECT r = item.rect;
    if (item.column_break == MF_MENUBARBREAK && index > 0) {
        RECT client;
        GetClientRect(level.window, &client);
        RECT bar{r.left - column_bar + 1, border, r.left - 1, client.bottom - border};
        DrawEdge(dc, &bar, EDGE_ETCHED, BF_LEFT);
    }
    if (item.separator) {
        RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    bool hot = index == level.hot;
    if (item.picture.shown()) return paint_picture(dc, level, item, action, hot);
    FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    draw_menu_label(dc, label_state(item.enabled, hot),
                    [&](COLORREF color, int offset) { draw_item_text(dc, item, color, offset); });
}

}  // namespace

bool PopupLevel::opens_popup(int index) const {
    return index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<size_t>(index)].submenu;
}

std::vector<PopupItem> popup_items_of(HMENU handle, HWND owner) {
    std::vector<PopupItem> items;
    measure_owner_items(owner, handle, row_height());
    if (const Menu* menu = find_menu(handle))
        for (const MenuItem& entry : menu->items) items.push_back(item_from(entry));
    return items;
}

SIZE lay_out_popup(std::vector<PopupItem>& items) {
    HDC dc = GetDC(nullptr);
    int x = border, bottom = border;
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        while (end < items.size() && !starts_column(items, end)) ++end;
        if (first > 0 && items[first].column_break == MF_MENUBARBREAK) x += column_bar;
        int width = column_width(dc, items, first, end), y = border;
        for (size_t i = first; i < end; ++i) {
            int h = item_height(items[i]);
            items[i].rect = RECT{x, y, x + width, y + h};
            y += h;
        }
        bottom = std::max(bottom, y);
        x += width;
        first = end;
    }
    ReleaseDC(nullptr, dc);
    if (items.empty()) x += glyph_column + right_margin;
    return SIZE{x + border, bottom + border};
}

void paint_popup(HDC dc, const PopupLevel& level) {
    RECT frame;
    GetClientRect(level.window, &frame);
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) paint_item(dc, level, i, ODA_DRAWENTIRE);
}

void repaint_popup_item(const PopupLevel& level, int index) {
    if (index < 0 || index >= static_cast<int>(level.items.size())) return;
    if (GetUpdateRect(level.window, nullptr, FALSE)) {
        InvalidateRect(level.window, &level.items[static_cast<size_t>(index)].rect, TRUE);
        return;
    }
    HDC dc = GetDC(level.window);
    paint_item(dc, level, index, ODA_SELECT);
    ReleaseDC(level.window, dc);
}

int popup_item_at(const PopupLevel& level, POINT screen) {
    ScreenToClient(level.window, &screen);
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
        const PopupItem& item = level.items[static_cast<size_t>(i)];
        if (!item.separator && PtInRect(&item.rect, screen)) return i;
    }
    return -1;
}

bool inside_popup(const PopupLevel& level, POINT screen) {
    RECT r;
    GetWindowRect(level.window, &r);
    return PtInRect(&r, screen) != FALSE;
}

int popup_step(const PopupLevel& level, int direction) {
    const std::vector<PopupItem>& items = level.items;
    int n = static_cast<int>(items.size());
    if (std::all_of(items.begin(), items.end(), [](const PopupItem& item) { return item.separator; })) return -1;
    int i = level.hot < 0 ? (direction > 0 ? -1 : n) : level.hot;
    do i = ((i + direction) % n + n) % n;
    while (items[static_cast<size_t>(i)].separator);
    return i;
}

// The left edge of the next column from `left` in the direction, or `left` when there is none.
LONG neighbouring_column(const std::vector<PopupItem>& items, LONG left, int direction) {
    LONG next = left;
    for (const PopupItem& item : items) {
        LONG x = item.rect.left;
        bool beyond = direction > 0 ? x > left : x < left;
        bool nearer = next == left || (direction > 0 ? x < next : x > next);
        if (beyond && nearer && !item.separator) next = x;
    }
    return next;
}

int popup_column_step(const PopupLevel& level, int direction) {
    if (level.hot < 0) return -1;
    const RECT& from = level.items[static_cast<size_t>(level.hot)].rect;
    LONG column = neighbouring_column(level.items, from.left, direction);
    if (column == from.left) return -1;
    int best = -1;
    LONG best_distance = 0;
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
        const PopupItem& item = level.items[static_cast<size_t>(i)];
        if (item.separator || item.rect.left != column) continue;
        LONG distance = std::abs(item.rect.top - from.top);
        if (best < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

int popup_mnemonic(const PopupLevel& level, char typed) {
    char key = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
        const PopupItem& item = level.items[static_cast<size_t>(i)];
        if (!item.separator && mnemonic_of(item.text) == key) return i;
    }
    return -1;
}

}  // namespace w32::user
