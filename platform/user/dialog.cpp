// Dialogs from templates: the dialog class, the font and base units, the window and its
// controls, the modal loop and EndDialog. The functions that address controls by id are
// dialog_items.cpp.
#include "user/dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kernel/trace.h"
#include "user/reset.h"
#include "user/window.h"

namespace w32::user {
namespace {

constexpr char dialog_class_name[] = "#32770";
// Windows' average character width is measured over the alphabet, not taken from the font.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct BaseUnits {
    int x = 0;
    int y = 0;
};

BaseUnits measure_base_units(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SIZE extent{};
    GetTextExtentPoint32A(dc, alphabet, static_cast<int>(sizeof alphabet - 1), &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return BaseUnits{(extent.cx / 26 + 1) / 2, static_cast<int>(tm.tmHeight)};
}

HFONT create_template_font(const res::DialogTemplate& tmpl) {
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return CreateFontA(-MulDiv(tmpl.point_size, dpi, 72), 0, 0, 0, tmpl.weight, tmpl.italic, FALSE, FALSE,
                       static_cast<DWORD>(tmpl.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, tmpl.face.c_str());
}

RECT to_pixels(int x, int y, int cx, int cy, const BaseUnits& units) {
    int left = MulDiv(x, units.x, 4), top = MulDiv(y, units.y, 8);
    return RECT{left, top, left + MulDiv(cx, units.x, 4), top + MulDiv(cy, units.y, 8)};
}

// The window rectangle: the template's size is the client area's; its position is relative to
// the owner's client area unless DS_ABSALIGN, and DS_CENTER centres it on the screen.
RECT dialog_window_rect(const res::DialogTemplate& tmpl, DWORD style, DWORD ex_style, HWND owner,
                        const BaseUnits& units) {
    RECT r = to_pixels(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy, units);
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
    if (owner && !(style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&r, origin.x, origin.y);
    }
    if (style & DS_CENTER) {
        int width = r.right - r.left, height = r.bottom - r.top;
        int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        r = RECT{x, y, x + width, y + height};
    }
    keep_on_screen(r);
    return r;
}

// Windows 95 gives every dialog of a program written for version 4.0 the 3D look (DS_3DLOOK),
// as Microsoft documents, and every program here is one.
DWORD dialog_style_of(const res::DialogTemplate& tmpl) { return (tmpl.style | DS_3DLOOK) & ~WS_VISIBLE; }

// In the 3D look the plain border of a dialog's control is drawn as a sunken client edge.
void three_d_border(DWORD& style, DWORD& ex_style) {
    if (!(style & WS_BORDER)) return;
    style &= ~WS_BORDER;
    ex_style |= WS_EX_CLIENTEDGE;
}

HWND create_control(HWND dialog, HINSTANCE instance, const res::DialogItem& item, const Dialog& d) {
    // As in Windows, a template's controls are children that do not tell the dialog of their
    // creation and destruction.
    DWORD style = item.style | WS_CHILD, ex_style = item.ex_style | WS_EX_NOPARENTNOTIFY;
    three_d_border(style, ex_style);
    RECT r = to_pixels(item.x, item.y, item.cx, item.cy, BaseUnits{d.base_x, d.base_y});
    void* creation_data = item.creation_data.empty() ? nullptr : const_cast<uint8_t*>(item.creation_data.data());
    HWND control = CreateWindowExA(ex_style, item.class_name.c_str(), item.text.c_str(), style, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, creation_data);
    if (!control) return nullptr;
    if (d.font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
    return control;
}

bool create_controls(HWND dialog, HINSTANCE instance, const res::DialogTemplate& tmpl) {
    for (const res::DialogItem& item : tmpl.items) {
        Dialog* d = find_dialog(dialog);
        if (!d) return false;
        HWND control = create_control(dialog, instance, item, *d);
        if (!control) {
            if (tmpl.style & DS_NOFAILCREATE) continue;
            return false;
        }
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            if (Dialog* again = find_dialog(dialog)) again->default_id = static_cast<WORD>(item.id);
        }
    }
    return find_dialog(dialog) != nullptr;
}

// An invisible child dialog (DS_CONTROL) is a part of another window and takes no focus.
bool takes_initial_focus(const res::DialogTemplate& tmpl) {
    return (tmpl.style & WS_VISIBLE) || !(tmpl.style & DS_CONTROL);
}

// WM_INITDIALOG; TRUE asks for the focus on the control it proposed (the checked radio button
// of its group), FALSE leaves the focus where the procedure put it.
bool initialise(HWND dialog, const res::DialogTemplate& tmpl, LPARAM param) {
    HWND first = initial_focus(dialog);
    LRESULT set_focus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog)) return false;
    if (set_focus && takes_initial_focus(tmpl) && first && IsChild(dialog, first))
        set_dialog_focus(dialog, checked_in_group(dialog, first));
    return IsWindow(dialog);
}

HWND create_dialog_window(HINSTANCE instance, const res::DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                          HFONT font) {
    BaseUnits units = measure_base_units(font);
    DWORD style = dialog_style_of(tmpl);
    DWORD ex_style = tmpl.ex_style | ((tmpl.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    RECT r = dialog_window_rect(tmpl, style, ex_style, owner, units);
    const char* class_name = tmpl.class_name.empty() ? dialog_class_name : tmpl.class_name.c_str();
    HWND dialog = CreateWindowExA(ex_style, class_name, tmpl.title.c_str(), style, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (!dialog) return nullptr;
    start_dialog_record(dialog);
    Dialog* record = find_dialog(dialog);
    if (!record) return nullptr;
    Dialog& d = *record;
    d.font = font;
    d.base_x = units.x;
    d.base_y = units.y;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    return dialog;
}

const res::DialogTemplate* load_template(HINSTANCE instance, LPCSTR name, res::DialogTemplate& storage) {
    std::optional<std::span<const uint8_t>> data = res::find(instance, RT_DIALOG, name);
    if (!data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::optional<res::DialogTemplate> parsed = res::parse_dialog(*data);
    if (!parsed) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    storage = std::move(*parsed);
    return &storage;
}

// `idle` is a timer message: timers fall due only when nothing else is queued.
enum class Pump { handled, idle, empty, quit };

// WM_QUIT ends the modal loop and is posted again for the loop outside.
Pump repost_quit(const MSG& msg) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return Pump::quit;
}

// The next message for any window of the thread, through the dialog's keyboard rules. Until
// `wait` is set it is only peeked for, so that the loop sees the queue first run empty.
Pump pump_one(HWND dialog, bool wait, int filter_code) {
    MSG msg;
    if (wait) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) return repost_quit(msg);
    } else {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return Pump::empty;
        if (msg.message == WM_QUIT) return repost_quit(msg);
    }
    if (!is_dialog_message(dialog, msg, filter_code)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (IsWindow(dialog)) note_focus(dialog);
    return msg.message == WM_TIMER ? Pump::idle : Pump::handled;
}

// The owner is enabled before the dialog is hidden, so that the activation returns to it.
void end_dialog(HWND dialog, Dialog& d, INT_PTR result) {
    d.result = result;
    d.ended = true;
    if (HWND owner = std::exchange(d.disabled_owner, nullptr); owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
}

}  // namespace

Dialog::~Dialog() {
    if (font) DeleteObject(font);
}

void keep_on_screen(RECT& r) {
    int width = r.right - r.left, height = r.bottom - r.top;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int x = std::max(0, std::min<int>(r.left, sw - width));
    int y = std::max(0, std::min<int>(r.top, sh - height));
    r = RECT{x, y, x + width, y + height};
}

Dialog* find_dialog(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    return w ? w->attached.dialog.get() : nullptr;
}

void start_dialog_record(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w || w->attached.dialog) return;
    BaseUnits units = measure_base_units(nullptr);
    w->attached.dialog = std::make_unique<Dialog>();
    w->attached.dialog->base_x = units.x;
    w->attached.dialog->base_y = units.y;
}

// A modal dialog destroyed without EndDialog still gives its owner back.
void forget_dialog(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !w->attached.dialog) return;
    std::unique_ptr<Dialog> d = std::move(w->attached.dialog);
    if (d->disabled_owner && IsWindow(d->disabled_owner)) EnableWindow(d->disabled_owner, TRUE);
}

void register_dialog_class() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = dialog_class_name;
    register_system_class(wc);
}

HWND create_dialog(HINSTANCE instance, const res::DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param,
                   bool show_visible) {
    HFONT font = (tmpl.style & DS_SETFONT) && tmpl.has_font ? create_template_font(tmpl) : nullptr;
    HWND dialog = create_dialog_window(instance, tmpl, owner, proc, font);
    if (!dialog) {
        if (font) DeleteObject(font);
        return nullptr;
    }
    if (font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!IsWindow(dialog)) return nullptr;
    if (!create_controls(dialog, instance, tmpl) || !initialise(dialog, tmpl, param)) {
        if (IsWindow(dialog)) DestroyWindow(dialog);
        return nullptr;
    }
    Dialog* d = find_dialog(dialog);
    if (show_visible && d && !d->ended && (tmpl.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

// The dialog is shown when the loop first finds the queue empty, after what was waiting
// already, or after a timer message, which tells of an empty queue too (a message the timer's
// handler posts then finds the dialog shown); a dialog ended before that is never seen.
INT_PTR run_modal(HWND dialog, HWND owner, int filter_code) {
    ReleaseCapture();
    HWND root = owner ? root_of(owner) : nullptr;
    if (Dialog* d = find_dialog(dialog); d && !d->ended && root && root != dialog && IsWindowEnabled(root)) {
        d->disabled_owner = root;
        EnableWindow(root, FALSE);
    }
    INT_PTR result = 0;
    bool shown = false;
    for (;;) {
        Dialog* d = find_dialog(dialog);
        if (!d) break;
        result = d->result;
        if (d->ended) break;
        Pump pumped = pump_one(dialog, shown, filter_code);
        if (pumped == Pump::quit) {
            if (Dialog* quitting = find_dialog(dialog)) end_dialog(dialog, *quitting, quitting->result);
            break;
        }
        if (!shown && (pumped == Pump::empty || pumped == Pump::idle)) {
            if (Dialog* still = find_dialog(dialog); still && !still->ended) ShowWindow(dialog, SW_SHOWNORMAL);
            shown = true;
        }
    }
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

namespace {

// A template's name, or its number as "#101", as resource scripts write it.
struct TemplateName {
    LPCSTR name;
};

std::string describe(TemplateName t) {
    if (IS_INTRESOURCE(t.name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(t.name));
    return trace::describe(t.name);
}

INT_PTR dialog_box(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                   LPARAM dwInitParam) {
    if (!owner_is_valid(hWndParent)) return 0;
    w32::res::DialogTemplate storage;
    return modal_dialog(hInstance, load_template(hInstance, lpTemplateName, storage), hWndParent, lpDialogFunc,
                        dwInitParam);
}

}  // namespace

bool owner_is_valid(HWND owner) {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

INT_PTR modal_dialog(HINSTANCE instance, const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param) {
    if (!tmpl) return -1;
    HWND dialog = create_dialog(instance, *tmpl, owner, proc, param, false);
    if (!dialog) return -1;
    return run_modal(dialog, owner);
}

HWND modeless_dialog(HINSTANCE instance, const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param) {
    return tmpl ? create_dialog(instance, *tmpl, owner, proc, param, true) : nullptr;
}
}  // namespace w32::user

using namespace w32::user;

extern "C" {

// Traced when the dialog has ended, with the result it ended with.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
    return w32::trace::call<false>(w32::trace::user, "DialogBoxParamA",
                            [&] { return dialog_box(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam); },
                            hInstance, TemplateName{lpTemplateName}, hWndParent, lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
    if (!owner_is_valid(hWndParent)) return nullptr;
    w32::res::DialogTemplate storage;
    return modeless_dialog(hInstance, load_template(hInstance, lpTemplateName, storage), hWndParent, lpDialogFunc,
                           dwInitParam);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    Dialog* d = find_dialog(hDlg);
    if (!d) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    end_dialog(hDlg, *d, nResult);
    return TRUE;
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
    Dialog* d = find_dialog(hDlg);
    if (!d || !lpRect) return FALSE;
    lpRect->left = MulDiv(lpRect->left, d->base_x, 4);
    lpRect->right = MulDiv(lpRect->right, d->base_x, 4);
    lpRect->top = MulDiv(lpRect->top, d->base_y, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, d->base_y, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) {
    BaseUnits units = measure_base_units(nullptr);
    return MAKELONG(units.x, units.y);
}

}  // extern "C"
