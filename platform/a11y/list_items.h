// The items of a list window (list box, a combo box's list, list view), read and chosen through
// the messages the controls answer, as any other window's client would.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace w32::a11y {

int item_count(HWND list);            // 0 for a window that is no list
std::string item_text(HWND list, int item);  // ANSI
bool item_selected(HWND list, int item);
bool item_focused(HWND list, int item);  // the list's caret item
std::vector<int> selected_items(HWND list);
RECT item_rect_on_screen(HWND list, int item);
bool multiple_selection(HWND list);

// As the user's click would: the item becomes the selected and caret item (with on false, it
// is deselected), and the list's parent hears of it.
void choose_item(HWND list, int item, bool on);

}  // namespace w32::a11y
