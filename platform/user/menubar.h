// The menu bar of a top-level window: a band under the caption whose items sit side by side in
// rows SM_CYMENU high, as many as the window's width needs; the client area begins below it.
#pragma once
#include <windows.h>

#include <vector>

#include "user/window.h"

namespace w32::user {

bool has_menu_bar(const Window& w);
// How high the band is on a window `window_width` wide: 0 without a bar.
int menu_bar_height(const Window& w, int window_width);
// The band in window coordinates, and each item's place in it.
RECT menu_bar_rect(const Window& w);
std::vector<RECT> menu_bar_items(const Window& w);
// The item under a point of the screen, or -1.
int menu_bar_item_at(const Window& w, POINT screen);
// Draws the bar into the window DC with one item highlighted (or none: -1).
void paint_menu_bar(HDC dc, const Window& w, int hot);
// Draws bar item `index` again at once, as its highlight changed to the one of item `hot`
// (ODA_SELECT for an owner-drawn item).
void repaint_menu_bar_item(const Window& w, int index, int hot);
// The item whose mnemonic is the letter, or -1.
int menu_bar_mnemonic(const Window& w, char letter);

}  // namespace w32::user
