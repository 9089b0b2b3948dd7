#include "user/sysmenu.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "gdi/stock.h"
#include "user/menu.h"
#include "user/menu_draw.h"
#include "user/menubar.h"
#include "user/nonclient.h"
#include "user/window.h"

namespace w32::user {
namespace {

constexpr char menu_class[] = "#32768";
// A window that never asked for a copy of its own shares the system's default menu and its handle.
const HMENU default_menu = reinterpret_cast<HMENU>(uintptr_t{0x5E40});

struct ItemSpec {
    UINT command;      // 0: a separator
    const char* text;  // "&Close\tAlt+F4": the mnemonic after &, the accelerator after the tab
    char glyph;        // Marlett's character of the caption button the item stands for, or 0
};

constexpr ItemSpec window_items[] = {
    {SC_RESTORE, "&Restore", '2'},   {SC_MOVE, "&Move", 0},           {SC_SIZE, "&Size", 0},
    {SC_MINIMIZE, "Mi&nimize", '0'}, {SC_MAXIMIZE, "Ma&ximize", '1'}, {0, nullptr, 0},
    {SC_CLOSE, "&Close\tAlt+F4", 'r'},
};
// A window that can be neither sized, minimised nor maximised, as a dialog, has the short menu.
constexpr ItemSpec fixed_window_items[] = {{SC_MOVE, "&Move", 0}, {0, nullptr, 0}, {SC_CLOSE, "&Close\tAlt+F4", 'r'}};

constexpr UINT default_command = SC_CLOSE;  // drawn bold; a double click on the icon chooses it
constexpr int border = 3;
constexpr int separator_height = 9;
constexpr int glyph_column = 18;    // room for check marks and glyphs left of the text
constexpr int right_margin = 16;    // where a submenu's arrow would go
constexpr int accelerator_gap = 12;

struct Item {
    UINT command = 0;
    std::string text;
    std::string accelerator;
    char glyph = 0;
    bool enabled = false;
    bool separator = false;
    bool checked = false;
    bool opens_popup = false;  // drawn with an arrow; opens nothing here
    bool bold = false;         // the default item
    RECT rect{};  // in the menu window's client area
};

// What closed a popup opened from a menu bar, besides a choice or a cancel.
struct BarMove {
    int step = 0;           // Left or Right: the neighbouring bar item's popup
    int to = -1;            // the pointer went to another bar item
    bool to_bar = false;    // Escape: back to the bar, still highlighted
};

struct Popup {
    HWND owner = nullptr;
    HWND window = nullptr;
    HMENU handle = nullptr;  // named by WM_MENUSELECT
    bool system = false;
    std::vector<Item> items;
    int hot = -1;
    bool open = true;
    UINT chosen = 0;
    LPARAM chosen_at = 0;
    int bar_item = -1;  // the bar item this popup hangs from, or -1
    BarMove bar_move;
};

Popup* current = nullptr;  // one menu is open at a time
// The window whose menu bar is being tracked and its highlighted item.
HWND bar_window = nullptr;
int bar_hot = -1;

bool allowed(const Window& w, UINT command) {
    switch (command) {
    case SC_MOVE: return true;
    case SC_SIZE: return (w.style & WS_THICKFRAME) != 0;
    case SC_MINIMIZE: return (w.style & WS_MINIMIZEBOX) != 0;
    case SC_MAXIMIZE: return (w.style & WS_MAXIMIZEBOX) != 0;
    case SC_CLOSE: return !w.close_disabled && !(w.cls && (w.cls->style & CS_NOCLOSE));
    default: return false;  // Restore: windows here are never minimised or maximised in place
    }
}

std::vector<Item> items_for(const Window& w) {
    bool fixed = !(w.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    std::vector<Item> items;
    auto add = [&](const ItemSpec& entry) {
        Item item;
        item.command = entry.command;
        item.separator = !entry.command;
        item.bold = entry.command == default_command;
        item.glyph = entry.glyph;
        item.enabled = entry.command && allowed(w, entry.command);
        std::string text = entry.text ? entry.text : "";
        size_t tab = text.find('\t');
        item.text = text.substr(0, tab);
        if (tab != std::string::npos) item.accelerator = text.substr(tab + 1);
        items.push_back(item);
    };
    if (fixed)
        std::for_each(std::begin(fixed_window_items), std::end(fixed_window_items), add);
    else
        std::for_each(std::begin(window_items), std::end(window_items), add);
    return items;
}

std::vector<Item> items_of(HMENU handle) {
    std::vector<Item> items;
    const w32::user::Menu* menu = find_menu(handle);
    if (!menu) return items;
    for (const MenuItem& entry : menu->items) {
        Item item;
        item.command = entry.popup() ? 0 : static_cast<UINT>(entry.id);
        item.separator = entry.separator();
        item.enabled = entry.enabled();
        item.checked = (entry.flags & MF_CHECKED) != 0;
        item.opens_popup = entry.popup();
        size_t tab = entry.text.find('\t');
        item.text = entry.text.substr(0, tab);
        if (tab != std::string::npos) item.accelerator = entry.text.substr(tab + 1);
        items.push_back(item);
    }
    return items;
}

HFONT glyph_font() {
    static HFONT font = gdi::keep_for_process(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0,
                                                          DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett"));
    return font;
}

// Places the items one under the other and returns the menu's size.
SIZE lay_out(Popup& m) {
    HDC dc = GetDC(nullptr);
    int widest_text = 0, widest_accelerator = 0;
    for (const Item& item : m.items) {
        bool bold = item.bold;
        widest_text = std::max(widest_text, menu_text_width(dc, item.text, bold, 0));
        widest_accelerator = std::max(widest_accelerator, menu_text_width(dc, item.accelerator, bold, DT_NOPREFIX));
    }
    ReleaseDC(nullptr, dc);
    int width = 2 * border + glyph_column + widest_text + right_margin;
    if (widest_accelerator) width += accelerator_gap + widest_accelerator;
    int y = border, item_height = GetSystemMetrics(SM_CYMENU) - 2;
    for (Item& item : m.items) {
        int h = item.separator ? separator_height : item_height;
        item.rect = RECT{border, y, width - border, y + h};
        y += h;
    }
    return SIZE{width, y + border};
}

void draw_item_text(HDC dc, const Item& item, COLORREF color, int offset) {
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    RECT r = item.rect;
    OffsetRect(&r, offset, offset);
    UINT line = DT_SINGLELINE | DT_VCENTER;
    HGDIOBJ old = SelectObject(dc, menu_font(item.bold));
    RECT text{r.left + glyph_column, r.top, r.right - right_margin, r.bottom};
    DrawTextA(dc, item.text.c_str(), -1, &text, line | DT_LEFT);
    if (!item.accelerator.empty()) DrawTextA(dc, item.accelerator.c_str(), -1, &text, line | DT_RIGHT | DT_NOPREFIX);
    // Marlett's check mark and submenu arrow, or the caption button's glyph.
    char glyph = item.checked ? 'a' : item.glyph;
    if (glyph) {
        SelectObject(dc, glyph_font());
        RECT mark{r.left, r.top, r.left + glyph_column, r.bottom};
        DrawTextA(dc, &glyph, 1, &mark, line | DT_CENTER | DT_NOPREFIX);
    }
    if (item.opens_popup) {
        SelectObject(dc, glyph_font());
        const char arrow = '8';
        RECT place{r.right - right_margin, r.top, r.right, r.bottom};
        DrawTextA(dc, &arrow, 1, &place, line | DT_CENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

void paint_item(HDC dc, const Popup& m, int index) {
    const Item& item = m.items[static_cast<size_t>(index)];
    RECT r = item.rect;
    if (item.separator) {
        RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    bool hot = index == m.hot;
    FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    draw_menu_label(dc, label_state(item.enabled, hot),
                    [&](COLORREF color, int offset) { draw_item_text(dc, item, color, offset); });
}

void paint(const Popup& m, HDC dc) {
    RECT frame;
    GetClientRect(m.window, &frame);
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) paint_item(dc, m, i);
}

LRESULT CALLBACK menu_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (current && current->window == hwnd) paint(*current, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

void set_hot(Popup& m, int index, bool by_mouse) {
    if (index == m.hot) return;
    m.hot = index;
    InvalidateRect(m.window, nullptr, TRUE);
    if (index < 0) return;
    const Item& item = m.items[static_cast<size_t>(index)];
    UINT flags = (m.system ? MF_SYSMENU : 0) | MF_HILITE | (item.enabled ? 0 : MF_GRAYED | MF_DISABLED) |
                 (by_mouse ? MF_MOUSESELECT : 0) | (item.opens_popup ? MF_POPUP : 0);
    // A submenu's item is named by its position.
    UINT id = item.opens_popup ? static_cast<UINT>(index) : item.command;
    SendMessageA(m.owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(m.handle));
}

// The item under a point of the screen; separators are no items.
int item_at(const Popup& m, POINT screen) {
    ScreenToClient(m.window, &screen);
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const Item& item = m.items[static_cast<size_t>(i)];
        if (!item.separator && PtInRect(&item.rect, screen)) return i;
    }
    return -1;
}

bool inside_menu(const Popup& m, POINT screen) {
    RECT r;
    GetWindowRect(m.window, &r);
    return PtInRect(&r, screen) != FALSE;
}

void choose(Popup& m, int index, LPARAM at) {
    const Item& item = m.items[static_cast<size_t>(index)];
    // A greyed item does nothing, and the menu stays open; submenus do not open here.
    if (!item.enabled || item.opens_popup) return;
    m.chosen = item.command;
    m.chosen_at = at;
    m.open = false;
}

// Up and Down move the highlight round, over greyed items too, never onto a separator.
void step(Popup& m, int direction) {
    int n = static_cast<int>(m.items.size());
    if (std::all_of(m.items.begin(), m.items.end(), [](const Item& item) { return item.separator; })) return;
    int i = m.hot < 0 ? (direction > 0 ? -1 : n) : m.hot;
    do i = ((i + direction) % n + n) % n;
    while (m.items[static_cast<size_t>(i)].separator);
    set_hot(m, i, false);
}

void press_mnemonic(Popup& m, char typed) {
    char key = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const Item& item = m.items[static_cast<size_t>(i)];
        if (item.separator || mnemonic_of(item.text) != key) continue;
        set_hot(m, i, false);
        choose(m, i, 0);
        return;
    }
    MessageBeep(0);
}

void press_key(Popup& m, UINT vk) {
    switch (vk) {
    case VK_UP: step(m, -1); break;
    case VK_DOWN: step(m, 1); break;
    case VK_RETURN:
        if (m.hot >= 0) choose(m, m.hot, 0);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (m.bar_item >= 0) {
            m.bar_move.step = vk == VK_LEFT ? -1 : 1;
            m.open = false;
        }
        break;
    case VK_ESCAPE:
        m.bar_move.to_bar = m.bar_item >= 0;
        m.open = false;
        break;
    case VK_MENU: m.open = false; break;
    default: break;
    }
}

// A bar item other than the one the popup hangs from, under the pointer, or -1.
int other_bar_item_at(const Popup& m, POINT screen) {
    if (m.bar_item < 0) return -1;
    Window* w = find_window_quiet(m.owner);
    int i = w ? menu_bar_item_at(*w, screen) : -1;
    return i != m.bar_item ? i : -1;
}

bool on_system_icon(HWND owner, POINT screen) {
    return SendMessageA(owner, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTSYSMENU;
}

bool is_button_down(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
           message == WM_NCRBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDBLCLK;
}

bool is_button_up(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_NCLBUTTONUP || message == WM_NCRBUTTONUP;
}

// The modal loop: keys and the mouse drive the menu, everything else flows on, so timers run.
void run(Popup& m, MenuOpening how) {
    DWORD opened = GetTickCount();
    SetCapture(m.window);
    MSG msg;
    while (m.open && IsWindow(m.window) && GetMessageA(&msg, nullptr, 0, 0)) {
        if (CallMsgFilterA(&msg, MSGF_MENU)) continue;
        UINT message = msg.message;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            bool repeated = (msg.lParam & (1 << 30)) != 0;
            if (msg.wParam != VK_MENU || !repeated) press_key(m, static_cast<UINT>(msg.wParam));
        } else if (message == WM_CHAR || message == WM_SYSCHAR) {
            press_mnemonic(m, static_cast<char>(msg.wParam));
        } else if (message == WM_KEYUP || message == WM_SYSKEYUP) {
            continue;
        } else if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            if (int other = other_bar_item_at(m, msg.pt); other >= 0) {
                m.bar_move.to = other;
                m.open = false;
                continue;
            }
            int i = item_at(m, msg.pt);
            if (i >= 0 || !inside_menu(m, msg.pt)) set_hot(m, i, true);
        } else if (is_button_down(message)) {
            if (inside_menu(m, msg.pt)) {
                set_hot(m, item_at(m, msg.pt), true);
                continue;
            }
            // A second click on the icon soon after the one that opened the menu is a double click.
            bool double_click = how == MenuOpening::mouse && on_system_icon(m.owner, msg.pt) &&
                                GetTickCount() - opened <= GetDoubleClickTime();
            m.open = false;
            if (Window* w = find_window_quiet(m.owner); double_click && w && allowed(*w, default_command))
                m.chosen = default_command;
        } else if (is_button_up(message)) {
            if (int i = item_at(m, msg.pt); i >= 0) choose(m, i, MAKELPARAM(msg.pt.x, msg.pt.y));
        } else if (message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            m.open = false;
        } else {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    if (GetCapture() == m.window) ReleaseCapture();
}

// Under the caption's icon, kept on the screen.
POINT menu_position(const Window& w, SIZE size) {
    RECT wr = window_rect_on_screen(w);
    RECT icon = system_icon_rect(w);
    POINT p{wr.left + icon.left, wr.top + icon.bottom + 1};
    int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    if (p.y + size.cy > screen_h) p.y = std::max(0, wr.top + static_cast<int>(icon.top) - static_cast<int>(size.cy));
    p.x = std::clamp(static_cast<int>(p.x), 0, std::max(0, screen_w - static_cast<int>(size.cx)));
    return p;
}

// Kept on the screen: a popup that would run off its right or bottom edge moves back in.
POINT on_screen(POINT at, SIZE size) {
    int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    at.x = std::clamp(static_cast<int>(at.x), 0, std::max(0, screen_w - static_cast<int>(size.cx)));
    at.y = std::clamp(static_cast<int>(at.y), 0, std::max(0, screen_h - static_cast<int>(size.cy)));
    return at;
}

// Shows a popup of `m`'s items with its top-left corner at `at` (screen) and runs it until it
// closes; what it closed with is left in `m`.
void run_popup(Popup& m, POINT at, MenuOpening how) {
    SIZE size = lay_out(m);
    at = on_screen(at, size);
    m.window = CreateWindowExA(WS_EX_TOOLWINDOW, menu_class, "", WS_POPUP, at.x, at.y, size.cx, size.cy, m.owner,
                               nullptr, nullptr, nullptr);
    if (!m.window) return;
    {
        // The menu is open for as long as its loop runs, however that loop is left.
        struct Open {
            explicit Open(Popup& m) { current = &m; }
            ~Open() { current = nullptr; }
        } open(m);
        SetWindowPos(m.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        if (how == MenuOpening::keyboard) step(m, 1);
        run(m, how);
    }
    DestroyWindow(m.window);
}

void show_bar_hot(HWND hwnd, int item) {
    bar_window = item >= 0 ? hwnd : nullptr;
    bar_hot = item;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

// The bar highlighted with no popup open, as Alt or F10 leave it: the arrows move along it, Down
// or Enter or a mnemonic opens a popup. False when the user leaves the menu instead.
bool run_bar_keys(HWND hwnd, int& item) {
    Window* w = find_window_quiet(hwnd);
    int count = w ? static_cast<int>(menu_bar_items(*w).size()) : 0;
    MSG msg;
    while (count > 0 && IsWindow(hwnd) && GetMessageA(&msg, nullptr, 0, 0)) {
        if (CallMsgFilterA(&msg, MSGF_MENU)) continue;
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            switch (msg.wParam) {
            case VK_LEFT: show_bar_hot(hwnd, item = (item + count - 1) % count); break;
            case VK_RIGHT: show_bar_hot(hwnd, item = (item + 1) % count); break;
            case VK_DOWN:
            case VK_UP:
            case VK_RETURN: return true;
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10: return false;
            default: break;
            }
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            int found = w ? menu_bar_mnemonic(*w, static_cast<char>(msg.wParam)) : -1;
            if (found >= 0) {
                item = found;
                return true;
            }
            MessageBeep(0);
        } else if (is_button_down(msg.message)) {
            int at = (w = find_window_quiet(hwnd)) ? menu_bar_item_at(*w, msg.pt) : -1;
            if (at < 0) return false;
            item = at;
            return true;
        } else if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        w = find_window_quiet(hwnd);
    }
    return false;
}

// Opens bar item `item`'s popup under it and runs it; the next item to open, or -1 when the
// menu is done (chosen then holds the command, if any).
int run_bar_popup(HWND hwnd, int item, MenuOpening how, UINT& chosen, bool& to_bar) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return -1;
    const w32::user::Menu* bar = find_menu(w->menu);
    const MenuItem& entry = bar->items[static_cast<size_t>(item)];
    show_bar_hot(hwnd, item);
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(item, MF_HILITE | MF_POPUP), reinterpret_cast<LPARAM>(w->menu));
    if (!entry.popup()) {  // a command on the bar itself
        if (entry.enabled()) chosen = static_cast<UINT>(entry.id);
        return -1;
    }
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(entry.submenu()), MAKELPARAM(item, FALSE));
    if (!(w = find_window_quiet(hwnd))) return -1;
    RECT place = menu_bar_items(*w)[static_cast<size_t>(item)];
    RECT wr = window_rect_on_screen(*w);
    Popup m;
    m.owner = hwnd;
    m.handle = entry.submenu();
    m.items = items_of(m.handle);
    m.bar_item = item;
    run_popup(m, POINT{wr.left + place.left, wr.top + place.bottom + 1}, how);
    chosen = m.chosen;
    int count = static_cast<int>(bar->items.size());
    if (m.bar_move.step) return (item + m.bar_move.step + count) % count;
    if (m.bar_move.to >= 0) return m.bar_move.to;
    to_bar = m.bar_move.to_bar;
    return -1;
}

}  // namespace

int menu_bar_hot_item(HWND hwnd) { return hwnd == bar_window ? bar_hot : -1; }

void track_menu_bar(HWND hwnd, int item, MenuOpening how, bool open_popup) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !has_menu_bar(*w) || current || bar_window) return;
    HMENU bar = w->menu;
    int count = GetMenuItemCount(bar);
    if (item < 0 || item >= count) return;
    SendMessageA(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    UINT chosen = 0;
    show_bar_hot(hwnd, item);
    while (IsWindow(hwnd) && find_menu(bar)) {
        if (!open_popup && !run_bar_keys(hwnd, item)) break;
        bool to_bar = false;
        int next = run_bar_popup(hwnd, item, how, chosen, to_bar);
        if (next >= 0) {
            item = next;
            open_popup = true;
            continue;
        }
        if (!to_bar || chosen) break;
        // Escape from a popup leaves its bar item highlighted for the keys.
        open_popup = false;
        how = MenuOpening::keyboard;
        show_bar_hot(hwnd, item);
    }
    if (IsWindow(hwnd)) show_bar_hot(hwnd, -1);
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
    if (chosen) PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

SIZE popup_menu_size(HMENU menu) {
    Popup m;
    m.items = items_of(menu);
    return lay_out(m);
}

UINT track_popup_menu(HMENU menu, POINT at, HWND owner, bool notify) {
    if (!find_menu(menu) || !IsWindow(owner) || current) return 0;
    if (notify) {
        SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    }
    Popup m;
    m.owner = owner;
    m.handle = menu;
    m.items = items_of(menu);
    run_popup(m, at, MenuOpening::mouse);
    if (notify) {
        SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    return m.chosen;
}

void register_menu_class() {
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = menu_proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    wc.lpszClassName = menu_class;
    register_system_class(wc);
}

void track_system_menu(HWND hwnd, MenuOpening how) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !(w->style & WS_SYSMENU) || current) return;
    SendMessageA(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(default_menu), 0);
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(default_menu), MAKELPARAM(0, TRUE));
    w = find_window_quiet(hwnd);
    if (!w) return;

    Popup m;
    m.owner = hwnd;
    m.system = true;
    m.handle = default_menu;
    m.items = items_for(*w);
    run_popup(m, menu_position(*w, lay_out(m)), how);
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
    if (m.chosen) PostMessageA(hwnd, WM_SYSCOMMAND, m.chosen, m.chosen_at);
}

}  // namespace w32::user
