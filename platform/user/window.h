// The window manager's records: classes and windows, and the handle table that turns an HWND
// into a window only while that window exists.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/region.h"
#include "user/attached.h"

namespace w32::user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int class_extra = 0;
    int window_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON small_icon = nullptr;  // the caption's, from RegisterClassExA
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu_name;
    bool global = false;  // a system class, found from every instance
    ATOM atom = 0;
    std::vector<BYTE> extra;  // the cbClsExtra bytes that GetClassLong and SetClassLong address
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // child windows only
    HWND owner = nullptr;   // top-level windows only
    std::vector<HWND> children;  // z-order, topmost first
    RECT rect{};    // window rectangle in the parent's client coordinates (the screen's for top-level)
    RECT client{};  // client rectangle relative to the window rectangle's top-left corner
    std::string text;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR user_data = 0;
    std::vector<BYTE> extra;
    Region update;  // in screen coordinates, window area (frame included)
    bool erase_pending = false;
    bool frame_pending = false;
    bool destroying = false;
    bool created = false;  // WM_CREATE returned
    bool sized = false;  // has heard its first WM_SIZE and WM_MOVE (a top-level window at its first show)
    bool active_frame = false;  // the caption shows the active colours (WM_NCACTIVATE)
    bool close_disabled = false;  // the caption's close box is grey and does nothing
    HMENU menu = nullptr;  // the menu bar of a top-level window
    HICON icon_big = nullptr;
    HICON icon_small = nullptr;
    Attached attached;
};

// The live window for a handle, or null (with ERROR_INVALID_WINDOW_HANDLE) when there is none.
Window* find_window(HWND hwnd);
Window* find_window_quiet(HWND hwnd);
Window& add_window(std::unique_ptr<Window> window);
void remove_window(HWND hwnd);
std::vector<Window*> all_windows();

// The desktop window, the parent of the top-level windows (GetDesktopWindow).
Window& desktop_window();
bool is_desktop(HWND hwnd);
// Top-level windows, topmost first: the desktop's children.
std::vector<HWND>& top_level_windows();
// GetParent's answer: a child's parent (the desktop for a child of the desktop), else the owner.
HWND parent_of(const Window& w);
// Only top-level windows that are not WS_CHILD become the active window.
bool takes_activation(const Window& w);
// The siblings list that holds the window (its parent's children, or the top-level list).
std::vector<HWND>& siblings_of(const Window& w);
// Where the window goes when it comes to the top of that list: above them all when it is
// topmost, else below the topmost ones.
std::vector<HWND>::iterator top_of(std::vector<HWND>& list, const Window& w);
// Moves the window in that list as SetWindowPos's hWndInsertAfter says (position.cpp).
void reorder(Window& w, HWND after);

// Geometry in screen coordinates.
RECT window_rect_on_screen(const Window& w);
RECT client_rect_on_screen(const Window& w);
bool is_visible_on_screen(const Window& w);  // the window and all its ancestors are visible
HWND root_of(HWND hwnd);                      // the top-level ancestor

// Classes.
const WindowClass* find_class(const char* name, HINSTANCE instance);
// The record of a window's class, for SetClassLong to change; null for the desktop's.
WindowClass* changeable_class(const Window& w);
// Registers a class for every instance (the platform's controls).
ATOM register_system_class(const WNDCLASSA& wc);

}  // namespace w32::user
