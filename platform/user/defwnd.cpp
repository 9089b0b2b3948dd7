// Default processing of window messages.
#include <algorithm>
#include <cstring>
#include <utility>

#include "display/host.h"
#include "kernel/bounded_copy.h"
#include "user/hooks.h"
#include "user/host_title.h"
#include "user/internal.h"
#include "user/menubar.h"
#include "user/minmax.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/scrollbar.h"
#include "user/sysmenu.h"
#include "user/window.h"

namespace w32::user {
namespace {

bool alt_alone = false;  // Alt is down and no other key has come since

HBRUSH class_brush(const Window& w) {
    HBRUSH b = w.cls->background;
    auto value = reinterpret_cast<uintptr_t>(b);
    if (value > 0 && value <= COLOR_INFOBK + 1) return GetSysColorBrush(static_cast<int>(value - 1));
    return b;
}

LRESULT erase_background(Window& w, HDC dc) {
    HBRUSH brush = class_brush(w);
    if (!brush) return 0;
    RECT r;
    GetClientRect(w.handle, &r);
    FillRect(dc, &r, brush);
    return 1;
}

LRESULT set_text(Window& w, LPCSTR text) {
    w.text = text ? text : "";
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, w.handle, OBJID_WINDOW, CHILDID_SELF);
    if (has_caption(w)) RedrawWindow(w.handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    if (!w.parent) update_host_title();
    return TRUE;
}

LRESULT get_text(const Window& w, WPARAM size, LPSTR buffer) {
    return static_cast<LRESULT>(kernel::copy_bounded(w.text, buffer, static_cast<size_t>(size)));
}

POINT message_point() {
    DWORD pos = GetMessagePos();
    return POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

// Runs a mouse loop until the left button goes up, calling `moved` for every pointer move.
// Other messages keep flowing, so timers go on. Returns false when Escape cancelled it.
template <typename F>
bool track_mouse(HWND hwnd, F&& moved) {
    SetCapture(hwnd);
    MSG msg;
    bool completed = true;
    while (GetCapture() == hwnd && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_LBUTTONUP && msg.hwnd == hwnd) break;
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
            moved(msg.pt);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            completed = false;
            break;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return completed;
}

// A press on a caption button: it looks pushed while the pointer is over it, and the command
// happens only when the button is released over it.
void track_caption_button(HWND hwnd, LRESULT which, UINT command) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    RECT wr = window_rect_on_screen(*w);
    RECT b = caption_button_rect(*w, which);
    OffsetRect(&b, wr.left, wr.top);
    auto draw = [&](bool pushed) {
        HDC dc = GetWindowDC(hwnd);
        RECT r = caption_button_rect(*w, which);
        if (pushed) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        ReleaseDC(hwnd, dc);
        if (!pushed) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    };
    bool inside = true;
    draw(true);
    bool completed = track_mouse(hwnd, [&](POINT pt) {
        bool now = PtInRect(&b, pt);
        if (now != inside) draw(inside = now);
    });
    if (!find_window_quiet(hwnd)) return;
    draw(false);
    POINT up = message_point();
    if (completed && PtInRect(&b, up)) SendMessageA(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(up.x, up.y));
}

// The place the user has moved the window to, which a CBT hook may refuse.
bool move_refused(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    return w && cbt_refuses_move(hwnd, window_rect_on_screen(*w));
}

// Dragging the caption moves the whole window with the pointer; Escape puts it back.
void track_move(HWND hwnd, POINT start) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    RECT origin = w->rect;
    auto move_to = [&](int x, int y) {
        SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    bool completed = track_mouse(hwnd, [&](POINT pt) {
        move_to(origin.left + pt.x - start.x, origin.top + pt.y - start.y);
    });
    if (find_window_quiet(hwnd) && (!completed || move_refused(hwnd))) move_to(origin.left, origin.top);
}

// Move chosen from the system menu: the arrow keys move the window, Enter or a click keeps it
// there, Escape puts it back.
void keyboard_move(HWND hwnd) {
    constexpr int step = 8;
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    POINT origin{w->rect.left, w->rect.top}, at = origin;
    SetCapture(hwnd);
    MSG msg;
    bool moving = true;
    while (moving && GetCapture() == hwnd && GetMessageA(&msg, nullptr, 0, 0)) {
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_LEFT: at.x -= step; break;
            case VK_RIGHT: at.x += step; break;
            case VK_UP: at.y -= step; break;
            case VK_DOWN: at.y += step; break;
            case VK_ESCAPE: at = origin; [[fallthrough]];
            case VK_RETURN: moving = false; break;
            default: break;
            }
            SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR: break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: moving = false; break;
        case WM_QUIT:
            PostQuitMessage(static_cast<int>(msg.wParam));
            moving = false;
            break;
        default:
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    if (move_refused(hwnd))
        SetWindowPos(hwnd, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT nc_button_down(HWND hwnd, WPARAM hit, LPARAM lparam) {
    POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    switch (hit) {
    case HTCLOSE:
        if (Window* w = find_window_quiet(hwnd); w && !w->close_disabled) track_caption_button(hwnd, HTCLOSE, SC_CLOSE);
        break;
    case HTMINBUTTON: track_caption_button(hwnd, HTMINBUTTON, SC_MINIMIZE); break;
    case HTCAPTION: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lparam); break;
    case HTSYSMENU: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lparam); break;
    case HTMENU: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lparam); break;
    case HTVSCROLL: track_scrollbar(hwnd, SB_VERT, pt); break;
    case HTHSCROLL: track_scrollbar(hwnd, SB_HORZ, pt); break;
    default: break;
    }
    return 0;
}

// A second quick press on a scroll bar is a press like the first, so that each click on an arrow
// scrolls; elsewhere a double-click does nothing here.
LRESULT nc_button_double_click(HWND hwnd, WPARAM hit, LPARAM lparam) {
    if (hit == HTVSCROLL || hit == HTHSCROLL) return nc_button_down(hwnd, hit, lparam);
    return 0;
}

void mouse_on_menu_bar(HWND hwnd, LPARAM lparam) {
    Window* w = find_window_quiet(hwnd);
    int item = w ? menu_bar_item_at(*w, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) : -1;
    if (item >= 0) track_menu_bar(hwnd, item, MenuOpening::mouse, true);
}

// Alt+Space opens the window's system menu, Alt+minus a dialog's; Alt or F10 alone (0) highlights
// the menu bar, Alt and a letter opens the bar's popup with that mnemonic.
void key_menu(HWND hwnd, LPARAM key) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    if (key == ' ' || key == '-') {
        if (w->style & WS_SYSMENU)
            track_system_menu(hwnd, MenuOpening::keyboard);
        else
            MessageBeep(0);
        return;
    }
    if (!has_menu_bar(*w)) {
        if (key) MessageBeep(0);
        return;
    }
    if (!key) {
        track_menu_bar(hwnd, 0, MenuOpening::keyboard, false);
        return;
    }
    int item = menu_bar_mnemonic(*w, static_cast<char>(key));
    if (item < 0)
        MessageBeep(0);
    else
        track_menu_bar(hwnd, item, MenuOpening::keyboard, true);
}

LRESULT sys_command(HWND hwnd, WPARAM command, LPARAM lparam) {
    if (cbt_refuses(HCBT_SYSCOMMAND, command, lparam)) return 0;
    switch (command & 0xFFF0) {
    case SC_CLOSE: return SendMessageA(hwnd, WM_CLOSE, 0, 0);
    case SC_MOVE:
        // The caption's drag comes as SC_MOVE + HTCAPTION; the menu's Move is SC_MOVE itself.
        if ((command & 0x000F) == HTCAPTION)
            track_move(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        else
            keyboard_move(hwnd);
        return 0;
    case SC_MINIMIZE:
        // This desktop has no task bar of its own: the host window goes to the user's instead.
        if (hwnd == main_window() && !cbt_refuses_show(hwnd, SW_MINIMIZE)) display::host().minimize();
        return 0;
    case SC_MOUSEMENU:
        if ((command & 0x000F) == HTMENU)
            mouse_on_menu_bar(hwnd, lparam);
        else
            track_system_menu(hwnd, MenuOpening::mouse);
        return 0;
    case SC_KEYMENU: key_menu(hwnd, lparam); return 0;
    default: return 0;
    }
}

// A scroll bar's default is the scroll bar colour, which it draws as its classic track.
LRESULT control_colors(HDC dc, UINT message) {
    bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_3DFACE));
    int brush = message == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR : field ? COLOR_WINDOW : COLOR_3DFACE;
    return reinterpret_cast<LRESULT>(GetSysColorBrush(brush));
}

// As in Windows, turning redraw off takes WS_VISIBLE away without hiding the window (nothing is
// sent and the screen keeps its pixels), so nothing paints it; turning it on gives the style back
// (even to a window that was hidden, as Windows does) and the caller invalidates.
LRESULT set_redraw(Window& w, bool on) {
    if (on)
        w.style |= WS_VISIBLE;
    else
        w.style &= ~WS_VISIBLE;
    return 0;
}

void repaint_frame(Window& w) {
    paint_frame(w);
    if (Window* again = find_window_quiet(w.handle); again && (again->style & (WS_VSCROLL | WS_HSCROLL))) {
        HDC sdc = GetWindowDC(again->handle);
        paint_scrollbars(*again, sdc);
        ReleaseDC(again->handle, sdc);
    }
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find_window(hWnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
        // With wParam TRUE this is the new window rectangle, rgrc[0] of NCCALCSIZE_PARAMS.
        auto* r = reinterpret_cast<RECT*>(lParam);
        RECT c = default_client_rect(*w, r->right - r->left, r->bottom - r->top);
        OffsetRect(&c, r->left, r->top);
        *r = c;
        return 0;
    }
    case WM_NCHITTEST: return default_hit_test(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: repaint_frame(*w); return 0;
    case WM_NCACTIVATE:
        w->active_frame = wParam != FALSE;
        if (has_caption(*w)) repaint_frame(*w);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hWnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if (w->parent) {
            LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETTEXT: return set_text(*w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return get_text(*w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_NCDESTROY: w->text.clear(); return 0;  // the window's text goes with it, as in Windows
    case WM_ERASEBKGND: return erase_background(*w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_SETREDRAW: return set_redraw(*w, wParam != 0);
    case WM_SYSKEYDOWN:
        alt_alone = wParam == VK_MENU;
        if (wParam == VK_F4 && (lParam & (1 << 29))) PostMessageA(root_of(hWnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        if (wParam == VK_F10) SendMessageA(root_of(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_KEYDOWN:
        alt_alone = false;
        return 0;
    case WM_SYSKEYUP:
        // Alt pressed and released with no other key between asks for the menu bar.
        if (wParam == VK_MENU && std::exchange(alt_alone, false))
            SendMessageA(root_of(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSCOMMAND: return sys_command(hWnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: return nc_button_down(hWnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return nc_button_double_click(hWnd, wParam, lParam);
    case WM_SYSCHAR:
        if (lParam & (1 << 29)) SendMessageA(root_of(hWnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        return w->parent ? SendMessageA(w->parent, WM_MOUSEWHEEL, wParam, lParam) : 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return control_colors(reinterpret_cast<HDC>(wParam), Msg);
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(pos->flags & SWP_NOSIZE) && asks_size_limits(w->style)) limit_size(hWnd, pos->cx, pos->cy);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
        if (!(flags & SWP_NOCLIENTMOVE)) send_client_move(hWnd);
        if (!(flags & SWP_NOCLIENTSIZE)) send_client_size(hWnd);
        return 0;
    }
    case WM_SETICON: {
        HICON& slot = wParam ? w->icon_big : w->icon_small;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if (!w->parent) update_host_title();
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam ? w->icon_big : w->icon_small);
    case WM_SHOWWINDOW:
    default: return 0;
    }
}
