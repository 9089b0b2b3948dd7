#include "user/sysmenu.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "gdi/stock.h"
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
    RECT rect{};  // in the menu window's client area
};

struct Menu {
    HWND owner = nullptr;
    HWND window = nullptr;
    std::vector<Item> items;
    int hot = -1;
    bool open = true;
    UINT chosen = 0;
    LPARAM chosen_at = 0;
};

Menu* current = nullptr;  // one menu is open at a time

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

HFONT menu_font(bool bold) {
    auto make = [](int weight) {
        return gdi::keep_for_process(CreateFontA(-11, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                                                 VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    };
    static HFONT normal = make(FW_NORMAL), heavy = make(FW_BOLD);
    return bold ? heavy : normal;
}

HFONT glyph_font() {
    static HFONT font = gdi::keep_for_process(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0,
                                                          DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett"));
    return font;
}

int text_width(HDC dc, const std::string& text, bool bold, UINT prefix) {
    HGDIOBJ old = SelectObject(dc, menu_font(bold));
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | prefix);
    SelectObject(dc, old);
    return r.right;
}

// Places the items one under the other and returns the menu's size.
SIZE lay_out(Menu& m) {
    HDC dc = GetDC(nullptr);
    int widest_text = 0, widest_accelerator = 0;
    for (const Item& item : m.items) {
        bool bold = item.command == default_command;
        widest_text = std::max(widest_text, text_width(dc, item.text, bold, 0));
        widest_accelerator = std::max(widest_accelerator, text_width(dc, item.accelerator, bold, DT_NOPREFIX));
    }
    ReleaseDC(nullptr, dc);
    int width = 2 * border + glyph_column + widest_text + right_margin;
    if (widest_accelerator) width += accelerator_gap + widest_accelerator;
    int y = border, item_height = GetSystemMetrics(SM_CYMENU) - 2;
    for (Item& item : m.items) {
        int h = item.command ? item_height : separator_height;
        item.rect = RECT{border, y, width - border, y + h};
        y += h;
    }
    return SIZE{width, y + border};
}

void draw_item_text(HDC dc, const Item& item, COLORREF color, int offset) {
    SetTextColor(dc, color);
    RECT r = item.rect;
    OffsetRect(&r, offset, offset);
    UINT line = DT_SINGLELINE | DT_VCENTER;
    HGDIOBJ old = SelectObject(dc, menu_font(item.command == default_command));
    RECT text{r.left + glyph_column, r.top, r.right - right_margin, r.bottom};
    DrawTextA(dc, item.text.c_str(), -1, &text, line | DT_LEFT);
    if (!item.accelerator.empty()) DrawTextA(dc, item.accelerator.c_str(), -1, &text, line | DT_RIGHT | DT_NOPREFIX);
    if (item.glyph) {
        SelectObject(dc, glyph_font());
        RECT glyph{r.left, r.top, r.left + glyph_column, r.bottom};
        DrawTextA(dc, &item.glyph, 1, &glyph, line | DT_CENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

void paint_item(HDC dc, const Menu& m, int index) {
    const Item& item = m.items[static_cast<size_t>(index)];
    RECT r = item.rect;
    if (!item.command) {
        RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    bool hot = index == m.hot;
    FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    if (item.enabled) {
        draw_item_text(dc, item, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT), 0);
    } else if (hot) {
        draw_item_text(dc, item, GetSysColor(COLOR_GRAYTEXT), 0);
    } else {
        // Greyed items are embossed: a white copy a pixel lower and to the right shows as a highlight.
        draw_item_text(dc, item, GetSysColor(COLOR_3DHILIGHT), 1);
        draw_item_text(dc, item, GetSysColor(COLOR_3DSHADOW), 0);
    }
}

void paint(const Menu& m, HDC dc) {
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

void set_hot(Menu& m, int index, bool by_mouse) {
    if (index == m.hot) return;
    m.hot = index;
    InvalidateRect(m.window, nullptr, TRUE);
    if (index < 0) return;
    const Item& item = m.items[static_cast<size_t>(index)];
    UINT flags = MF_SYSMENU | MF_HILITE | (item.enabled ? 0 : MF_GRAYED | MF_DISABLED) | (by_mouse ? MF_MOUSESELECT : 0);
    SendMessageA(m.owner, WM_MENUSELECT, MAKEWPARAM(item.command, flags), reinterpret_cast<LPARAM>(default_menu));
}

// The item under a point of the screen; separators are no items.
int item_at(const Menu& m, POINT screen) {
    ScreenToClient(m.window, &screen);
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const Item& item = m.items[static_cast<size_t>(i)];
        if (item.command && PtInRect(&item.rect, screen)) return i;
    }
    return -1;
}

bool inside_menu(const Menu& m, POINT screen) {
    RECT r;
    GetWindowRect(m.window, &r);
    return PtInRect(&r, screen) != FALSE;
}

void choose(Menu& m, int index, LPARAM at) {
    const Item& item = m.items[static_cast<size_t>(index)];
    if (!item.enabled) return;  // a greyed item does nothing, and the menu stays open
    m.chosen = item.command;
    m.chosen_at = at;
    m.open = false;
}

// Up and Down move the highlight round, over greyed items too, never onto a separator.
void step(Menu& m, int direction) {
    int n = static_cast<int>(m.items.size());
    int i = m.hot < 0 ? (direction > 0 ? -1 : n) : m.hot;
    do i = ((i + direction) % n + n) % n;
    while (!m.items[static_cast<size_t>(i)].command);
    set_hot(m, i, false);
}

char mnemonic_of(const std::string& text) {
    size_t amp = text.find('&');
    return amp + 1 < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[amp + 1]))) : 0;
}

void press_mnemonic(Menu& m, char typed) {
    char key = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const Item& item = m.items[static_cast<size_t>(i)];
        if (!item.command || mnemonic_of(item.text) != key) continue;
        set_hot(m, i, false);
        choose(m, i, 0);
        return;
    }
    MessageBeep(0);
}

void press_key(Menu& m, UINT vk) {
    switch (vk) {
    case VK_UP: step(m, -1); break;
    case VK_DOWN: step(m, 1); break;
    case VK_RETURN:
        if (m.hot >= 0) choose(m, m.hot, 0);
        break;
    case VK_ESCAPE:
    case VK_MENU: m.open = false; break;
    default: break;
    }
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
void run(Menu& m, MenuOpening how) {
    DWORD opened = GetTickCount();
    SetCapture(m.window);
    MSG msg;
    while (m.open && IsWindow(m.window) && GetMessageA(&msg, nullptr, 0, 0)) {
        UINT message = msg.message;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            bool repeated = (msg.lParam & (1 << 30)) != 0;
            if (msg.wParam != VK_MENU || !repeated) press_key(m, static_cast<UINT>(msg.wParam));
        } else if (message == WM_CHAR || message == WM_SYSCHAR) {
            press_mnemonic(m, static_cast<char>(msg.wParam));
        } else if (message == WM_KEYUP || message == WM_SYSKEYUP) {
            continue;
        } else if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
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

}  // namespace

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

    Menu m;
    m.owner = hwnd;
    m.items = items_for(*w);
    SIZE size = lay_out(m);
    POINT at = menu_position(*w, size);
    m.window = CreateWindowExA(WS_EX_TOOLWINDOW, menu_class, "", WS_POPUP, at.x, at.y, size.cx, size.cy, hwnd, nullptr,
                               nullptr, nullptr);
    if (!m.window) return;
    {
        // The menu is open for as long as its loop runs, however that loop is left.
        struct Open {
            explicit Open(Menu& m) { current = &m; }
            ~Open() { current = nullptr; }
        } open(m);
        SetWindowPos(m.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        if (how == MenuOpening::keyboard) step(m, 1);
        run(m, how);
    }

    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    DestroyWindow(m.window);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
    if (m.chosen) PostMessageA(hwnd, WM_SYSCOMMAND, m.chosen, m.chosen_at);
}

}  // namespace w32::user
