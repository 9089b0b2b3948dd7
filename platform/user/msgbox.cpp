// MessageBoxA: a modal dialog of its own, built in memory, laid out as the classic message box
// (the icon at the left, the text beside it, a centred row of buttons under both).
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "kernel/trace.h"
#include "user/dialog.h"
#include "user/nonclient.h"

namespace w32::user {
namespace {

struct Button {
    int id;
    const char* text;
};

constexpr Button ok{IDOK, "OK"}, cancel{IDCANCEL, "Cancel"}, abort_{IDABORT, "&Abort"}, retry{IDRETRY, "&Retry"},
    ignore{IDIGNORE, "&Ignore"}, yes{IDYES, "&Yes"}, no{IDNO, "&No"};

// Button rows by MB_TYPEMASK value, MB_OK to MB_RETRYCANCEL.
const std::vector<std::vector<Button>>& button_rows() {
    static const std::vector<std::vector<Button>> rows = {
        {ok}, {ok, cancel}, {abort_, retry, ignore}, {yes, no, cancel}, {yes, no}, {retry, cancel}};
    return rows;
}

// Layout in dialog units of the message font.
constexpr int margin = 7;
constexpr int icon_gap = 8;
constexpr int text_to_buttons = 7;
constexpr int button_width = 50;
constexpr int button_height = 14;
constexpr int button_gap = 4;
constexpr int icon_size = 32;
constexpr int text_id = 0xFFFF;

struct Box {
    std::string text;
    std::span<const Button> buttons;
    int default_index = 0;
    int escape_result = 0;  // what Escape and closing answer; 0 when they do nothing
    HICON icon = nullptr;
    POINT icon_at{0, 0};
    HWND centre_on = nullptr;
};

LPCSTR icon_name(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// A box with Cancel answers Escape with it; an OK-only box with OK; the others ignore Escape.
int escape_result(std::span<const Button> buttons) {
    for (const Button& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

res::DialogItem button_item(const Button& b, bool first, bool is_default) {
    res::DialogItem item;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (first ? WS_GROUP : 0) |
                 (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    item.id = b.id;
    item.class_name = "BUTTON";
    item.text = b.text;
    return item;
}

res::DialogTemplate box_template(const Box& box, const char* caption) {
    res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;
    t.ex_style = WS_EX_DLGMODALFRAME;
    t.title = caption;
    t.has_font = true;
    t.point_size = 8;
    t.weight = FW_NORMAL;
    t.charset = ANSI_CHARSET;
    t.face = "MS Sans Serif";
    for (size_t i = 0; i < box.buttons.size(); ++i)
        t.items.push_back(button_item(box.buttons[i], i == 0, static_cast<int>(i) == box.default_index));
    res::DialogItem text;
    text.style = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX;
    text.id = text_id;
    text.class_name = "STATIC";
    text.text = box.text;
    t.items.push_back(text);
    return t;
}

SIZE measure_text(HWND dialog, const std::string& text, UINT flags, int max_width) {
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    RECT r{0, 0, max_width, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Dialog units to pixels for this box.
struct Units {
    HWND dialog;
    int x(int du) const {
        RECT r{0, 0, du, 0};
        MapDialogRect(dialog, &r);
        return r.right;
    }
    int y(int du) const {
        RECT r{0, 0, 0, du};
        MapDialogRect(dialog, &r);
        return r.bottom;
    }
};

// The caption is drawn in bold with the close button beside it; the box is made wide enough
// for both, estimating bold as an eighth wider than the message font, with the caption's
// small gaps around them.
int caption_width(HWND dialog) {
    std::string caption(static_cast<size_t>(GetWindowTextLengthA(dialog)) + 1, '\0');
    caption.resize(static_cast<size_t>(GetWindowTextA(dialog, caption.data(), static_cast<int>(caption.size()))));
    SIZE s = measure_text(dialog, caption, DT_SINGLELINE, 0);
    return s.cx * 9 / 8 + GetSystemMetrics(SM_CXSIZE) + 8;
}

void place(HWND control, int x, int y, int width, int height) {
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT centred_on(HWND owner, int width, int height) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    int x = area.left + (area.right - area.left - width) / 2, y = area.top + (area.bottom - area.top - height) / 2;
    RECT r{x, y, x + width, y + height};
    keep_on_screen(r);
    return r;
}

struct Layout {
    POINT icon;
    RECT text;
    POINT first_button;
    SIZE button;
    int button_gap;
    SIZE client;
};

Layout plan_layout(HWND dialog, const Box& box) {
    Units u{dialog};
    int mx = u.x(margin), my = u.y(margin);
    int icon_width = box.icon ? icon_size + u.x(icon_gap) : 0;
    int max_text = GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - icon_width - 2 * mx;
    // An empty text still takes one line, the height of a dialog's base unit.
    SIZE text = box.text.empty() ? SIZE{0, u.y(8)}
                                 : measure_text(dialog, box.text, DT_WORDBREAK | DT_EXPANDTABS, max_text);
    int content_height = std::max<int>(box.icon ? icon_size : 0, text.cy);
    SIZE button{u.x(button_width), u.y(button_height)};
    int gap = u.x(button_gap), count = static_cast<int>(box.buttons.size());
    int row_width = count * button.cx + (count - 1) * gap;
    int text_left = mx + icon_width, text_top = my + (content_height - text.cy) / 2;
    int width = std::max({text_left + static_cast<int>(text.cx) + mx, row_width + 2 * mx, caption_width(dialog)});
    int buttons_top = my + content_height + u.y(text_to_buttons);
    return Layout{POINT{mx, my},
                  RECT{text_left, text_top, text_left + text.cx, text_top + text.cy},
                  POINT{(width - row_width) / 2, buttons_top},
                  button,
                  gap,
                  SIZE{width, buttons_top + button.cy + my}};
}

void lay_out(HWND dialog, Box& box) {
    Layout l = plan_layout(dialog, box);
    box.icon_at = l.icon;
    place(GetDlgItem(dialog, text_id), l.text.left, l.text.top, l.text.right - l.text.left, l.text.bottom - l.text.top);
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        int x = l.first_button.x + static_cast<int>(i) * (l.button.cx + l.button_gap);
        place(GetDlgItem(dialog, box.buttons[i].id), x, l.first_button.y, l.button.cx, l.button.cy);
    }
    RECT client{0, 0, l.client.cx, l.client.cy};
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    RECT r = centred_on(box.centre_on, client.right - client.left, client.bottom - client.top);
    SetWindowPos(dialog, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL on_init(HWND dialog, Box& box) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&box));
    lay_out(dialog, box);
    if (!box.escape_result) disable_close_box(dialog);
    int default_id = box.buttons[static_cast<size_t>(box.default_index)].id;
    SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(default_id), 0);
    set_dialog_focus(dialog, GetDlgItem(dialog, default_id));
    return FALSE;
}

BOOL on_paint(HWND dialog, const Box& box) {
    if (!box.icon) return FALSE;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    DrawIconEx(dc, box.icon_at.x, box.icon_at.y, box.icon, icon_size, icon_size, 0, nullptr, DI_NORMAL);
    EndPaint(dialog, &ps);
    return TRUE;
}

BOOL on_command(HWND dialog, const Box& box, WPARAM wparam) {
    if (HIWORD(wparam) != BN_CLICKED) return TRUE;
    int id = LOWORD(wparam);
    bool is_button = std::any_of(box.buttons.begin(), box.buttons.end(), [&](const Button& b) { return b.id == id; });
    // Escape and closing arrive as IDCANCEL, also in boxes without a Cancel button.
    if (id == IDCANCEL && !is_button) id = box.escape_result;
    if (id) EndDialog(dialog, id);
    return TRUE;
}

INT_PTR CALLBACK message_box_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) return on_init(dialog, *reinterpret_cast<Box*>(lparam));
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!box) return FALSE;
    switch (message) {
    case WM_PAINT: return on_paint(dialog, *box);
    case WM_COMMAND: return on_command(dialog, *box, wparam);
    default: return FALSE;
    }
}

// The button the user pressed, traced by its name.
struct Answer {
    int id;
};

std::string describe(Answer answer) {
    static constexpr const char* names[] = {"", "IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES", "IDNO"};
    const std::string number = std::to_string(answer.id);
    if (answer.id <= 0 || answer.id >= static_cast<int>(std::size(names))) return number;
    return number + " (" + names[answer.id] + ")";
}

int message_box(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    if (hWnd && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    UINT kind = uType & MB_TYPEMASK;
    if (kind >= button_rows().size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Box box;
    box.text = lpText ? lpText : "";
    box.buttons = button_rows()[kind];
    int default_index = static_cast<int>((uType & MB_DEFMASK) >> 8);
    box.default_index = default_index < static_cast<int>(box.buttons.size()) ? default_index : 0;
    box.escape_result = escape_result(box.buttons);
    if (LPCSTR name = icon_name(uType)) box.icon = LoadIconA(nullptr, name);
    HWND owner = hWnd ? GetAncestor(hWnd, GA_ROOT) : nullptr;
    box.centre_on = owner;

    w32::res::DialogTemplate tmpl = box_template(box, lpCaption ? lpCaption : "Error");
    HWND dialog = create_dialog(nullptr, tmpl, owner, message_box_proc, reinterpret_cast<LPARAM>(&box), false);
    if (!dialog) return 0;
    // A screen reader reads an alert whole, text and buttons, when it opens.
    NotifyWinEvent(EVENT_SYSTEM_ALERT, dialog, OBJID_CLIENT, CHILDID_SELF);
    MessageBeep(uType & MB_ICONMASK);
    return static_cast<int>(run_modal(dialog, owner, MSGF_MESSAGEBOX));
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    return w32::trace::call<false>(w32::trace::user, "MessageBoxA", [&] { return Answer{message_box(hWnd, lpText, lpCaption, uType)}; },
                            hWnd, lpText, lpCaption, w32::trace::Hex{uType})
        .id;
}
