#include "controls_program.h"

#include <cstring>

#include <gtest/gtest.h>

#include "setup_resources.h"
#include "testing/test_program.h"

namespace controls_test {
namespace {

LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Program& p = program();
    switch (msg) {
    case WM_COMMAND: {
        Command c{LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam)};
        p.commands.push_back(c);
        if (p.on_command) p.on_command(c);
        return 0;
    }
    case WM_VSCROLL:
        p.scroll_codes.push_back(LOWORD(wparam));
        if (LOWORD(wparam) == SB_THUMBTRACK || LOWORD(wparam) == SB_THUMBPOSITION) p.thumb_positions.push_back(HIWORD(wparam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(p.marker_color);
        FillRect(dc, &p.marker, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        p.draw_items.emplace_back(dis->itemAction, dis->itemState);
        return TRUE;
    }
    case WM_NOTIFY: return p.on_notify ? p.on_notify(*reinterpret_cast<const NMHDR*>(lparam)) : 0;
    case WM_CTLCOLORBTN:
        p.fonts_at_color_request.push_back(GetCurrentObject(reinterpret_cast<HDC>(wparam), OBJ_FONT));
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_CTLCOLORSTATIC:
        p.fonts_at_color_request.push_back(GetCurrentObject(reinterpret_cast<HDC>(wparam), OBJ_FONT));
        p.static_color_requests.push_back(reinterpret_cast<HWND>(lparam));
        if (p.static_brush) return reinterpret_cast<LRESULT>(p.static_brush);
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

void create_controls(HINSTANCE instance, const std::vector<ControlSpec>& specs) {
    Program& p = program();
    for (const ControlSpec& s : specs) {
        HWND h = CreateWindowExA(0, s.cls, s.text, WS_CHILD | WS_VISIBLE | s.style, s.rect.left, s.rect.top,
                                 s.rect.right, s.rect.bottom, p.main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)),
                                 instance, nullptr);
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(p.font), FALSE);
        p.controls[s.id] = h;
    }
}

}  // namespace

Program& program() {
    static Program p;
    return p;
}

namespace {

// Each test begins with a fresh record, as a program in a process of its own would.
class FreshProgram : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { program() = Program{}; }
};

const bool fresh_program_per_test = (testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram), true);

}  // namespace

void start(w32::testing::Harness& harness, const std::vector<ControlSpec>& controls, DWORD main_style) {
    harness.start([controls, main_style](HINSTANCE instance) {
        Program& p = program();
        w32::testing::register_window_class(instance, "ControlsTest", main_proc,
                                            reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
        p.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                             VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        p.main = CreateWindowExA(0, "ControlsTest", "Controls", WS_POPUP | WS_CAPTION | WS_VISIBLE | main_style, 40,
                                 40, 560, 420, nullptr, nullptr, instance, nullptr);
        create_controls(instance, controls);
        w32::testing::run_message_loop();
        return 0;
    }, setup_resources());
}

HWND control(int id) { return program().controls.at(id); }

std::vector<int> codes_from(int id) {
    std::vector<int> codes;
    for (const Command& c : program().commands)
        if (c.id == id) codes.push_back(c.code);
    return codes;
}

RECT screen_rect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

RECT vertical_bar_on_screen(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    POINT tl{c.right, 0}, br{c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    ClientToScreen(hwnd, &tl);
    ClientToScreen(hwnd, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

SCROLLINFO vertical_scroll_info(HWND hwnd) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &si);
    return si;
}

DWORD selection(HWND edit) { return static_cast<DWORD>(SendMessageA(edit, EM_GETSEL, 0, 0)); }

void set_clipboard(const std::string& text) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::string clipboard() {
    OpenClipboard(nullptr);
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

int text_width(const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, program().font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return static_cast<int>(size.cx);
}

}  // namespace controls_test
