/*
 * Sorts nodes into kinds and translates a kind into its AT-SPI role number and name. The
 * application and list items are told by the node itself; a window is judged by its class first,
 * then by the style bits that have a meaning for that class. The set of alerts is the only state:
 * a marked top-level window is an alert until forget_alert removes it. Kinds are worked out anew
 * on each call, so a changed style shows at once.
 */
#include "a11y/kind.h"

#include <set>
#include <string>

namespace w32::a11y {
namespace {

// Holds bare handles. Windows may reuse a handle, so an entry has to go when its window is
// destroyed; forget_window in events.cpp sees to that.
std::set<HWND>& alerts() {
    static std::set<HWND> windows;
    return windows;
}

// A failed call leaves an empty name, which matches no class, so the window is then judged by its
// style alone.
std::string class_of(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// Window class names are compared without regard to case, as Windows itself does.
bool is_class(const std::string& cls, const char* name) { return lstrcmpiA(cls.c_str(), name) == 0; }

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

Kind button_kind(DWORD style) {
    // The button types are numbers and not flags, so the masked value is compared as a whole:
    // BS_AUTORADIOBUTTON is 9 and shares a bit with BS_DEFPUSHBUTTON, which is 1. Types not
    // listed, such as owner-drawn ones, count as push buttons.
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return Kind::check_box;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return Kind::radio_button;
    case BS_GROUPBOX: return Kind::group_box;
    default: return Kind::push_button;
    }
}

Kind static_kind(DWORD style) {
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return Kind::label;
    case SS_ICON:
    case SS_BITMAP: return Kind::image;
    default: return Kind::filler;  // rectangles and frames, drawn for the look only
    }
}

Kind top_level_kind(HWND hwnd, const std::string& cls) {
    // The mark is tested before the class, because a message box also has the dialog class and
    // would otherwise be reported as a plain dialog.
    if (alerts().contains(hwnd)) return Kind::alert;
    return is_class(cls, "#32770") ? Kind::dialog : Kind::frame;
}

Kind window_kind(HWND hwnd) {
    std::string cls = class_of(hwnd);
    DWORD style = style_of(hwnd);
    if (is_class(cls, "Button")) return button_kind(style);
    if (is_class(cls, "Static")) return static_kind(style);
    // The low style bits mean different things in each class, so ES_PASSWORD may be tested only
    // once the class is known: the same bit on a button is BS_LEFTTEXT.
    if (is_class(cls, "Edit")) return (style & ES_PASSWORD) ? Kind::password_text : Kind::text;
    if (is_class(cls, "ComboBox")) return Kind::combo_box;
    if (is_class(cls, "ListBox") || is_class(cls, "ComboLBox") || is_class(cls, "SysListView32")) return Kind::list;
    if (is_class(cls, "ScrollBar")) return Kind::scroll_bar;
    // Reached only by classes not known above. A window counts as top-level without WS_CHILD, or
    // with the desktop as its parent; what is left is a container within another window.
    if (!(style & WS_CHILD) || GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow()) return top_level_kind(hwnd, cls);
    return Kind::panel;
}

}  // namespace

Kind kind_of(const Node& node) {
    if (node.is_application()) return Kind::application;
    // Must come before window_kind: an item carries its list's handle and would otherwise be taken
    // for the list.
    if (node.is_item()) return Kind::list_item;
    return window_kind(node.hwnd);
}

// The numbers of AT-SPI's role enumeration.
uint32_t role_of(Kind kind) {
    switch (kind) {
    case Kind::application: return 75;
    case Kind::frame: return 23;
    case Kind::dialog: return 16;
    case Kind::alert: return 2;
    case Kind::push_button: return 43;
    case Kind::check_box: return 7;
    case Kind::radio_button: return 44;
    case Kind::group_box: return 39;  // a panel with the group's name
    case Kind::label: return 29;
    case Kind::image: return 27;
    case Kind::filler: return 20;
    case Kind::text: return 61;
    case Kind::password_text: return 40;
    case Kind::combo_box: return 11;
    case Kind::list: return 31;
    case Kind::list_item: return 32;
    case Kind::scroll_bar: return 48;
    case Kind::panel: return 39;
    }
    // The cases cover every Kind, so only a value outside the enumeration gets here.
    return 67;  // unknown
}

// Has to keep step with role_of: a new kind needs a case in both, or clients get a number and a
// name that disagree.
const char* role_name_of(Kind kind) {
    switch (kind) {
    case Kind::application: return "application";
    case Kind::frame: return "frame";
    case Kind::dialog: return "dialog";
    case Kind::alert: return "alert";
    case Kind::push_button: return "push button";
    case Kind::check_box: return "check box";
    case Kind::radio_button: return "radio button";
    case Kind::group_box: return "panel";
    case Kind::label: return "label";
    case Kind::image: return "image";
    case Kind::filler: return "filler";
    case Kind::text: return "text";
    case Kind::password_text: return "password text";
    case Kind::combo_box: return "combo box";
    case Kind::list: return "list";
    case Kind::list_item: return "list item";
    case Kind::scroll_bar: return "scroll bar";
    case Kind::panel: return "panel";
    }
    return "unknown";
}

bool is_list(Kind kind) { return kind == Kind::list; }

void mark_alert(HWND hwnd) { alerts().insert(hwnd); }
void forget_alert(HWND hwnd) { alerts().erase(hwnd); }

}  // namespace w32::a11y
