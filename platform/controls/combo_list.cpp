// The list a combo box drops down: the ComboLBox class, a list box that holds the mouse capture
// while it is down, follows the pointer and reports the choice back to its combo box. What it
// shares with the list box is listbox_shared.cpp.
#include "controls/combo_link.h"
#include "controls/controls.h"
#include "controls/listbox_shared.h"

namespace w32::controls {
namespace {

using namespace listbox;

struct DroppedList : ListBox {
    DroppedList(HWND window, const CREATESTRUCTA& cs)
        : ListBox(window, cs, static_cast<HWND>(cs.lpCreateParams)) {}

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    bool scrolling = false;  // the list is tracking its own scroll bar
};

bool on_own_scroll_bar(const ListBox& lb, POINT client) {
    POINT screen = client;
    ClientToScreen(lb.hwnd, &screen);
    RECT window;
    GetWindowRect(lb.hwnd, &window);
    RECT c;
    GetClientRect(lb.hwnd, &c);
    return PtInRect(&window, screen) && !PtInRect(&c, client) && (GetWindowLongA(lb.hwnd, GWL_STYLE) & WS_VSCROLL);
}

// A simple combo box's list is its child and always shown: it follows the pointer only while
// the button is held in it.
bool embedded(const ListBox& lb) { return GetParent(lb.hwnd) == lb.combo; }

LRESULT dropped_mouse_move(ListBox& lb, LPARAM lparam) {
    if (embedded(lb) && GetCapture() != lb.hwnd) return 0;
    int index = item_at(lb, point_of(lparam));
    if (index != LB_ERR) select(lb, index);
    return 0;
}

LRESULT dropped_button_down(DroppedList& lb, LPARAM lparam) {
    POINT p = point_of(lparam);
    if (on_own_scroll_bar(lb, p)) {
        POINT screen = p;
        ClientToScreen(lb.hwnd, &screen);
        lb.scrolling = true;
        DefWindowProcA(lb.hwnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
        lb.scrolling = false;
        if (!lb.destroyed && IsWindowVisible(lb.hwnd)) SetCapture(lb.hwnd);
        return 0;
    }
    RECT c;
    GetClientRect(lb.hwnd, &c);
    if (!PtInRect(&c, p)) {
        combo_list_closed(lb.combo, false);
        return 0;
    }
    if (embedded(lb)) {
        SetFocus(lb.combo);
        if (lb.destroyed) return 0;
        SetCapture(lb.hwnd);
    }
    int index = item_at(lb, p);
    if (index != LB_ERR) select(lb, index);
    return 0;
}

LRESULT dropped_button_up(ListBox& lb, LPARAM lparam) {
    if (embedded(lb) && GetCapture() == lb.hwnd) ReleaseCapture();
    combo_list_button_released(lb.combo);
    if (item_at(lb, point_of(lparam)) != LB_ERR) combo_list_closed(lb.combo, true);
    return 0;
}

LRESULT DroppedList::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_MOUSEMOVE: return dropped_mouse_move(*this, lparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return dropped_button_down(*this, lparam);
    case WM_LBUTTONUP: return dropped_button_up(*this, lparam);
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // the dialog stays active while its list is down
    case WM_CAPTURECHANGED:
        if (!scrolling && reinterpret_cast<HWND>(lparam) != hwnd) combo_list_lost_capture(combo);
        return 0;
    case WM_KEYDOWN: return 0;  // the combo box has the focus and moves the selection itself
    default: return handle_shared(*this, message, wparam, lparam);
    }
}

}  // namespace

void register_combo_list_class() {
    register_control_class(kComboListClass, control_proc<DroppedList>, CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS,
                           IDC_ARROW);
}

}  // namespace w32::controls
