// What the dialog tests share: a dialog procedure that records what it is sent and answers as
// the test asks, an owner window with a timer, and a program entry that runs a dialog over it.
#pragma once
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "resource/resources.h"
#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"
#include "user/dialog.h"

namespace dialog_test {

struct Script {
    // How the procedure answers.
    INT_PTR init_result = TRUE;
    std::function<void(HWND)> on_init;
    std::function<void(HWND, int)> on_command;  // replaces EndDialog(id) for IDOK and IDCANCEL
    HBRUSH background = nullptr;                 // the answer to WM_CTLCOLORDLG when set
    std::function<void(HWND, UINT, WPARAM)> watch;  // sees every message of the dialog and the owner

    // What it saw.
    HWND dialog = nullptr;
    HWND init_focus = nullptr;
    LPARAM init_param = 0;
    std::vector<int> commands;  // BN_CLICKED, in order
    std::vector<HWND> command_controls;

    // How the run went.
    HWND owner = nullptr;
    int owner_ticks = 0;
    bool returned = false;
    INT_PTR result = 0;
    bool owner_enabled_after = false;
    bool dialog_alive_after = false;
};

inline Script script;

inline INT_PTR CALLBACK recording_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (script.watch) script.watch(dialog, message, wparam);
    switch (message) {
    case WM_INITDIALOG:
        script.dialog = dialog;
        script.init_focus = reinterpret_cast<HWND>(wparam);
        script.init_param = lparam;
        if (script.on_init) script.on_init(dialog);
        return script.init_result;
    case WM_COMMAND: {
        if (HIWORD(wparam) != BN_CLICKED) return FALSE;  // the edits' notifications
        int id = LOWORD(wparam);
        script.commands.push_back(id);
        script.command_controls.push_back(reinterpret_cast<HWND>(lparam));
        if (script.on_command)
            script.on_command(dialog, id);
        else if (id == IDOK || id == IDCANCEL)
            EndDialog(dialog, id);
        return TRUE;
    }
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(script.background);
    default: return FALSE;
    }
}

inline LRESULT CALLBACK owner_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (script.watch) script.watch(hwnd, message, wparam);
    if (message == WM_TIMER) {
        ++script.owner_ticks;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

// A visible, active top-level window standing where the program's backdrop would.
inline HWND make_owner(HINSTANCE instance, RECT at = RECT{0, 0, 1024, 768}) {
    w32::testing::register_window_class(instance, "DialogTestOwner", owner_proc,
                                        reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1));
    return CreateWindowExA(0, "DialogTestOwner", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, at.left, at.top,
                           at.right - at.left, at.bottom - at.top, nullptr, nullptr, instance, nullptr);
}

// Runs `body` on the program thread over a fresh owner window and records how it ended.
inline void run_over_owner(w32::testing::Harness& harness, std::function<INT_PTR(HINSTANCE, HWND)> body,
                           RECT owner_at = RECT{0, 0, 1024, 768}) {
    harness.start([body, owner_at](HINSTANCE instance) {
        script.owner = make_owner(instance, owner_at);
        script.result = body(instance, script.owner);
        script.returned = true;
        script.owner_enabled_after = IsWindowEnabled(script.owner);
        script.dialog_alive_after = IsWindow(script.dialog);
        return 0;
    }, setup_resources());
}

inline void open_dialog(w32::testing::Harness& harness, const char* name = "IDD_AGREEMENT", LPARAM param = 0) {
    run_over_owner(harness, [name, param](HINSTANCE instance, HWND owner) {
        return DialogBoxParamA(instance, name, owner, recording_proc, param);
    });
}

// A modeless agreement dialog in the program's own loop, which passes its messages through
// IsDialogMessageA; returns the WM_QUIT code, or -1 when the dialog cannot be made.
inline INT_PTR run_modeless(HINSTANCE instance, HWND owner) {
    HWND dialog = CreateDialogParamA(instance, "IDD_AGREEMENT", owner, recording_proc, 0);
    if (!dialog) return -1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0))
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    return static_cast<INT_PTR>(msg.wParam);
}

// Templates made in memory, for what the program's own templates do not show.
inline w32::res::DialogItem item(const char* class_name, const char* text, int id, DWORD style, RECT du) {
    w32::res::DialogItem i;
    i.class_name = class_name;
    i.text = text;
    i.id = id;
    i.style = WS_CHILD | style;
    i.x = du.left;
    i.y = du.top;
    i.cx = du.right - du.left;
    i.cy = du.bottom - du.top;
    return i;
}

constexpr DWORD plain_dialog = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;

inline w32::res::DialogTemplate make_template(std::vector<w32::res::DialogItem> items, DWORD style = plain_dialog,
                                              RECT du = RECT{0, 0, 200, 100}) {
    w32::res::DialogTemplate t;
    t.style = style;
    t.x = du.left;
    t.y = du.top;
    t.cx = du.right - du.left;
    t.cy = du.bottom - du.top;
    t.title = "Test dialog";
    t.has_font = true;
    t.point_size = 8;
    t.face = "MS Sans Serif";
    t.items = std::move(items);
    return t;
}

// DialogBoxParamA's path for a template in memory: -1 when it cannot be created.
inline INT_PTR run_template(HINSTANCE instance, const w32::res::DialogTemplate& t, HWND owner) {
    HWND dialog = w32::user::create_dialog(instance, t, owner, recording_proc, 0, false);
    return dialog ? w32::user::run_modal(dialog, owner) : -1;
}

inline void open_template(w32::testing::Harness& harness, w32::res::DialogTemplate t,
                          RECT owner_at = RECT{0, 0, 1024, 768}) {
    run_over_owner(
        harness, [t](HINSTANCE instance, HWND owner) { return run_template(instance, t, owner); }, owner_at);
}

// A window's rectangle in the client coordinates of another.
inline RECT rect_in(HWND window, HWND client_of) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, client_of, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Parameterised cases are named after their `name` field, in listings and in failures (a test
// file brings PrintTo in with a using-declaration, where lookup of its cases finds it).
inline constexpr auto case_name = [](const auto& info) { return std::string(info.param.name); };

template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

inline std::string class_of(HWND hwnd) {
    char name[64];
    int n = GetClassNameA(hwnd, name, sizeof name);
    return std::string(name, static_cast<size_t>(n));
}

}  // namespace dialog_test
