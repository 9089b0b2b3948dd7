// The combo box: a selection field (an EDIT child for CBS_SIMPLE and CBS_DROPDOWN, drawn by the
// combo box for CBS_DROPDOWNLIST), a drop button, and a list box that drops down below the field,
// a child of the desktop shown over the dialog; CBS_SIMPLE has no button and shows its list
// always, a child of the box below the field. The notifications follow Windows' order:
//   keys in the closed box:   CBN_SELENDOK, CBN_SELCHANGE
//   keys in the dropped list: CBN_SELCHANGE for each move, then CBN_SELENDOK, CBN_CLOSEUP
//   a click on an item:       CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE (when it changed)
//   cancelled:                CBN_SELENDCANCEL, CBN_CLOSEUP; the selection goes back to the one
//                             before the list dropped.
// The field shows a new selection only once the parent has heard CBN_SELCHANGE (or the last
// notification, when there is none).
// An owner-drawn box (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE) has its parent measure the
// selection field first (item -1), then its list's items as an owner-drawn list box does; the
// parent draws a drop list's field as well as the items (ODS_COMBOBOXEDIT).
#include <algorithm>
#include <string>

#include "controls/combo_link.h"
#include "controls/controls.h"
#include "controls/list_common.h"
#include "controls/owner_draw.h"
#include "kernel/bounded_copy.h"

namespace w32::controls {
namespace {

constexpr int kEditId = 1001;  // the id Windows gives a combo box's edit field
constexpr int kFieldEdges = 6;  // the window is the field's item height and the edges around it

struct ComboBox : ControlState {
    ComboBox(HWND window, const CREATESTRUCTA& cs) : hwnd(window), style(static_cast<DWORD>(cs.style)), full_height(cs.cy) {}

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd;
    HWND edit = nullptr;  // CBS_DROPDOWN only
    HWND list = nullptr;  // made at WM_CREATE
    WNDPROC edit_proc = nullptr;  // the edit's own procedure, behind our subclass
    DWORD style;
    HFONT font = nullptr;
    int field_height = 21;  // the window's height
    int full_height;  // the height it was created with: the field and the dropped list
    int min_dropped_width = 0;  // CB_SETDROPPEDWIDTH; the list is never narrower than the box
    bool dropped = false;
    bool button_pressed = false;
    bool focused = false;
    bool setting_text = false;  // the combo box itself is writing the field
    int selection_at_drop = CB_ERR;
    int selection_told = CB_ERR;  // the last selection the parent heard of
    std::string text_at_drop;
};

bool is_drop_list(const ComboBox& cb) { return (cb.style & 3) == CBS_DROPDOWNLIST; }
bool is_simple(const ComboBox& cb) { return (cb.style & 3) == CBS_SIMPLE; }
bool owner_drawn(const ComboBox& cb) { return cb.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }
bool variable_heights(const ComboBox& cb) { return cb.style & CBS_OWNERDRAWVARIABLE; }
// The items of an owner-drawn box without CBS_HASSTRINGS are only their data.
bool has_strings(const ComboBox& cb) { return !owner_drawn(cb) || (cb.style & CBS_HASSTRINGS); }

int selection(const ComboBox& cb) { return static_cast<int>(SendMessageA(cb.list, LB_GETCURSEL, 0, 0)); }

std::string item_text(const ComboBox& cb, int index) {
    if (!has_strings(cb)) return {};
    LRESULT length = SendMessageA(cb.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(cb.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void notify(const ComboBox& cb, WORD code) { notify_parent(cb.hwnd, code); }

// --- Geometry ---------------------------------------------------------------------------------

RECT client_rect(const ComboBox& cb) {
    RECT r;
    GetClientRect(cb.hwnd, &r);
    return r;
}

RECT button_rect(const ComboBox& cb) {
    RECT c = client_rect(cb);
    if (is_simple(cb)) return RECT{c.right, c.top, c.right, c.top};
    int edge = GetSystemMetrics(SM_CXEDGE);
    return RECT{std::max(c.left + edge, c.right - edge - GetSystemMetrics(SM_CXVSCROLL)), c.top + edge, c.right - edge,
                c.bottom - edge};
}

// The field with its sunken edge: the whole box, or the top of a simple one.
RECT field_frame(const ComboBox& cb) {
    RECT c = client_rect(cb);
    if (is_simple(cb)) c.bottom = std::min<LONG>(c.bottom, cb.field_height);
    return c;
}

// A simple box's list below the field draws itself: the field's changes leave it alone.
void redraw_field(const ComboBox& cb) {
    RECT f = field_frame(cb);
    InvalidateRect(cb.hwnd, &f, FALSE);
}

// The text area inside the sunken edge, left of the button.
RECT field_rect(const ComboBox& cb) {
    RECT c = field_frame(cb);
    int edge = GetSystemMetrics(SM_CXEDGE);
    return RECT{c.left + edge, c.top + edge, is_simple(cb) ? c.right - edge : button_rect(cb).left, c.bottom - edge};
}

// A simple box's list fills the box below the field.
void place_simple_list(const ComboBox& cb) {
    if (!is_simple(cb) || !cb.list) return;
    RECT c = client_rect(cb);
    MoveWindow(cb.list, 0, cb.field_height, c.right, std::max<LONG>(0, c.bottom - cb.field_height), TRUE);
}

void place_edit(const ComboBox& cb) {
    if (!cb.edit) return;
    RECT f = field_rect(cb);
    MoveWindow(cb.edit, f.left + 1, f.top + 1, std::max<LONG>(0, f.right - f.left - 2), std::max<LONG>(0, f.bottom - f.top - 2), TRUE);
}


// A list item's height; an empty list of varying heights has the field's.
int list_item_height(const ComboBox& cb, int index) {
    LRESULT height = SendMessageA(cb.list, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0);
    return height == LB_ERR ? cb.field_height - kFieldEdges : std::max(1, static_cast<int>(height));
}

// What the list's items need, the room of one at least.
int items_height(const ComboBox& cb) {
    int items = static_cast<int>(SendMessageA(cb.list, LB_GETCOUNT, 0, 0));
    if (!variable_heights(cb) || items < 1) return std::max(1, items) * list_item_height(cb, 0);
    int total = 0;
    for (int i = 0; i < items; ++i) total += list_item_height(cb, i);
    return total;
}

// The dropped list: below the field, as wide as the combo box, as high as the rest of the
// height the box was made with, cut to whole items (when they share one height), and no higher
// than its items need; above the field when it would leave the screen.
// The hidden list keeps the height of a full page, whatever its items, for the keys' paging.
enum class Fit { page, items };

RECT dropped_rect(const ComboBox& cb, Fit fit = Fit::items) {
    RECT w;
    GetWindowRect(cb.hwnd, &w);
    int border = 2 * GetSystemMetrics(SM_CYBORDER);
    int item = list_item_height(cb, 0);
    int height = std::max(item + border, cb.full_height - cb.field_height);
    if (!(cb.style & CBS_NOINTEGRALHEIGHT) && !variable_heights(cb))
        height = std::max(1, (height - border) / item) * item + border;
    if (fit == Fit::items) height = std::min(height, items_height(cb) + border);
    RECT r{w.left, w.bottom, w.left + std::max<LONG>(cb.min_dropped_width, w.right - w.left), w.bottom + height};
    if (r.bottom > GetSystemMetrics(SM_CYSCREEN) && w.top - height >= 0) OffsetRect(&r, 0, w.top - height - r.top);
    return r;
}

// The box as high as the field's item height and its edges. The hidden list keeps its dropped
// size, so that Page Up and Down in the closed box move by its page.
void set_field_item_height(ComboBox& cb, int item_height) {
    cb.field_height = item_height + kFieldEdges;
    if (is_simple(cb)) {
        place_edit(cb);
        place_simple_list(cb);
        return;
    }
    RECT w;
    GetWindowRect(cb.hwnd, &w);
    SetWindowPos(cb.hwnd, nullptr, 0, 0, w.right - w.left, cb.field_height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    place_edit(cb);
    RECT r = dropped_rect(cb, Fit::page);
    SetWindowPos(cb.list, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Windows sizes the field to the font: its text height and a pixel above and below.
int font_field_height(const ComboBox& cb) { return font_height(cb.hwnd, cb.font) + 2; }

// An owner-drawn box keeps the heights its parent gave, whatever the font.
void fit_field_to_font(ComboBox& cb) {
    if (!owner_drawn(cb)) set_field_item_height(cb, font_field_height(cb));
}

// The whole box as it is when dropped: the height it was made with, from the top of the field.
RECT dropped_control_rect(const ComboBox& cb) {
    RECT w;
    GetWindowRect(cb.hwnd, &w);
    return RECT{w.left, w.top, w.right, w.top + std::max(cb.full_height, cb.field_height)};
}

// --- The field's text -------------------------------------------------------------------------

void set_field_text(ComboBox& cb, const std::string& text) {
    if (cb.edit) {
        cb.setting_text = true;
        SetWindowTextA(cb.edit, text.c_str());
        cb.setting_text = false;
        if (cb.focused) SendMessageA(cb.edit, EM_SETSEL, 0, -1);
    }
    redraw_field(cb);
}

void show_selection_in_field(ComboBox& cb) {
    int sel = selection(cb);
    set_field_text(cb, sel == CB_ERR ? std::string() : item_text(cb, sel));
}

std::string field_text(const ComboBox& cb) {
    if (!cb.edit) {
        int sel = selection(cb);
        return sel == CB_ERR ? std::string() : item_text(cb, sel);
    }
    int length = GetWindowTextLengthA(cb.edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(cb.edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

// --- Dropping and closing ---------------------------------------------------------------------

void redraw_button(const ComboBox& cb) {
    RECT b = button_rect(cb);
    InvalidateRect(cb.hwnd, &b, FALSE);
}

void drop(ComboBox& cb) {
    if (cb.dropped || !cb.list || is_simple(cb)) return;
    notify(cb, CBN_DROPDOWN);  // the parent may fill the list now, or even destroy the box
    if (cb.destroyed || cb.dropped) return;
    cb.text_at_drop = field_text(cb);
    // A typed text picks the item it begins, as Windows does when the list opens; items that
    // are only data have no text to match.
    if (cb.edit && has_strings(cb) && selection(cb) == CB_ERR && !cb.text_at_drop.empty()) {
        LRESULT match = SendMessageA(cb.list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(cb.text_at_drop.c_str()));
        if (match != LB_ERR) SendMessageA(cb.list, LB_SETCURSEL, static_cast<WPARAM>(match), 0);
    }
    cb.selection_at_drop = cb.selection_told = selection(cb);
    RECT r = dropped_rect(cb);
    SetWindowPos(cb.list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (cb.selection_at_drop != CB_ERR) SendMessageA(cb.list, LB_SETCURSEL, static_cast<WPARAM>(cb.selection_at_drop), 0);
    cb.dropped = true;
    SetCapture(cb.list);
    redraw_field(cb);
}

// The list stays topmost while it is hidden, as in Windows, ready for the next drop.
void hide_list(ComboBox& cb) {
    cb.dropped = false;
    if (GetCapture() == cb.list) ReleaseCapture();
    SetWindowPos(cb.list, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    redraw_field(cb);
}

enum class Close { accept_key, accept_click, cancel };

void close_up(ComboBox& cb, Close how) {
    if (!cb.dropped) return;
    cb.dropped = false;
    if (how == Close::cancel) SendMessageA(cb.list, LB_SETCURSEL, static_cast<WPARAM>(cb.selection_at_drop), 0);
    notify(cb, how == Close::cancel ? CBN_SELENDCANCEL : CBN_SELENDOK);
    if (cb.destroyed) return;
    hide_list(cb);
    notify(cb, CBN_CLOSEUP);
    if (cb.destroyed) return;
    int now = selection(cb);
    bool parent_behind = how == Close::accept_click ? now != cb.selection_at_drop : now != cb.selection_told;
    if (parent_behind) notify(cb, CBN_SELCHANGE);
    if (cb.destroyed) return;
    if (how == Close::cancel)
        set_field_text(cb, cb.text_at_drop);
    else
        show_selection_in_field(cb);
}

// A click in a simple box's list chooses the item at once.
void simple_list_clicked(ComboBox& cb) {
    int now = selection(cb);
    if (now == cb.selection_told) return;
    cb.selection_told = now;
    notify(cb, CBN_SELCHANGE);
    if (!cb.destroyed) show_selection_in_field(cb);
}

// --- Keys -------------------------------------------------------------------------------------

void move_selection(ComboBox& cb, int target) {
    if (target == CB_ERR || target == selection(cb)) return;
    SendMessageA(cb.list, LB_SETCURSEL, static_cast<WPARAM>(target), 0);
    cb.selection_told = target;
    if (!cb.dropped) notify(cb, CBN_SELENDOK);
    if (cb.destroyed) return;
    notify(cb, CBN_SELCHANGE);
    if (!cb.destroyed) show_selection_in_field(cb);
}

bool is_toggle_key(UINT message, UINT vk) {
    if (message == WM_SYSKEYDOWN) return vk == VK_DOWN || vk == VK_UP;
    return message == WM_KEYDOWN && vk == VK_F4;
}

// Returns whether the combo box used the key.
bool key(ComboBox& cb, UINT message, UINT vk) {
    if (is_toggle_key(message, vk) && !is_simple(cb)) {
        if (cb.dropped)
            close_up(cb, Close::accept_key);
        else
            drop(cb);
        return true;
    }
    if (message != WM_KEYDOWN) return false;
    if (cb.dropped && vk == VK_RETURN) {
        close_up(cb, Close::accept_key);
        return true;
    }
    if (cb.dropped && vk == VK_ESCAPE) {
        close_up(cb, Close::cancel);
        return true;
    }
    bool navigation = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT;
    // In the edit field Home, End, Left and Right move the caret; a drop list uses them all.
    if (!cb.edit) navigation = navigation || vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT;
    if (!navigation) return false;
    move_selection(cb, list_key_target(cb.list, vk));
    return true;
}

// The wheel scrolls the dropped list, and in the closed box it steps through the items as the
// arrow keys do.
LRESULT wheel(ComboBox& cb, WPARAM wparam, LPARAM lparam) {
    if (cb.dropped) return SendMessageA(cb.list, WM_MOUSEWHEEL, wparam, lparam);
    int notches = static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA;
    if (notches) move_selection(cb, list_key_target(cb.list, notches > 0 ? VK_UP : VK_DOWN));
    return 0;
}

bool wants_key_while_dropped(const ComboBox& cb, LPARAM lparam) {
    auto* msg = reinterpret_cast<const MSG*>(lparam);
    return cb.dropped && msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
           (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

// --- Focus ------------------------------------------------------------------------------------

bool within_combo(const ComboBox& cb, HWND other) { return other && (other == cb.hwnd || other == cb.edit || other == cb.list); }

void focus_in(ComboBox& cb) {
    if (cb.focused) return;
    cb.focused = true;
    if (cb.edit) SendMessageA(cb.edit, EM_SETSEL, 0, -1);
    redraw_field(cb);
    notify(cb, CBN_SETFOCUS);
}

void focus_out(ComboBox& cb, HWND new_focus) {
    if (!cb.focused || within_combo(cb, new_focus)) return;
    close_up(cb, Close::cancel);
    if (cb.destroyed) return;
    cb.focused = false;
    if (cb.edit) SendMessageA(cb.edit, EM_SETSEL, 0, 0);
    redraw_field(cb);
    notify(cb, CBN_KILLFOCUS);
}

// --- The edit field, subclassed so that the combo box sees its keys and focus -----------------

// The edit field's messages run on the combo box's behalf too, so they hold its state.
LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Held<ComboBox> cb(GetParent(hwnd));
    if (!cb) return DefWindowProcA(hwnd, message, wparam, lparam);
    WNDPROC original = cb->edit_proc;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key(*cb, message, static_cast<UINT>(wparam))) return 0;
        break;
    case WM_CHAR:
        if (wparam == '\r' || wparam == 0x1B) return 0;  // Enter and Escape belong to the list
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(original, hwnd, message, wparam, lparam) | DLGC_WANTARROWS;
        return wants_key_while_dropped(*cb, lparam) ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_SETFOCUS: {
        LRESULT r = CallWindowProcA(original, hwnd, message, wparam, lparam);
        if (!cb->destroyed) focus_in(*cb);
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CallWindowProcA(original, hwnd, message, wparam, lparam);
        if (!cb->destroyed) focus_out(*cb, reinterpret_cast<HWND>(wparam));
        return r;
    }
    default: break;
    }
    return CallWindowProcA(original, hwnd, message, wparam, lparam);
}

LRESULT edit_notification(ComboBox& cb, WORD code) {
    if (cb.setting_text) return 0;
    if (code == EN_UPDATE) notify(cb, CBN_EDITUPDATE);
    if (code == EN_CHANGE) {
        // Typed text is no longer the chosen item.
        if (!cb.dropped) SendMessageA(cb.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        notify(cb, CBN_EDITCHANGE);
    }
    return 0;
}

// --- Painting ---------------------------------------------------------------------------------

void paint_drop_list_field(const ComboBox& cb, HDC dc) {
    RECT f = field_rect(cb);
    InflateRect(&f, -1, -1);
    bool highlighted = cb.focused && !cb.dropped;
    FillRect(dc, &f, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int sel = selection(cb);
    if (sel != CB_ERR) {
        std::string text = item_text(cb, sel);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT t = f;
        t.left += 2;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (highlighted) DrawFocusRect(dc, &f);
}

// The parent draws an owner-drawn drop list's field: the selected item, or nothing (-1).
void draw_field_item(const ComboBox& cb, HDC dc) {
    RECT f = field_rect(cb);
    InflateRect(&f, -1, -1);
    int sel = selection(cb);
    UINT state = ODS_COMBOBOXEDIT | (cb.focused && !cb.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                 (IsWindowEnabled(cb.hwnd) ? 0 : ODS_DISABLED);
    LPARAM data = sel == CB_ERR ? 0 : SendMessageA(cb.list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0);
    ask_to_draw_item(ItemOwner{cb.hwnd, ODT_COMBOBOX}, ItemDrawing{sel, ODA_DRAWENTIRE, state, dc, f, data});
}

void paint(ComboBox& cb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(cb.hwnd, &ps);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(cb.font));
    RECT c = field_frame(cb);
    bool enabled = IsWindowEnabled(cb.hwnd);
    RECT inside = c;
    DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &inside, !enabled ? GetSysColorBrush(COLOR_3DFACE)
                          : cb.edit ? parent_color_brush(cb.hwnd, dc, WM_CTLCOLOREDIT)
                                    : GetSysColorBrush(COLOR_WINDOW));
    if (is_drop_list(cb) && owner_drawn(cb))
        draw_field_item(cb, dc);
    else if (is_drop_list(cb))
        paint_drop_list_field(cb, dc);
    if (!is_simple(cb)) {
        RECT b = button_rect(cb);
        UINT state = DFCS_SCROLLCOMBOBOX | (cb.button_pressed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
        DrawFrameControl(dc, &b, DFC_SCROLL, state);
    }
    SelectObject(dc, old_font);
    EndPaint(cb.hwnd, &ps);
}

// --- Messages ---------------------------------------------------------------------------------

// The combo box answers a press, and its release, with TRUE, as Windows' does.
LRESULT button_down(ComboBox& cb, LPARAM lparam) {
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    RECT b = button_rect(cb);
    bool on_button = PtInRect(&b, p);
    HWND focus_target = cb.edit ? cb.edit : cb.hwnd;
    if (GetFocus() != focus_target) SetFocus(focus_target);
    if (cb.destroyed || !(on_button || is_drop_list(cb))) return TRUE;
    cb.button_pressed = on_button;
    if (on_button) redraw_button(cb);
    drop(cb);
    return TRUE;
}

LRESULT set_font(ComboBox& cb, HFONT font, bool repaint) {
    cb.font = font;
    if (cb.edit) SendMessageA(cb.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), repaint);
    SendMessageA(cb.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    fit_field_to_font(cb);
    if (repaint) InvalidateRect(cb.hwnd, nullptr, TRUE);
    return 0;
}

// A height given later (MoveWindow from the dialog's owner) is the dropped height, as in Windows;
// a simple box keeps the height it is given.
LRESULT position_changing(ComboBox& cb, WINDOWPOS* pos) {
    if (!(pos->flags & SWP_NOSIZE) && pos->cy != cb.field_height && !is_simple(cb)) {
        cb.full_height = pos->cy;
        pos->cy = cb.field_height;
    }
    return 0;
}

// The parent's height for the selection field, asked before the list measures its items.
int measure_field(const ComboBox& cb) {
    RECT f = field_rect(cb);
    return ask_item_height(ItemOwner{cb.hwnd, ODT_COMBOBOX}, -1, f.right - f.left, font_field_height(cb), 0);
}

// An owner-drawn box's list is owner-drawn alike, and keeps strings only with CBS_HASSTRINGS.
DWORD list_item_style(const ComboBox& cb) {
    static_assert(CBS_OWNERDRAWFIXED == LBS_OWNERDRAWFIXED && CBS_OWNERDRAWVARIABLE == LBS_OWNERDRAWVARIABLE);
    DWORD owner_styles = cb.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    return owner_styles | (has_strings(cb) ? LBS_HASSTRINGS : 0);
}

// The list and the edit field are windows of their own, made once the box is a window.
LRESULT create_parts(ComboBox& cb, const CREATESTRUCTA* cs) {
    int field_item_height = owner_drawn(cb) ? measure_field(cb) : font_field_height(cb);
    // The list is a child of the desktop, so that it may reach beyond the dialog, yet never
    // takes the activation from it. It scrolls only when the program gave the box WS_VSCROLL;
    // the box keeps the style but draws no scroll bar of its own.
    // It has its border at rest too, as in Windows. A simple box's list is its own child,
    // always shown, with a sunken edge.
    DWORD list_style = WS_CHILD | WS_CLIPSIBLINGS | LBS_COMBOBOX | LBS_NOTIFY | list_item_style(cb) | (cs->style & WS_VSCROLL);
    if (is_simple(cb))
        cb.list = CreateWindowExA(WS_EX_CLIENTEDGE, kComboListClass, "", list_style | WS_VISIBLE, 0, 0, 10, 10, cb.hwnd, nullptr,
                                  cs->hInstance, cb.hwnd);
    else
        cb.list = CreateWindowExA(WS_EX_TOOLWINDOW, kComboListClass, "", list_style | WS_BORDER, 0, 0, 10, 10,
                                  GetDesktopWindow(), nullptr, cs->hInstance, cb.hwnd);
    if (!cb.list) return -1;
    if (!is_drop_list(cb)) {
        DWORD edit_style = WS_CHILD | WS_VISIBLE | ((cb.style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        cb.edit = CreateWindowExA(0, "EDIT", "", edit_style, 0, 0, 10, 10, cb.hwnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), cs->hInstance, nullptr);
        if (cb.edit)
            cb.edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(cb.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc)));
    }
    set_field_item_height(cb, field_item_height);
    return 0;
}

LRESULT text_message(ComboBox& cb, UINT message, WPARAM wparam, LPARAM lparam) {
    if (cb.edit) return SendMessageA(cb.edit, message, wparam, lparam);
    std::string text = field_text(cb);
    switch (message) {
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text.size());
    case WM_GETTEXT:
        return static_cast<LRESULT>(kernel::copy_bounded(text, reinterpret_cast<LPSTR>(lparam), static_cast<size_t>(wparam)));
    default: {  // WM_SETTEXT chooses the item of that text
        if (!has_strings(cb)) return CB_ERR;
        LRESULT match = SendMessageA(cb.list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lparam);
        if (match == LB_ERR) return CB_ERR;
        SendMessageA(cb.list, LB_SETCURSEL, static_cast<WPARAM>(match), 0);
        redraw_field(cb);
        return TRUE;
    }
    }
}

// Index -1 is the selection field; any other, the list's items (each its own in a box of
// varying heights).
LRESULT set_item_height(ComboBox& cb, int index, LPARAM height) {
    if (height < 1 || height > 255) return CB_ERR;
    if (index != -1) return SendMessageA(cb.list, LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height);
    set_field_item_height(cb, static_cast<int>(height));
    InvalidateRect(cb.hwnd, nullptr, TRUE);
    return 0;
}

LRESULT item_height(const ComboBox& cb, int index) {
    return index == -1 ? cb.field_height - kFieldEdges : SendMessageA(cb.list, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0);
}

LRESULT dropped_width(const ComboBox& cb) {
    RECT r = dropped_rect(cb);
    return r.right - r.left;
}

LRESULT combo_box_info(const ComboBox& cb, COMBOBOXINFO* info) {
    if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
    if (cb.edit) {
        GetWindowRect(cb.edit, &info->rcItem);
        MapWindowPoints(nullptr, cb.hwnd, reinterpret_cast<POINT*>(&info->rcItem), 2);
    } else {
        info->rcItem = field_rect(cb);
    }
    info->rcButton = button_rect(cb);
    info->stateButton = cb.button_pressed ? STATE_SYSTEM_PRESSED : 0;
    info->hwndCombo = cb.hwnd;
    info->hwndItem = cb.edit ? cb.edit : cb.hwnd;
    info->hwndList = cb.list;
    return TRUE;
}

LRESULT set_selection(ComboBox& cb, WPARAM index) {
    LRESULT r = SendMessageA(cb.list, LB_SETCURSEL, index, 0);
    cb.selection_told = selection(cb);
    show_selection_in_field(cb);
    return r;
}

LRESULT combo_message(ComboBox& cb, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case CB_ADDSTRING: return SendMessageA(cb.list, LB_ADDSTRING, 0, lparam);
    case CB_INSERTSTRING: return SendMessageA(cb.list, LB_INSERTSTRING, wparam, lparam);
    case CB_DELETESTRING: return SendMessageA(cb.list, LB_DELETESTRING, wparam, lparam);
    case CB_GETCOUNT: return SendMessageA(cb.list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return SendMessageA(cb.list, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: return set_selection(cb, wparam);
    case CB_GETLBTEXT: return SendMessageA(cb.list, LB_GETTEXT, wparam, lparam);
    case CB_GETLBTEXTLEN: return SendMessageA(cb.list, LB_GETTEXTLEN, wparam, 0);
    case CB_GETITEMDATA: return SendMessageA(cb.list, LB_GETITEMDATA, wparam, 0);
    case CB_SETITEMDATA: return SendMessageA(cb.list, LB_SETITEMDATA, wparam, lparam);
    case CB_FINDSTRING: return SendMessageA(cb.list, LB_FINDSTRING, wparam, lparam);
    case CB_FINDSTRINGEXACT: return SendMessageA(cb.list, LB_FINDSTRINGEXACT, wparam, lparam);
    case CB_DIR: return SendMessageA(cb.list, LB_DIR, wparam, lparam);
    case CB_RESETCONTENT:
        SendMessageA(cb.list, LB_RESETCONTENT, 0, 0);
        set_field_text(cb, {});
        return 0;
    case CB_SHOWDROPDOWN:
        if (wparam)
            drop(cb);
        else
            close_up(cb, Close::cancel);
        return TRUE;
    case CB_GETDROPPEDSTATE: return cb.dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lparam) return CB_ERR;
        *reinterpret_cast<RECT*>(lparam) = dropped_control_rect(cb);
        return TRUE;
    case CB_SETITEMHEIGHT: return set_item_height(cb, static_cast<int>(wparam), lparam);
    case CB_GETITEMHEIGHT: return item_height(cb, static_cast<int>(wparam));
    case CB_SETDROPPEDWIDTH:  // -1 asks for the width in force
        if (static_cast<int>(wparam) == -1) return dropped_width(cb);
        if (static_cast<int>(wparam) < 0) return CB_ERR;
        cb.min_dropped_width = static_cast<int>(wparam);
        return dropped_width(cb);
    case CB_GETDROPPEDWIDTH: return dropped_width(cb);
    case CB_GETCOMBOBOXINFO: return combo_box_info(cb, reinterpret_cast<COMBOBOXINFO*>(lparam));
    case CB_LIMITTEXT: return cb.edit ? SendMessageA(cb.edit, EM_LIMITTEXT, wparam, 0) : CB_ERR;
    case CB_GETEDITSEL: return cb.edit ? SendMessageA(cb.edit, EM_GETSEL, wparam, lparam) : CB_ERR;
    case CB_SETEDITSEL:
        return cb.edit ? SendMessageA(cb.edit, EM_SETSEL, LOWORD(lparam), static_cast<SHORT>(HIWORD(lparam))) : CB_ERR;
    default: return CB_ERR;
    }
}

// The list keeps its own redraw switch; the box itself is a window like any other.
LRESULT set_redraw(ComboBox& cb, WPARAM on) {
    SendMessageA(cb.list, WM_SETREDRAW, on, 0);
    return DefWindowProcA(cb.hwnd, WM_SETREDRAW, on, 0);
}

LRESULT ComboBox::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= CB_GETEDITSEL && message <= CB_GETCOMBOBOXINFO) return combo_message(*this, message, wparam, lparam);
    switch (message) {
    case WM_CREATE: return create_parts(*this, reinterpret_cast<const CREATESTRUCTA*>(lparam));
    case WM_DESTROY:
        if (IsWindow(list)) DestroyWindow(list);
        list = nullptr;
        return 0;
    case WM_NCDESTROY: return 0;
    case WM_PAINT: paint(*this); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        place_edit(*this);
        place_simple_list(*this);
        return 0;
    case WM_WINDOWPOSCHANGING: return position_changing(*this, reinterpret_cast<WINDOWPOS*>(lparam));
    case WM_SETFONT: return set_font(*this, reinterpret_cast<HFONT>(wparam), lparam != 0);
    case WM_SETREDRAW: return set_redraw(*this, wparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return text_message(*this, message, wparam, lparam);
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lparam) == edit) return edit_notification(*this, HIWORD(wparam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return button_down(*this, lparam);
    case WM_LBUTTONUP: return TRUE;
    case WM_MOUSEWHEEL: return wheel(*this, wparam, lparam);
    case WM_KEYDOWN:
    case WM_CHAR:
        // The keyboard of a box with an edit field is the field's.
        if (edit) return SendMessageA(edit, message, wparam, lparam);
        if (message == WM_KEYDOWN && key(*this, message, static_cast<UINT>(wparam))) return 0;
        break;
    case WM_SYSKEYDOWN:
        if (key(*this, message, static_cast<UINT>(wparam))) return 0;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:  // the parent chooses the colours of all the box's parts
        if (HWND parent = GetParent(hwnd)) return SendMessageA(parent, message, wparam, lparam);
        return 0;
    case WM_NCCALCSIZE:
    case WM_NCPAINT: return 0;  // the box draws its own edge, and no scroll bars
    case WM_SETFOCUS:
        if (edit)
            SetFocus(edit);
        else
            focus_in(*this);
        return 0;
    case WM_KILLFOCUS:
        if (!edit) focus_out(*this, reinterpret_cast<HWND>(wparam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (wants_key_while_dropped(*this, lparam) ? DLGC_WANTMESSAGE : 0);
    case WM_ENABLE:
        if (edit) EnableWindow(edit, static_cast<BOOL>(wparam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

// The dropped list calls in on the combo box's behalf, holding its state.
void combo_list_closed(HWND combo, bool accepted) {
    Held<ComboBox> cb(combo);
    if (!cb) return;
    if (is_simple(*cb)) {
        if (accepted) simple_list_clicked(*cb);
        return;
    }
    close_up(*cb, accepted ? Close::accept_click : Close::cancel);
}

void combo_list_button_released(HWND combo) {
    Held<ComboBox> cb(combo);
    if (!cb || !cb->button_pressed) return;
    cb->button_pressed = false;
    redraw_button(*cb);
}

void combo_list_lost_capture(HWND combo) {
    if (Held<ComboBox> cb(combo); cb && cb->dropped) close_up(*cb, Close::cancel);
}

void register_combobox_class() {
    register_control_class("ComboBox", control_proc<ComboBox>, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

}  // namespace w32::controls

extern "C" BOOL WINAPI GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
    return static_cast<BOOL>(SendMessageA(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi)));
}
