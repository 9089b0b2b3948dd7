/*
 * Reads and changes the items of list boxes and list views by sending them messages. Each function
 * first asks the window's class, since the two controls have different messages for the same
 * thing, and treats what is no list view as a list box. Items are counted from zero. Nothing is
 * stored here, so the answers are those of the control at the time of the call. choose_item checks
 * the range for the helpers that change a selection; the reading functions leave the item number
 * to the caller.
 */
#include "a11y/list_items.h"

#include <commctrl.h>

namespace w32::a11y {
namespace {

bool is_view(HWND list) {
    char name[32] = {};
    GetClassNameA(list, name, sizeof name);
    return lstrcmpiA(name, "SysListView32") == 0;
}

// ComboLBox is the class of a combo box's drop-down list, which answers the same messages as a
// list box.
bool is_box(HWND list) {
    char name[32] = {};
    GetClassNameA(list, name, sizeof name);
    return lstrcmpiA(name, "ListBox") == 0 || lstrcmpiA(name, "ComboLBox") == 0;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

UINT view_state(HWND list, int item, UINT mask) {
    return static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
}

void choose_view_item(HWND list, int item, bool on) {
    LVITEMA state{};
    // The mask names the bits the message may change, so other item states stay as they are. With
    // on false both bits are within the mask and zero, which clears them.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = on ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
}

void choose_box_item(HWND list, int item, bool on) {
    if (multiple_selection(list)) {
        // LB_SETSEL takes the flag first and the item second, the other way round from most list
        // box messages.
        SendMessageA(list, LB_SETSEL, on, item);
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(item), FALSE);
    } else {
        // A single-selection box has no message to deselect one item; index -1 clears its
        // selection.
        SendMessageA(list, LB_SETCURSEL, on ? static_cast<WPARAM>(item) : static_cast<WPARAM>(-1), 0);
    }
    // A program-made selection is not announced by the list box itself; the user's would be.
    if ((style_of(list) & LBS_NOTIFY) && IsWindow(list))
        SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
}

}  // namespace

int item_count(HWND list) {
    LRESULT n = 0;
    if (is_view(list))
        n = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    else if (is_box(list))
        n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    // LB_ERR is negative and becomes 0 here, as does a window of another class.
    return n > 0 ? static_cast<int>(n) : 0;
}

std::string item_text(HWND list, int item) {
    if (is_view(list)) {
        // The text of a list view item is cut at 1023 bytes, which leaves room for the closing
        // null.
        char buffer[1024] = {};
        LVITEMA request{};
        request.iSubItem = 0;
        request.pszText = buffer;
        request.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
        return buffer;
    }
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length <= 0) return "";
    // LB_GETTEXT writes a closing null, hence one byte more than the length; the resize below
    // takes it off again. An error or a length beyond the measured one gives an empty text.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT got = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 && got <= length ? static_cast<size_t>(got) : 0);
    return text;
}

bool item_selected(HWND list, int item) {
    if (is_view(list)) return view_state(list, item, LVIS_SELECTED) & LVIS_SELECTED;
    // LB_GETSEL returns -1 on error, so the test is for more than zero and not for non-zero.
    if (multiple_selection(list)) return SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(item), 0) > 0;
    return SendMessageA(list, LB_GETCURSEL, 0, 0) == item;
}

bool item_focused(HWND list, int item) {
    if (is_view(list)) return view_state(list, item, LVIS_FOCUSED) & LVIS_FOCUSED;
    return SendMessageA(list, LB_GETCARETINDEX, 0, 0) == item;
}

std::vector<int> selected_items(HWND list) {
    std::vector<int> items;
    int n = item_count(list);
    for (int i = 0; i < n; ++i)
        if (item_selected(list, i)) items.push_back(i);
    return items;
}

RECT item_rect_on_screen(HWND list, int item) {
    RECT r{};
    if (is_view(list)) {
        // LVM_GETITEMRECT reads from the left field which part of the item is wanted, then
        // overwrites the rectangle.
        r.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    } else {
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    }
    // Controls give client coordinates. The rectangle is mapped as two points, its corners, and a
    // null target means the screen.
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The flags are opposite: a list view allows several items unless a style forbids it, a list box
// allows one unless a style permits more.
bool multiple_selection(HWND list) {
    DWORD style = style_of(list);
    if (is_view(list)) return !(style & LVS_SINGLESEL);
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

void choose_item(HWND list, int item, bool on) {
    // Needed before any message is sent: for LVM_SETITEMSTATE and LB_SETSEL an index of -1 means
    // all items. A window that is no list has a count of 0 and stops here too.
    if (item < 0 || item >= item_count(list)) return;
    if (is_view(list))
        choose_view_item(list, item, on);
    else
        choose_box_item(list, item, on);
}

}  // namespace w32::a11y
