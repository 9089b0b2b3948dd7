// A small program for the basic controls' tests: one top-level window holding the controls a
// test asks for, recording what they tell it.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "testing/harness.h"

namespace controls_test {

struct ControlSpec {
    int id;
    const char* cls;
    const char* text;
    DWORD style;  // WS_CHILD | WS_VISIBLE are added
    RECT rect;    // x, y, width, height in the window's client area
};

struct Command {
    int id;
    int code;
    HWND from;
    bool operator==(const Command&) const = default;
};

struct Program {
    HWND main = nullptr;
    HFONT font = nullptr;
    std::map<int, HWND> controls;
    std::vector<Command> commands;
    std::vector<int> scroll_codes;  // WM_VSCROLL codes the main window received
    std::vector<int> thumb_positions;  // and the positions of its SB_THUMBTRACK and SB_THUMBPOSITION
    // Called inside WM_COMMAND, after it is recorded.
    std::function<void(const Command&)> on_command;
    // The statics that asked for their colours (WM_CTLCOLORSTATIC), and the brush they get; null:
    // the default.
    std::vector<HWND> static_color_requests;
    HBRUSH static_brush = nullptr;
    // WM_DRAWITEM from owner-drawn controls: the action and the state, in order.
    std::vector<std::pair<UINT, UINT>> draw_items;
    // WM_NOTIFY: what the program answers (NM_CUSTOMDRAW's CDRF_ bits); 0 without it.
    std::function<LRESULT(const NMHDR&)> on_notify;
    // WM_CTLCOLORBTN and WM_CTLCOLORSTATIC: the font selected in the DC they come with.
    std::vector<HGDIOBJ> fonts_at_color_request;
    // Painted by the main window in its client area before its controls paint.
    RECT marker{0, 0, 0, 0};
    COLORREF marker_color = RGB(255, 0, 0);
};

Program& program();

// Starts the program on the harness, with the main window's extra style (WS_VSCROLL for the
// scroll bar tests), and runs it until idle.
void start(w32::testing::Harness& harness, const std::vector<ControlSpec>& controls, DWORD main_style = 0);

HWND control(int id);
std::vector<int> codes_from(int id);  // the notification codes the control sent, in order
// The control's window rectangle on the screen.
RECT screen_rect(HWND hwnd);
// The window's vertical scroll bar: where it stands on the screen, and all it holds.
RECT vertical_bar_on_screen(HWND hwnd);
SCROLLINFO vertical_scroll_info(HWND hwnd);
DWORD selection(HWND edit);  // EM_GETSEL as MAKELONG(start, end)
void set_clipboard(const std::string& text);
std::string clipboard();
// Pixel width of a text in the program's font, for pointing at characters.
int text_width(const std::string& text);

}  // namespace controls_test
