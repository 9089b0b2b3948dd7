// How a combo box and the list box it drops down work together. The combo box keeps its items
// in that list box (a "ComboLBox" window) and forwards its CB_ messages as LB_ ones; the list,
// which holds the mouse capture while it is down, reports back through these calls.
#pragma once
#include <windows.h>

namespace w32::controls {

inline constexpr const char* kComboListClass = "ComboLBox";

// Implemented by the combo box, called by its dropped list.
void combo_list_closed(HWND combo, bool accepted);  // a click on an item, or a click elsewhere
void combo_list_button_released(HWND combo);
void combo_list_lost_capture(HWND combo);

// Implemented by the list box: the item a navigation key (arrows, Page Up/Down, Home, End)
// moves the selection to, or -1 when the key is not one of them or the list is empty.
int list_key_target(HWND list, UINT vk);

}  // namespace w32::controls
