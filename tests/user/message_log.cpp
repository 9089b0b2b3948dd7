#include "message_log.h"

#include <cstdio>
#include <iterator>
#include <map>

#include "setup_resources.h"
#include "testing/test_program.h"

namespace message_log {
namespace {

struct Log {
    std::vector<std::string> lines;
    std::map<HWND, std::string> names;
    std::map<HMENU, std::string> menus;
    std::string next_name;
    Paint paint = Paint::recorded;
};

Log& log() {
    static Log l;
    return l;
}

const char* name_of_message(UINT msg) {
    switch (msg) {
    case WM_GETMINMAXINFO: return "WM_GETMINMAXINFO";
    case WM_NCCREATE: return "WM_NCCREATE";
    case WM_NCCALCSIZE: return "WM_NCCALCSIZE";
    case WM_CREATE: return "WM_CREATE";
    case WM_SIZE: return "WM_SIZE";
    case WM_MOVE: return "WM_MOVE";
    case WM_PARENTNOTIFY: return "WM_PARENTNOTIFY";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    case WM_ACTIVATEAPP: return "WM_ACTIVATEAPP";
    case WM_NCACTIVATE: return "WM_NCACTIVATE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_CHILDACTIVATE: return "WM_CHILDACTIVATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_PAINT: return "WM_PAINT";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_SYSCHAR: return "WM_SYSCHAR";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_VSCROLL: return "WM_VSCROLL";
    case WM_HSCROLL: return "WM_HSCROLL";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_ENTERMENULOOP: return "WM_ENTERMENULOOP";
    case WM_EXITMENULOOP: return "WM_EXITMENULOOP";
    case WM_INITMENU: return "WM_INITMENU";
    case WM_INITMENUPOPUP: return "WM_INITMENUPOPUP";
    case WM_MENUSELECT: return "WM_MENUSELECT";
    case WM_MEASUREITEM: return "WM_MEASUREITEM";
    case WM_DRAWITEM: return "WM_DRAWITEM";
    default: return nullptr;
    }
}

bool is_paint(UINT msg) { return msg == WM_NCPAINT || msg == WM_ERASEBKGND || msg == WM_PAINT; }

std::string flag_names(UINT flags) {
    static const std::pair<UINT, const char*> names[] = {
        {SWP_NOSIZE, "NOSIZE"},           {SWP_NOMOVE, "NOMOVE"},
        {SWP_NOZORDER, "NOZORDER"},       {SWP_NOACTIVATE, "NOACTIVATE"},
        {SWP_FRAMECHANGED, "FRAMECHANGED"}, {SWP_SHOWWINDOW, "SHOWWINDOW"},
        {SWP_HIDEWINDOW, "HIDEWINDOW"},   {SWP_NOCLIENTSIZE, "NOCLIENTSIZE"},
        {SWP_NOCLIENTMOVE, "NOCLIENTMOVE"}};
    std::string out;
    for (auto [flag, name] : names)
        if (flags & flag) out += std::string(" ") + name;
    return out;
}

const char* scroll_request_name(WORD code) {
    static const char* const names[] = {"SB_LINEUP",     "SB_LINEDOWN", "SB_PAGEUP",   "SB_PAGEDOWN", "SB_THUMBPOSITION",
                                        "SB_THUMBTRACK", "SB_TOP",      "SB_BOTTOM",   "SB_ENDSCROLL"};
    return code < std::size(names) ? names[code] : "SB_?";
}

const std::string* known_name(HWND hwnd) {
    auto it = log().names.find(hwnd);
    return it == log().names.end() ? nullptr : &it->second;
}

// The request, the thumb's position with the two codes that carry one, and the control that
// sends it (none for a window's own bars).
std::string scroll_details(WPARAM wp, LPARAM lp) {
    std::string text = std::string(" ") + scroll_request_name(LOWORD(wp));
    if (LOWORD(wp) == SB_THUMBTRACK || LOWORD(wp) == SB_THUMBPOSITION) text += " " + std::to_string(HIWORD(wp));
    if (lp) {
        const std::string* from = known_name(reinterpret_cast<HWND>(lp));
        text += " from " + (from ? *from : std::string("?"));
    }
    return text;
}

std::string menu_name(LPARAM handle) {
    auto it = log().menus.find(reinterpret_cast<HMENU>(handle));
    return it == log().menus.end() ? "?" : it->second;
}

std::string menu_flag_names(UINT flags) {
    static const std::pair<UINT, const char*> names[] = {{MF_POPUP, "POPUP"},       {MF_HILITE, "HILITE"},
                                                          {MF_GRAYED, "GRAYED"},    {MF_SYSMENU, "SYSMENU"},
                                                          {MF_MOUSESELECT, "MOUSE"}};
    std::string out;
    for (auto [flag, name] : names)
        if (flags & flag) out += std::string(" ") + name;
    return out;
}

// WM_MENUSELECT: the item (a position for a submenu's item, else a command), flags and menu.
std::string menu_selection(WPARAM wp, LPARAM lp) {
    if (HIWORD(wp) == 0xFFFF && !lp) return " closed";
    return " " + std::to_string(LOWORD(wp)) + menu_flag_names(HIWORD(wp)) + " " + menu_name(lp);
}

// WM_MEASUREITEM from a menu: the item's command and value.
std::string menu_measure(const MEASUREITEMSTRUCT& mis) {
    if (mis.CtlType != ODT_MENU) return " control";
    return " " + std::to_string(mis.itemID) + " data " + std::to_string(mis.itemData);
}

// WM_DRAWITEM from a menu: the item's command, the action, the state, the menu and the value.
std::string menu_draw(const DRAWITEMSTRUCT& dis) {
    if (dis.CtlType != ODT_MENU) return " control";
    static const std::pair<UINT, const char*> states[] = {
        {ODS_SELECTED, "SELECTED"}, {ODS_GRAYED, "GRAYED"}, {ODS_DISABLED, "DISABLED"}, {ODS_CHECKED, "CHECKED"}};
    std::string text = " " + std::to_string(dis.itemID) + (dis.itemAction == ODA_SELECT ? " SELECT" : " ENTIRE");
    for (auto [state, name] : states)
        if (dis.itemState & state) text += std::string(" ") + name;
    return text + " " + menu_name(reinterpret_cast<LPARAM>(dis.hwndItem)) + " data " + std::to_string(dis.itemData);
}

// What the line says besides the message's name: the parameters that tell its cases apart.
std::string details(UINT msg, WPARAM wp, LPARAM lp) {
    char text[64] = "";
    switch (msg) {
    case WM_NCCALCSIZE:
    case WM_SHOWWINDOW:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE: std::snprintf(text, sizeof text, " %d", wp ? 1 : 0); break;
    case WM_ACTIVATE: std::snprintf(text, sizeof text, " %u", static_cast<unsigned>(LOWORD(wp))); break;
    case WM_SIZE: std::snprintf(text, sizeof text, " %ux%u", LOWORD(lp), HIWORD(lp)); break;
    case WM_MOVE: std::snprintf(text, sizeof text, " %d,%d", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))); break;
    case WM_PARENTNOTIFY: return LOWORD(wp) == WM_CREATE ? " create" : LOWORD(wp) == WM_DESTROY ? " destroy" : " other";
    case WM_WINDOWPOSCHANGED: return flag_names(reinterpret_cast<const WINDOWPOS*>(lp)->flags);
    case WM_COMMAND: std::snprintf(text, sizeof text, " %u", static_cast<unsigned>(LOWORD(wp))); break;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP: return wp ? " popup" : "";
    case WM_INITMENU: return " " + menu_name(static_cast<LPARAM>(wp));
    case WM_INITMENUPOPUP:
        return " " + menu_name(static_cast<LPARAM>(wp)) + " " + std::to_string(LOWORD(lp)) + (HIWORD(lp) ? " system" : "");
    case WM_MENUSELECT: return menu_selection(wp, lp);
    case WM_MEASUREITEM: return menu_measure(*reinterpret_cast<const MEASUREITEMSTRUCT*>(lp));
    case WM_DRAWITEM: return menu_draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: std::snprintf(text, sizeof text, " %#04x", static_cast<unsigned>(wp)); break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (wp >= 0x20 && wp < 0x7F)
            std::snprintf(text, sizeof text, " '%c'", static_cast<char>(wp));
        else
            std::snprintf(text, sizeof text, " %#04x", static_cast<unsigned>(wp));
        break;
    case WM_VSCROLL:
    case WM_HSCROLL: return scroll_details(wp, lp);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        std::snprintf(text, sizeof text, " %d,%d%s%s", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)),
                      (wp & MK_LBUTTON) ? " MK_LBUTTON" : "", (wp & MK_SHIFT) ? " MK_SHIFT" : "");
        break;
    default: break;
    }
    return text;
}

const std::string* name_of_window(HWND hwnd) {
    Log& l = log();
    if (const std::string* known = known_name(hwnd)) return known;
    if (l.next_name.empty()) return nullptr;
    std::string& name = l.names[hwnd] = l.next_name;
    l.next_name.clear();
    return &name;
}

LRESULT CALLBACK logging_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const char* message = name_of_message(msg);
    if (message && !(is_paint(msg) && log().paint == Paint::left_out))
        if (const std::string* window = name_of_window(hwnd))
            log().lines.push_back(*window + " " + message + details(msg, wp, lp));
    if (msg == WM_NCDESTROY) log().names.erase(hwnd);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void begin() { log() = Log{}; }

void clear(Paint paint) {
    log().lines.clear();
    log().paint = paint;
}

const std::vector<std::string>& lines() { return log().lines; }

void mark(const std::string& line) { log().lines.push_back(line); }

std::string window_name(HWND hwnd) {
    if (!hwnd) return "none";
    const std::string* name = name_of_window(hwnd);
    return name ? *name : "?";
}

const char* message_name(UINT message) { return name_of_message(message); }

void name_next(const char* name) { log().next_name = name ? name : ""; }

void name(HWND hwnd, const char* name) { log().names[hwnd] = name; }

void name_menu(HMENU menu, const char* name) { log().menus[menu] = name; }

void start(w32::testing::Harness& harness) {
    begin();
    harness.start(
        [](HINSTANCE instance) {
            w32::testing::register_window_class(instance, "Logged", logging_proc, GetSysColorBrush(COLOR_3DFACE));
            return w32::testing::run_message_loop();
        },
        setup_resources());
}

HWND create(const char* name, DWORD ex_style, DWORD style, RECT place, HWND parent) {
    name_next(name);
    HWND hwnd = CreateWindowExA(ex_style, "Logged", name, style, place.left, place.top, place.right, place.bottom, parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    name_next(nullptr);
    return hwnd;
}

}  // namespace message_log
