#include "user/sysmenu.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "user/menu.h"
#include "user/menubar.h"
#include "user/nonclient.h"
#include "user/popup_menu.h"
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
// How long the pointer rests on an item before its submenu opens, as Windows' MenuShowDelay.
constexpr UINT menu_show_delay_ms = 400;
constexpr UINT_PTR submenu_timer = 0x5E41;
constexpr int submenu_overlap = 3;  // a submenu's border lies over its parent's

// What closed a popup opened from a menu bar, besides a choice or a cancel.
struct BarMove {
    int step = 0;           // Left or Right: the neighbouring bar item's popup
    int to = -1;            // the pointer went to another bar item
    bool to_bar = false;    // Escape: back to the bar, still highlighted
};

// One tracked menu: the popup it opened with and the chain of submenus open from it, the last
// of which takes the keys.
struct Tracking {
    HWND owner = nullptr;
    bool system = false;
    bool notify = true;  // WM_INITMENUPOPUP for each submenu
    std::vector<std::unique_ptr<PopupLevel>> levels;
    bool open = true;
    UINT chosen = 0;
    LPARAM chosen_at = 0;
    int bar_item = -1;  // the bar item the first popup hangs from, or -1
    BarMove bar_move;
    // The submenu item the pointer rests on, to open when the delay is over.
    size_t hover_level = 0;
    int hover_item = -1;
};

Tracking* current = nullptr;  // one menu is open at a time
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

std::vector<PopupItem> items_for(const Window& w) {
    bool fixed = !(w.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    std::vector<PopupItem> items;
    auto add = [&](const ItemSpec& entry) {
        PopupItem item;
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

const PopupLevel* level_of_window(HWND hwnd) {
    if (!current) return nullptr;
    for (const auto& level : current->levels)
        if (level->window == hwnd) return level.get();
    return nullptr;
}

LRESULT CALLBACK menu_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (const PopupLevel* level = level_of_window(hwnd)) paint_popup(dc, *level);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

PopupLevel& top(Tracking& t) { return *t.levels.back(); }

// Tells the owner which item is highlighted; a submenu's item is named by its position.
void report_selection(const Tracking& t, const PopupLevel& level, bool by_mouse) {
    const PopupItem& item = level.items[static_cast<size_t>(level.hot)];
    UINT flags = (t.system ? MF_SYSMENU : 0) | MF_HILITE | (item.enabled ? 0 : MF_GRAYED | MF_DISABLED) |
                 (by_mouse ? MF_MOUSESELECT : 0) | (item.submenu ? MF_POPUP : 0);
    UINT id = item.submenu ? static_cast<UINT>(level.hot) : item.command;
    SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.handle));
}

// Draws the items whose highlight changes from `before` to the level's hot one.
void show_hot_change(const PopupLevel& level, int before) {
    repaint_popup_item(level, before);
    repaint_popup_item(level, level.hot);
}

void set_hot(Tracking& t, PopupLevel& level, int index, bool by_mouse) {
    if (index == level.hot) return;
    int before = level.hot;
    level.hot = index;
    show_hot_change(level, before);
    if (index >= 0) report_selection(t, level, by_mouse);
}

// Closes the submenus deeper than level `keep`; the parent's item that opened them stays lit.
void close_below(Tracking& t, size_t keep, bool report) {
    if (t.levels.size() <= keep + 1) return;
    while (t.levels.size() > keep + 1) {
        DestroyWindow(t.levels.back()->window);
        t.levels.pop_back();
    }
    top(t).open_below = -1;
    if (report && top(t).hot >= 0) report_selection(t, top(t), false);
}

// Shows a popup level with its top-left corner at `at` (screen), kept on the screen, or to the
// left of `beside` when it would run off the right edge there.
bool show_level(Tracking& t, PopupLevel& level, POINT at, const RECT* beside) {
    SIZE size = lay_out_popup(level.items);
    int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    if (beside && at.x + size.cx > screen_w) at.x = beside->left + submenu_overlap - size.cx;
    at.x = std::clamp(static_cast<int>(at.x), 0, std::max(0, screen_w - static_cast<int>(size.cx)));
    at.y = std::clamp(static_cast<int>(at.y), 0, std::max(0, screen_h - static_cast<int>(size.cy)));
    level.window = CreateWindowExA(WS_EX_TOOLWINDOW, menu_class, "", WS_POPUP, at.x, at.y, size.cx, size.cy, t.owner,
                                   nullptr, nullptr, nullptr);
    if (!level.window) return false;
    SetWindowPos(level.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return true;
}

// Opens the submenu of item `index` of level `at` to the item's right; by the keyboard its first
// item is highlighted.
void open_submenu(Tracking& t, size_t at, int index, MenuOpening how) {
    t.hover_item = -1;
    close_below(t, at, false);
    PopupLevel& parent = *t.levels[at];
    HMENU sub = parent.items[static_cast<size_t>(index)].submenu;
    if (t.notify) SendMessageA(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, FALSE));
    if (!current || !IsWindow(t.owner) || !find_menu(sub)) return;
    auto level = std::make_unique<PopupLevel>();
    level->handle = sub;
    level->owner = t.owner;
    level->items = popup_items_of(sub, t.owner);
    RECT frame;
    GetWindowRect(t.levels[at]->window, &frame);
    const RECT& item = t.levels[at]->items[static_cast<size_t>(index)].rect;
    POINT corner{frame.right - submenu_overlap, frame.top + item.top - submenu_overlap};
    if (!show_level(t, *level, corner, &frame)) return;
    t.levels[at]->open_below = index;
    t.levels.push_back(std::move(level));
    if (how == MenuOpening::keyboard) set_hot(t, top(t), popup_step(top(t), 1), false);
}

// Whether the submenu of level `at`'s item `index` is the one open right below it.
bool is_open_below(const Tracking& t, size_t at, int index) {
    return t.levels.size() > at + 1 && t.levels[at]->open_below == index;
}

// Enter, a click or a mnemonic on an item: a command ends the menu, a submenu opens; a greyed
// item does nothing, and the menu stays open.
void choose(Tracking& t, size_t at, int index, LPARAM where, MenuOpening how) {
    const PopupItem& item = t.levels[at]->items[static_cast<size_t>(index)];
    if (!item.enabled) return;
    if (item.submenu) {
        if (!is_open_below(t, at, index) || how == MenuOpening::keyboard) open_submenu(t, at, index, how);
        return;
    }
    t.chosen = item.command;
    t.chosen_at = where;
    t.open = false;
}

void press_mnemonic(Tracking& t, char typed) {
    int i = popup_mnemonic(top(t), typed);
    if (i < 0) {
        MessageBeep(0);
        return;
    }
    set_hot(t, top(t), i, false);
    choose(t, t.levels.size() - 1, i, 0, MenuOpening::keyboard);
}

// Left and Right past the chain's ends go to the neighbouring bar item, if there is a bar.
void leave_sideways(Tracking& t, int direction) {
    if (t.bar_item < 0) return;
    t.bar_move.step = direction;
    t.open = false;
}

void press_key(Tracking& t, UINT vk) {
    PopupLevel& level = top(t);
    size_t depth = t.levels.size() - 1;
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
        if (int i = popup_step(level, vk == VK_UP ? -1 : 1); i >= 0) set_hot(t, level, i, false);
        break;
    case VK_RETURN:
        if (level.hot >= 0) choose(t, depth, level.hot, 0, MenuOpening::keyboard);
        break;
    case VK_RIGHT:
        if (level.opens_popup(level.hot) && level.items[static_cast<size_t>(level.hot)].enabled)
            open_submenu(t, depth, level.hot, MenuOpening::keyboard);
        else if (int i = popup_column_step(level, 1); i >= 0)
            set_hot(t, level, i, false);
        else
            leave_sideways(t, 1);
        break;
    case VK_LEFT:
        if (int i = popup_column_step(level, -1); i >= 0) set_hot(t, level, i, false);
        else if (depth > 0) close_below(t, depth - 1, true);
        else leave_sideways(t, -1);
        break;
    case VK_ESCAPE:
        if (depth > 0) return close_below(t, depth - 1, true);
        t.bar_move.to_bar = t.bar_item >= 0;
        t.open = false;
        break;
    case VK_MENU: t.open = false; break;
    default: break;
    }
}

// A bar item other than the one the first popup hangs from, under the pointer, or -1.
int other_bar_item_at(const Tracking& t, POINT screen) {
    if (t.bar_item < 0) return -1;
    Window* w = find_window_quiet(t.owner);
    int i = w ? menu_bar_item_at(*w, screen) : -1;
    return i != t.bar_item ? i : -1;
}

// The deepest open level under a point of the screen, or -1.
int level_at(const Tracking& t, POINT screen) {
    for (size_t i = t.levels.size(); i-- > 0;)
        if (inside_popup(*t.levels[i], screen)) return static_cast<int>(i);
    return -1;
}

bool wants_submenu(const PopupLevel& level, int index) {
    return level.opens_popup(index) && level.items[static_cast<size_t>(index)].enabled;
}

// The pointer inside level `at`: the items whose submenus lead there are lit again, and what was
// to open or close from them once the delay is over no longer does.
void keep_chain_lit(Tracking& t, size_t at) {
    for (size_t i = 0; i < at; ++i) {
        PopupLevel& level = *t.levels[i];
        if (level.open_below < 0 || level.hot == level.open_below) continue;
        int before = level.hot;
        level.hot = level.open_below;
        show_hot_change(level, before);
    }
    if (t.hover_level < at) t.hover_item = -1;
}

// The pointer on an item: it is highlighted; once the pointer has rested there for the delay,
// the submenu of another item closes and the item's own submenu opens.
void point_at(Tracking& t, size_t at, int index) {
    keep_chain_lit(t, at);
    set_hot(t, *t.levels[at], index, true);
    if (is_open_below(t, at, index)) {
        t.hover_item = -1;  // back on the item whose submenu is open: it stays
        return;
    }
    bool closes_one = t.levels.size() > at + 1;
    if (!(wants_submenu(*t.levels[at], index) || closes_one) || (t.hover_level == at && t.hover_item == index))
        return;
    t.hover_level = at;
    t.hover_item = index;
    SetTimer(t.levels[at]->window, submenu_timer, menu_show_delay_ms, nullptr);
}

void on_submenu_timer(Tracking& t, HWND window) {
    KillTimer(window, submenu_timer);
    if (t.hover_item < 0 || t.hover_level >= t.levels.size() || t.levels[t.hover_level]->window != window) return;
    size_t at = t.hover_level;
    int index = t.hover_item;
    t.hover_item = -1;
    if (t.levels[at]->hot != index) return;
    if (wants_submenu(*t.levels[at], index))
        open_submenu(t, at, index, MenuOpening::mouse);
    else
        close_below(t, at, false);
}

void on_mouse_move(Tracking& t, POINT pt) {
    if (int other = other_bar_item_at(t, pt); other >= 0) {
        t.bar_move.to = other;
        t.open = false;
        return;
    }
    int at = level_at(t, pt);
    if (at < 0) return set_hot(t, top(t), -1, true);
    int i = popup_item_at(*t.levels[static_cast<size_t>(at)], pt);
    if (i >= 0) point_at(t, static_cast<size_t>(at), i);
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

// A press inside the menu highlights the item under it and opens its submenu at once; a press
// outside closes the whole menu.
void on_button_down(Tracking& t, POINT pt, MenuOpening how, DWORD opened) {
    if (int at = level_at(t, pt); at >= 0) {
        int i = popup_item_at(*t.levels[static_cast<size_t>(at)], pt);
        if (i < 0) return;
        point_at(t, static_cast<size_t>(at), i);
        if (t.levels[static_cast<size_t>(at)]->opens_popup(i)) choose(t, static_cast<size_t>(at), i, 0, MenuOpening::mouse);
        return;
    }
    // A second click on the icon soon after the one that opened the menu is a double click.
    bool double_click = how == MenuOpening::mouse && on_system_icon(t.owner, pt) &&
                        GetTickCount() - opened <= GetDoubleClickTime();
    t.open = false;
    if (Window* w = find_window_quiet(t.owner); double_click && w && allowed(*w, default_command))
        t.chosen = default_command;
}

void on_button_up(Tracking& t, POINT pt) {
    int at = level_at(t, pt);
    if (at < 0) return;
    if (int i = popup_item_at(*t.levels[static_cast<size_t>(at)], pt); i >= 0)
        choose(t, static_cast<size_t>(at), i, MAKELPARAM(pt.x, pt.y), MenuOpening::mouse);
}

bool is_menu_timer(const Tracking& t, const MSG& msg) {
    return msg.message == WM_TIMER && msg.wParam == submenu_timer && level_of_window(msg.hwnd) && current == &t;
}

// The modal loop: keys and the mouse drive the menu, everything else flows on, so timers run.
void run(Tracking& t, MenuOpening how) {
    DWORD opened = GetTickCount();
    HWND capture = t.levels.front()->window;
    SetCapture(capture);
    MSG msg;
    while (t.open && IsWindow(capture) && GetMessageA(&msg, nullptr, 0, 0)) {
        if (CallMsgFilterA(&msg, MSGF_MENU)) continue;
        UINT message = msg.message;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            bool repeated = (msg.lParam & (1 << 30)) != 0;
            if (msg.wParam != VK_MENU || !repeated) press_key(t, static_cast<UINT>(msg.wParam));
        } else if (message == WM_CHAR || message == WM_SYSCHAR) {
            press_mnemonic(t, static_cast<char>(msg.wParam));
        } else if (message == WM_KEYUP || message == WM_SYSKEYUP) {
            continue;
        } else if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            on_mouse_move(t, msg.pt);
        } else if (is_button_down(message)) {
            on_button_down(t, msg.pt, how, opened);
        } else if (is_button_up(message)) {
            on_button_up(t, msg.pt);
        } else if (is_menu_timer(t, msg)) {
            on_submenu_timer(t, msg.hwnd);
        } else if (message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            t.open = false;
        } else {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    if (GetCapture() == capture) ReleaseCapture();
}

// Under the caption's icon, kept on the screen.
POINT menu_position(const Window& w, SIZE size) {
    RECT wr = window_rect_on_screen(w);
    RECT icon = system_icon_rect(w);
    POINT p{wr.left + icon.left, wr.top + icon.bottom + 1};
    int screen_h = GetSystemMetrics(SM_CYSCREEN);
    if (p.y + size.cy > screen_h) p.y = std::max(0, wr.top + static_cast<int>(icon.top) - static_cast<int>(size.cy));
    return p;
}

// Shows the first popup of `t`, of `items` from `handle`, with its top-left corner at `at`
// (screen), and runs the menu until it closes; what it closed with is left in `t`.
void run_popup(Tracking& t, HMENU handle, std::vector<PopupItem> items, POINT at, MenuOpening how) {
    auto first = std::make_unique<PopupLevel>();
    first->handle = handle;
    first->owner = t.owner;
    first->items = std::move(items);
    if (!show_level(t, *first, at, nullptr)) return;
    t.levels.push_back(std::move(first));
    {
        // The menu is open for as long as its loop runs, however that loop is left.
        struct Open {
            explicit Open(Tracking& t) { current = &t; }
            ~Open() { current = nullptr; }
        } open(t);
        if (how == MenuOpening::keyboard) set_hot(t, top(t), popup_step(top(t), 1), false);
        run(t, how);
    }
    while (!t.levels.empty()) {
        DestroyWindow(t.levels.back()->window);
        t.levels.pop_back();
    }
}

// The corner of a popup of `size` whose point the TPM_ alignment flags put at `at`.
POINT aligned(POINT at, SIZE size, UINT align) {
    if (align & TPM_RIGHTALIGN) at.x -= size.cx;
    else if (align & TPM_CENTERALIGN) at.x -= size.cx / 2;
    if (align & TPM_BOTTOMALIGN) at.y -= size.cy;
    else if (align & TPM_VCENTERALIGN) at.y -= size.cy / 2;
    return at;
}

// Highlights bar item `item` (none: -1), drawing again the items whose highlight changes.
void show_bar_hot(HWND hwnd, int item) {
    int before = menu_bar_hot_item(hwnd);
    bar_window = item >= 0 ? hwnd : nullptr;
    bar_hot = item;
    Window* w = find_window_quiet(hwnd);
    if (!w || before == item) return;
    repaint_menu_bar_item(*w, before, item);
    repaint_menu_bar_item(*w, item, item);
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
    HMENU bar_handle = w->menu;
    show_bar_hot(hwnd, item);
    // A submenu's item is named by its position, a command on the bar by the command.
    WPARAM selected = entry.popup() ? MAKEWPARAM(item, MF_HILITE | MF_POPUP) : MAKEWPARAM(entry.id, MF_HILITE);
    SendMessageA(hwnd, WM_MENUSELECT, selected, reinterpret_cast<LPARAM>(bar_handle));
    if (!entry.popup()) {  // a command on the bar itself
        if (entry.enabled()) chosen = static_cast<UINT>(entry.id);
        return -1;
    }
    HMENU sub = entry.submenu();
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(item, FALSE));
    if (!(w = find_window_quiet(hwnd)) || !find_menu(sub)) return -1;
    RECT place = menu_bar_items(*w)[static_cast<size_t>(item)];
    RECT wr = window_rect_on_screen(*w);
    Tracking t;
    t.owner = hwnd;
    t.bar_item = item;
    run_popup(t, sub, popup_items_of(sub, hwnd), POINT{wr.left + place.left, wr.top + place.bottom + 1}, how);
    chosen = t.chosen;
    int count = GetMenuItemCount(bar_handle);
    if (count <= 0) return -1;
    if (t.bar_move.step) return (item + t.bar_move.step + count) % count;
    if (t.bar_move.to >= 0) return t.bar_move.to;
    to_bar = t.bar_move.to_bar;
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
    // The bar is tracked for as long as this runs, however it is left.
    struct Tracked {
        ~Tracked() {
            bar_window = nullptr;
            bar_hot = -1;
        }
    } tracked;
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

UINT track_popup_menu(HMENU menu, POINT at, UINT align, HWND owner, bool notify) {
    if (!find_menu(menu) || !IsWindow(owner) || current) return 0;
    if (notify) {
        SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    }
    // Measured once the owner has heard WM_INITMENUPOPUP, as it may change the items then.
    std::vector<PopupItem> items = popup_items_of(menu, owner);
    at = aligned(at, lay_out_popup(items), align);
    Tracking t;
    t.owner = owner;
    t.notify = notify;
    run_popup(t, menu, std::move(items), at, MenuOpening::mouse);
    if (notify) {
        SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    return t.chosen;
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

    Tracking t;
    t.owner = hwnd;
    t.system = true;
    std::vector<PopupItem> items = items_for(*w);
    POINT at = menu_position(*w, lay_out_popup(items));
    run_popup(t, default_menu, std::move(items), at, how);
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
    if (t.chosen) PostMessageA(hwnd, WM_SYSCOMMAND, t.chosen, t.chosen_at);
}

}  // namespace w32::user
