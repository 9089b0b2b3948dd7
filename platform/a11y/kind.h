// What an object is to a screen reader: its kind, from the window's class and style, and the
// AT-SPI role that says it.
#pragma once
#include <cstdint>

#include "a11y/node.h"

namespace w32::a11y {

enum class Kind {
    application, frame, dialog, alert,
    push_button, check_box, radio_button, group_box,
    label, image, filler,
    text, password_text,
    combo_box, list, list_item, scroll_bar,
    panel,
};

Kind kind_of(const Node& node);
uint32_t role_of(Kind kind);        // AtspiRole
const char* role_name_of(Kind kind);  // as AT-SPI names the role

// Which kinds are lists of items, and of which sort.
bool is_list(Kind kind);

// Message boxes tell the bridge that they are alerts (EVENT_SYSTEM_ALERT).
void mark_alert(HWND hwnd);
void forget_alert(HWND hwnd);

}  // namespace w32::a11y
