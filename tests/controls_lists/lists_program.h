// A small program for the list controls' tests: one top-level window holding a combo box, a
// list view or a list box, that records the notifications its controls send.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/harness.h"

namespace lists_test {

inline constexpr int kComboId = 213;
inline constexpr int kListViewId = 209;
inline constexpr int kListBoxId = 300;
inline constexpr int kOtherId = 400;  // a plain edit to take the focus away
inline constexpr int kPathId = 500;   // a static that shows a folder browser's path

struct Notification {
    UINT code = 0;
    HWND from = nullptr;
    UINT_PTR id = 0;
    int selected_then = -1;  // the list view's selection, or the combo's, when it arrived
    std::string text_then;   // the combo box's text when it arrived
};

struct ColorRequest {
    UINT message;  // WM_CTLCOLOR*
    HWND from;
};

struct Program {
    HINSTANCE instance = nullptr;  // the embedded resources: the folder icons 201 to 203
    HWND main = nullptr;
    HWND combo = nullptr;
    HWND list_view = nullptr;
    HWND list_box = nullptr;
    HWND other = nullptr;
    HWND path_label = nullptr;
    HFONT font = nullptr;
    std::vector<Notification> commands;  // WM_COMMAND from the combo box and the list box
    std::vector<Notification> notifies;  // WM_NOTIFY from the list view
    // Called inside WM_NOTIFY, as a dialog's handler would be.
    std::function<void(const NMHDR&)> on_notify;
    // The brush the program answers WM_CTLCOLOREDIT and WM_CTLCOLORLISTBOX with; null: the default.
    HBRUSH field_brush = nullptr;
    std::vector<ColorRequest> color_requests;  // every WM_CTLCOLOR* the main window received
    // What the program answers to a WM_NOTIFY (TRUE refuses an LVN_ITEMCHANGING); 0 without it.
    std::function<LRESULT(const NMHDR&)> answer_notify;
    // What an owner-drawn list box asked, a line a message: "measure 0 data=0",
    // "draw 2 select selected focus", "delete 1 data=7", "compare -1:5 2:9".
    std::vector<std::string> owner_log;
    // The height the program gives an item measured: by its index and data; 0 leaves it.
    std::function<int(UINT item, ULONG_PTR data)> measure;
};

Program& program();

struct Layout {
    DWORD combo_style = 0;  // 0: no combo box
    int combo_height = 65;  // the height a template gives, the dropped list included
    DWORD list_view_style = 0;  // 0: no list view
    DWORD list_box_style = 0;   // 0: no list box
    bool path_label = false;    // a static beside the list box
};

// Starts the program on the harness and runs it until idle.
void start(w32::testing::Harness& harness, const Layout& layout);

// Names for the codes, so that failures read well.
std::string combo_code_name(UINT code);
std::vector<std::string> combo_codes();  // the combo box's notifications so far, by name
std::vector<std::string> notify_codes();  // the list view's NM_ codes so far, by name

// The visible drop-down list of the combo box, or null.
HWND dropped_list();

}  // namespace lists_test
