// Menu bars: LoadMenuA, GetMenu, SetMenu and DrawMenuBar, and the bar's place, items and look.
#include "user/menubar.h"

#include <span>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "resource/resources.h"
#include "user/menu.h"
#include "user/menu_draw.h"
#include "user/menu_picture.h"
#include "user/nonclient.h"
#include "user/sysmenu.h"

namespace w32::user {
namespace {

constexpr int item_padding = 7;  // on each side of an item's text

// A MENU resource: a header of two words, then items, each its flags, its command unless it opens
// a popup, and its text in UTF-16; a popup's items follow it, and MF_END marks the last of a level.
class MenuTemplate {
public:
    explicit MenuTemplate(std::span<const uint8_t> data) : data_(data) {}

    bool read(HMENU into) { return word() && word() && read_items(into, 0); }

private:
    bool read_items(HMENU into, int depth) {
        if (depth > 16) return false;  // deeper than any real menu: a broken resource
        for (;;) {
            std::optional<WORD> flags = word();
            if (!flags) return false;
            std::optional<WORD> id = (*flags & MF_POPUP) ? std::optional<WORD>(0) : word();
            std::string text;
            if (!id || !string(text)) return false;
            UINT kept = *flags & ~MF_END;
            if (*flags & MF_POPUP) {
                HMENU sub = CreatePopupMenu();
                if (!read_items(sub, depth + 1) || !AppendMenuA(into, kept, reinterpret_cast<UINT_PTR>(sub), text.c_str()))
                    return false;
            } else {
                // An item with neither command nor text is a separator.
                if (*id == 0 && text.empty()) kept |= MF_SEPARATOR;
                if (!AppendMenuA(into, kept, *id, text.c_str())) return false;
            }
            if (*flags & MF_END) return true;
        }
    }
    std::optional<WORD> word() {
        if (at_ + 2 > data_.size()) return std::nullopt;
        WORD w = static_cast<WORD>(data_[at_] | data_[at_ + 1] << 8);
        at_ += 2;
        return w;
    }
    bool string(std::string& text) {
        std::u16string wide;
        for (;;) {
            std::optional<WORD> c = word();
            if (!c) return false;
            if (!*c) break;
            wide.push_back(static_cast<char16_t>(*c));
        }
        if (wide.empty()) return true;
        int size = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.data()), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
        text.assign(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.data()), static_cast<int>(wide.size()), text.data(),
                            size, nullptr, nullptr);
        return true;
    }

    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

const Menu* bar_of(const Window& w) { return has_menu_bar(w) ? find_menu(w.menu) : nullptr; }

int row_height() { return GetSystemMetrics(SM_CYMENU); }

// The room an item takes on the bar: a text's width with padding, or its picture's size; the
// height is the least its row can be.
SIZE bar_item_size(HDC dc, const MenuItem& item) {
    ItemPicture picture = picture_of(item);
    if (picture.shown()) return SIZE{picture.size.cx, picture.size.cy + 1};
    return SIZE{menu_text_width(dc, item.text, false, 0) + 2 * item_padding, row_height()};
}

// Gives the items of a row from `first` on the row's height, the tallest of them, from `y` down;
// `y` moves to the next row's top.
void finish_row(std::vector<RECT>& places, size_t first, int& y) {
    int height = row_height();
    for (size_t i = first; i < places.size(); ++i) height = std::max(height, static_cast<int>(places[i].bottom));
    for (size_t i = first; i < places.size(); ++i) {
        places[i].top = y;
        places[i].bottom = y + height - 1;
    }
    y += height;
}

}  // namespace

bool has_menu_bar(const Window& w) { return w.menu && !(w.style & WS_CHILD) && find_menu(w.menu); }

namespace {

// The bar's items in rows between `left` and `right`, from `top` down: an item that does not fit
// on a row, or that asks for a break, begins the next one, and MF_RIGHTJUSTIFY moves an item and
// those after it on its row to the right end.
std::vector<RECT> lay_out_bar(const Window& w, int left, int top, int right) {
    if (bar_of(w)) measure_owner_items(w.handle, w.menu, row_height() - 1);
    const Menu* bar = bar_of(w);
    if (!bar) return {};
    const Menu& menu = *bar;
    std::vector<RECT> places;
    HDC dc = GetDC(nullptr);
    int x = left, y = top;
    size_t row = 0;
    for (const MenuItem& item : menu.items) {
        SIZE size = bar_item_size(dc, item);
        bool breaks = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) && !places.empty();
        if (x > left && (breaks || x + size.cx > right)) {
            finish_row(places, row, y);
            row = places.size();
            x = left;
        }
        // The row's height is known once it is full: until then the bottom holds the item's.
        places.push_back(RECT{x, 0, x + static_cast<int>(size.cx), static_cast<int>(size.cy)});
        x += size.cx;
    }
    finish_row(places, row, y);
    ReleaseDC(nullptr, dc);
    for (size_t i = 0; i < places.size(); ++i) {
        if (!(menu.items[i].flags & MF_RIGHTJUSTIFY)) continue;
        size_t end = i;
        while (end + 1 < places.size() && places[end + 1].top == places[i].top) ++end;
        int shift = std::max(0, right - static_cast<int>(places[end].right));
        for (size_t j = i; j <= end; ++j) OffsetRect(&places[j], shift, 0);
        break;
    }
    return places;
}

int bar_top(const Window& w) { return outer_frame_width(w) + (has_caption(w) ? GetSystemMetrics(SM_CYCAPTION) : 0); }

}  // namespace

int menu_bar_height(const Window& w, int window_width) {
    if (!bar_of(w)) return 0;
    int f = outer_frame_width(w);
    std::vector<RECT> places = lay_out_bar(w, f, 0, window_width - f);
    return places.empty() ? row_height() : places.back().bottom + 1;
}

RECT menu_bar_rect(const Window& w) {
    int f = outer_frame_width(w), width = w.rect.right - w.rect.left, top = bar_top(w);
    return RECT{f, top, width - f, top + menu_bar_height(w, width)};
}

std::vector<RECT> menu_bar_items(const Window& w) {
    if (!bar_of(w)) return {};
    RECT band = menu_bar_rect(w);
    return lay_out_bar(w, band.left, band.top, band.right);
}

int menu_bar_item_at(const Window& w, POINT screen) {
    RECT wr = window_rect_on_screen(w);
    POINT p{screen.x - wr.left, screen.y - wr.top};
    std::vector<RECT> places = menu_bar_items(w);
    for (size_t i = 0; i < places.size(); ++i)
        if (PtInRect(&places[i], p)) return static_cast<int>(i);
    return -1;
}

int menu_bar_mnemonic(const Window& w, char letter) {
    const Menu* menu = bar_of(w);
    if (!menu) return -1;
    char key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (mnemonic_of(menu->items[i].text) == key) return static_cast<int>(i);
    return -1;
}

namespace {

void paint_bar_text(HDC dc, const MenuItem& item, const RECT& place, bool hot) {
    FillRect(dc, &place, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    HGDIOBJ old = SelectObject(dc, menu_font(false));
    draw_menu_label(dc, label_state(item.enabled(), hot), [&](COLORREF color, int offset) {
        RECT r = place;
        OffsetRect(&r, offset, offset);
        SetTextColor(dc, color);
        DrawTextA(dc, item.text.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    });
    SelectObject(dc, old);
}

void paint_bar_item(HDC dc, const Window& w, size_t index, const RECT& place, bool hot, UINT action) {
    const Menu* menu = bar_of(w);  // the owner may have changed it while drawing the items before
    if (!menu || index >= menu->items.size()) return;
    const MenuItem& item = menu->items[index];
    ItemPicture picture = picture_of(item);
    if (!picture.shown()) return paint_bar_text(dc, item, place, hot);
    if (picture.bitmap) FillRect(dc, &place, GetSysColorBrush(COLOR_MENU));
    draw_picture(dc, w.handle, w.menu, picture, place, action, hot);
}

}  // namespace

void paint_menu_bar(HDC dc, const Window& w, int hot) {
    if (!bar_of(w)) return;
    RECT band = menu_bar_rect(w);
    FillRect(dc, &band, GetSysColorBrush(COLOR_MENU));
    std::vector<RECT> places = menu_bar_items(w);
    for (size_t i = 0; i < places.size(); ++i)
        paint_bar_item(dc, w, i, places[i], static_cast<int>(i) == hot, ODA_DRAWENTIRE);
}

void repaint_menu_bar_item(const Window& w, int index, int hot) {
    std::vector<RECT> places = menu_bar_items(w);
    if (index < 0 || index >= static_cast<int>(places.size())) return;
    HDC dc = GetWindowDC(w.handle);
    if (!dc) return;
    paint_bar_item(dc, w, static_cast<size_t>(index), places[static_cast<size_t>(index)], index == hot, ODA_SELECT);
    ReleaseDC(w.handle, dc);
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
    std::optional<std::span<const uint8_t>> data = w32::res::find(hInstance, RT_MENU, lpMenuName);
    if (!data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HMENU menu = CreateMenu();
    if (!MenuTemplate(*data).read(menu)) {
        DestroyMenu(menu);
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return menu;
}

HMENU WINAPI GetMenu(HWND hWnd) {
    Window* w = find_window(hWnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

// The frame is laid out again for the band that comes or goes; the old menu stays the caller's.
BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu) {
    Window* w = find_window(hWnd);
    if (!w || (w->style & WS_CHILD) || (hMenu && !find_menu(hMenu))) return FALSE;
    w->menu = hMenu;
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// The menu opens with its corner at the point as the flags align it; the command chosen is posted
// as WM_COMMAND, or with TPM_RETURNCMD returned instead.
BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect) {
    if (!find_menu(hMenu) || !find_window(hWnd)) return FALSE;
    UINT chosen = track_popup_menu(hMenu, POINT{x, y}, uFlags, hWnd, !(uFlags & TPM_NONOTIFY));
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen) PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

// Items that came or went may need more rows or fewer: the frame is laid out again and redrawn.
BOOL WINAPI DrawMenuBar(HWND hWnd) {
    Window* w = find_window(hWnd);
    if (!w || !has_menu_bar(*w)) return FALSE;
    return SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // extern "C"
