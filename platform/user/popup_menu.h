// One open popup menu: its items as they are drawn, their places in columns, and the window of
// class #32768 that shows them. Menu tracking opens one for each level of a chain of submenus.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "user/menu_picture.h"

namespace w32::user {

struct PopupItem {
    UINT command = 0;
    std::string text;
    std::string accelerator;
    char glyph = 0;  // Marlett's character of the caption button the item stands for, or 0
    bool enabled = false;
    bool separator = false;
    bool checked = false;
    bool radio = false;             // checked with a bullet
    HMENU submenu = nullptr;        // drawn with an arrow, opens this submenu
    HBITMAP checked_mark = nullptr, unchecked_mark = nullptr;  // the program's own marks, or null
    bool bold = false;              // the default item
    UINT column_break = 0;          // MF_MENUBREAK or MF_MENUBARBREAK: a new column begins here
    ItemPicture picture;            // an owner-drawn or bitmap item's, shown instead of text
    RECT rect{};                    // in the menu window's client area
};

struct PopupLevel {
    HWND window = nullptr;
    HWND owner = nullptr;    // draws the owner-drawn items
    HMENU handle = nullptr;  // named by WM_MENUSELECT
    std::vector<PopupItem> items;
    int hot = -1;
    int open_below = -1;  // the item whose submenu the next level shows, or -1
    bool opens_popup(int index) const;
};

// The items of a menu object, as a popup draws them; `owner` measures the owner-drawn ones.
std::vector<PopupItem> popup_items_of(HMENU handle, HWND owner);
// Places the items in their columns and returns the menu's size.
SIZE lay_out_popup(std::vector<PopupItem>& items);
void paint_popup(HDC dc, const PopupLevel& level);
// Draws an item again at once, as its highlight changed (ODA_SELECT for an owner-drawn one);
// a popup not painted yet draws it with the rest.
void repaint_popup_item(const PopupLevel& level, int index);
// The item under a point of the screen, or -1; separators are no items.
int popup_item_at(const PopupLevel& level, POINT screen);
bool inside_popup(const PopupLevel& level, POINT screen);
// The next item up or down from the highlighted one, round the ends, over greyed items too, never a
// separator; -1 when every item is one.
int popup_step(const PopupLevel& level, int direction);
// The item beside the highlighted one in the next column left or right (the nearest in height,
// never a separator); -1 when there is no column that way.
int popup_column_step(const PopupLevel& level, int direction);
// The first item whose mnemonic is the letter, or -1.
int popup_mnemonic(const PopupLevel& level, char typed);

}  // namespace w32::user
