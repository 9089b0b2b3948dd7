#include "user/reset.h"
#include "user/window.h"

#include "user/dialog.h"
#include "user/scrollbar_parts.h"

#include <algorithm>
#include <unordered_map>

namespace w32::user {
namespace {

uintptr_t key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

const WindowClass& desktop_class() {
    static const WindowClass desktop = [] {
        WindowClass c;
        c.name = "#32769";
        c.proc = DefWindowProcA;
        c.global = true;
        return c;
    }();
    return desktop;
}

// The desktop is the first window. Its children are the top-level windows, topmost first;
// their records name no parent, so that the desktop is their parent only as Windows reports it.
struct Tables {
    Tables() {
        auto w = std::make_unique<Window>();
        w->handle = reinterpret_cast<HWND>(next_handle);
        next_handle += 2;
        w->cls = &desktop_class();
        w->proc = desktop_class().proc;
        w->style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        w->created = true;
        desktop = w.get();
        windows.emplace(key(w->handle), std::move(w));
    }

    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<WindowClass>> classes;
    uintptr_t next_handle = 0x10010;
    ATOM next_atom = 0xC000;  // atoms of registered classes live in 0xC000..0xFFFF
    Window* desktop = nullptr;
};

Tables& tables() {
    static Tables t;
    return t;
}

// A null instance names the program's own module, for registering and for finding a class.
HINSTANCE owning_module(HINSTANCE instance) { return instance ? instance : GetModuleHandleA(nullptr); }

}  // namespace

void reset_windows() { tables() = Tables{}; }

Attached::Attached() = default;
Attached::~Attached() = default;

std::shared_ptr<ControlData> control_data(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    return w ? w->attached.control : nullptr;
}

void attach_control_data(HWND hwnd, std::shared_ptr<ControlData> data) {
    if (Window* w = find_window_quiet(hwnd)) w->attached.control = std::move(data);
}

Window* find_window_quiet(HWND hwnd) {
    auto it = tables().windows.find(key(hwnd));
    return it == tables().windows.end() ? nullptr : it->second.get();
}

Window* find_window(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

Window& add_window(std::unique_ptr<Window> window) {
    // Handles are never reused, so a stale handle can never reach a newer window.
    window->handle = reinterpret_cast<HWND>(tables().next_handle);
    tables().next_handle += 2;
    Window& w = *window;
    tables().windows.emplace(key(w.handle), std::move(window));
    return w;
}

void remove_window(HWND hwnd) { tables().windows.erase(key(hwnd)); }

std::vector<Window*> all_windows() {
    std::vector<Window*> out;
    for (auto& [k, w] : tables().windows) out.push_back(w.get());
    return out;
}

// The desktop covers the screen, whose size the host may have changed since the last call.
Window& desktop_window() {
    Window& d = *tables().desktop;
    d.rect = d.client = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return d;
}

std::vector<HWND>& top_level_windows() { return tables().desktop->children; }

std::vector<HWND>& siblings_of(const Window& w) {
    if (Window* parent = find_window_quiet(w.parent)) return parent->children;
    return top_level_windows();
}

std::vector<HWND>::iterator top_of(std::vector<HWND>& list, const Window& w) {
    if (w.ex_style & WS_EX_TOPMOST) return list.begin();
    return std::find_if(list.begin(), list.end(), [](HWND h) {
        const Window* other = find_window_quiet(h);
        return !other || !(other->ex_style & WS_EX_TOPMOST);
    });
}

bool is_desktop(HWND hwnd) { return hwnd == tables().desktop->handle; }

HWND parent_of(const Window& w) {
    if (!(w.style & WS_CHILD)) return w.owner;
    return w.parent ? w.parent : desktop_window().handle;
}

bool takes_activation(const Window& w) { return !w.parent && !(w.style & WS_CHILD) && !is_desktop(w.handle); }

RECT window_rect_on_screen(const Window& w) {
    RECT r = w.rect;
    if (const Window* parent = find_window_quiet(w.parent)) {
        RECT pc = client_rect_on_screen(*parent);
        OffsetRect(&r, pc.left, pc.top);
    }
    return r;
}

RECT client_rect_on_screen(const Window& w) {
    RECT wr = window_rect_on_screen(w);
    RECT c = w.client;
    OffsetRect(&c, wr.left, wr.top);
    return c;
}

bool is_visible_on_screen(const Window& w) {
    for (const Window* p = &w; p; p = find_window_quiet(p->parent))
        if (!(p->style & WS_VISIBLE)) return false;
    return true;
}

HWND root_of(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    while (w && w->parent) w = find_window_quiet(w->parent);
    return w ? w->handle : nullptr;
}

const WindowClass* find_class(const char* name, HINSTANCE instance) {
    if (!name) return nullptr;
    instance = owning_module(instance);
    const WindowClass* global = nullptr;
    for (auto& c : tables().classes) {
        if (lstrcmpiA(c->name.c_str(), name) != 0) continue;
        if (!c->global && c->instance == instance) return c.get();
        if (c->global) global = c.get();
    }
    return global;
}

namespace {

ATOM register_class(const WNDCLASSEXA* wc, bool global) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
        !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HINSTANCE instance = global ? wc->hInstance : owning_module(wc->hInstance);
    for (auto& c : tables().classes)
        if (lstrcmpiA(c->name.c_str(), wc->lpszClassName) == 0 && c->global == global &&
            (global || c->instance == instance)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->class_extra = wc->cbClsExtra;
    c->window_extra = wc->cbWndExtra;
    c->instance = instance;
    c->icon = wc->hIcon;
    c->small_icon = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    // A menu named by number is kept as "#number", which finds it as well.
    if (wc->lpszMenuName)
        c->menu_name = IS_INTRESOURCE(wc->lpszMenuName)
                           ? "#" + std::to_string(reinterpret_cast<uintptr_t>(wc->lpszMenuName))
                           : std::string(wc->lpszMenuName);
    c->global = global;
    c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
    // An atom is never given twice, also after a class was unregistered.
    c->atom = tables().next_atom++;
    ATOM atom = c->atom;
    tables().classes.push_back(std::move(c));
    return atom;
}

WNDCLASSEXA extended(const WNDCLASSA& wc) {
    return WNDCLASSEXA{sizeof(WNDCLASSEXA), wc.style,   wc.lpfnWndProc,   wc.cbClsExtra,   wc.cbWndExtra, wc.hInstance,
                       wc.hIcon,            wc.hCursor, wc.hbrBackground, wc.lpszMenuName, wc.lpszClassName, nullptr};
}

ATOM register_class(const WNDCLASSA* wc, bool global) {
    if (!wc) return register_class(static_cast<const WNDCLASSEXA*>(nullptr), global);
    WNDCLASSEXA ex = extended(*wc);
    return register_class(&ex, global);
}

// The menu name as the class was given it: a number kept as "#number" goes back as that number.
LPCSTR registered_menu_name(const WindowClass& c) {
    if (c.menu_name.empty()) return nullptr;
    const std::string& name = c.menu_name;
    bool digits = name.size() > 1 && name.size() <= 6 && name[0] == '#' &&
                  std::all_of(name.begin() + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    unsigned long number = digits ? std::stoul(name.substr(1)) : 0;
    return digits && number <= 0xFFFF ? MAKEINTRESOURCEA(number) : name.c_str();
}

const WindowClass* class_for_info(HINSTANCE instance, LPCSTR name, const void* record) {
    const WindowClass* c = find_class(name, instance);
    if (!c || !record) SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return record ? c : nullptr;
}

}  // namespace

ATOM register_system_class(const WNDCLASSA& wc) { return register_class(&wc, true); }

WindowClass* changeable_class(const Window& w) {
    for (auto& c : tables().classes)
        if (c.get() == w.cls) return c.get();
    return nullptr;
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass) { return register_class(lpWndClass, false); }

// The extended record must say its size, as Windows requires.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* lpWndClass) {
    if (lpWndClass && lpWndClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return register_class(lpWndClass, false);
}

// The program's own class only, and only once no window of it is left.
BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    auto& classes = tables().classes;
    HINSTANCE instance = owning_module(hInstance);
    auto it = std::find_if(classes.begin(), classes.end(), [&](const std::unique_ptr<WindowClass>& c) {
        return lpClassName && !IS_INTRESOURCE(lpClassName) && !c->global && c->instance == instance &&
               lstrcmpiA(c->name.c_str(), lpClassName) == 0;
    });
    if (it == classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    for (const auto& [k, w] : tables().windows)
        if (w->cls == it->get()) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    classes.erase(it);
    return TRUE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass) {
    const WindowClass* c = class_for_info(hInstance, lpClassName, lpWndClass);
    if (!c) return FALSE;
    *lpWndClass = WNDCLASSA{c->style,    c->proc,   c->class_extra, c->window_extra, c->instance,
                            c->icon,     c->cursor, c->background,  registered_menu_name(*c), lpClassName};
    return TRUE;
}

BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx) {
    const WindowClass* c = class_for_info(hInstance, lpszClass, lpwcx);
    if (!c) return FALSE;
    *lpwcx = WNDCLASSEXA{sizeof(WNDCLASSEXA), c->style,  c->proc,       c->class_extra, c->window_extra, c->instance,
                         c->icon,             c->cursor, c->background, registered_menu_name(*c), lpszClass,
                         c->small_icon};
    return TRUE;
}

}  // extern "C"
