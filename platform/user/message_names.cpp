// Window messages by name, as the trace shows them: the system's messages and the standard
// controls' by value, and those from WM_USER up only for the class that defines them.
#include "user/message_names.h"

#include <commctrl.h>
#include <windows.h>

#include "kernel/ansichar.h"
#include "kernel/trace.h"
#include "user/window.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace w32::user {
namespace {

// One row of a table: a value and its spelling. The name points to a string literal, so it stays
// valid for the whole run and find_name can hand it out without a copy.
struct MessageName {
    UINT message;
    const char* name;
};

// Writes the value and the text from one word, so the two cannot drift apart. The # operator takes
// the argument as it is spelled, before macro expansion: NAMED(WM_CLOSE) gives the number of
// WM_CLOSE and the text "WM_CLOSE". Wrapping it in another macro would expand the argument first
// and turn the text into the number.
#define NAMED(message) {message, #message}
// Values below WM_USER only: message_name looks here for no others, so an entry from WM_USER up
// would never be found. The rows need no order, as the search is linear. The first match wins, so
// of two names for one value only the one listed first would be shown.
constexpr MessageName system_messages[] = {
    NAMED(WM_NULL),
    NAMED(WM_CREATE),
    NAMED(WM_DESTROY),
    NAMED(WM_MOVE),
    NAMED(WM_SIZE),
    NAMED(WM_ACTIVATE),
    NAMED(WM_SETFOCUS),
    NAMED(WM_KILLFOCUS),
    NAMED(WM_ENABLE),
    NAMED(WM_SETREDRAW),
    NAMED(WM_SETTEXT),
    NAMED(WM_GETTEXT),
    NAMED(WM_GETTEXTLENGTH),
    NAMED(WM_PAINT),
    NAMED(WM_CLOSE),
    NAMED(WM_QUIT),
    NAMED(WM_ERASEBKGND),
    NAMED(WM_SYSCOLORCHANGE),
    NAMED(WM_SHOWWINDOW),
    NAMED(WM_ACTIVATEAPP),
    NAMED(WM_CANCELMODE),
    NAMED(WM_SETCURSOR),
    NAMED(WM_MOUSEACTIVATE),
    NAMED(WM_CHILDACTIVATE),
    NAMED(WM_GETMINMAXINFO),
    NAMED(WM_DRAWITEM),
    NAMED(WM_MEASUREITEM),
    NAMED(WM_NEXTDLGCTL),
    NAMED(WM_SETFONT),
    NAMED(WM_GETFONT),
    NAMED(WM_WINDOWPOSCHANGING),
    NAMED(WM_WINDOWPOSCHANGED),
    NAMED(WM_NOTIFY),
    NAMED(WM_STYLECHANGING),
    NAMED(WM_STYLECHANGED),
    NAMED(WM_GETICON),
    NAMED(WM_SETICON),
    NAMED(WM_NCCREATE),
    NAMED(WM_NCDESTROY),
    NAMED(WM_NCCALCSIZE),
    NAMED(WM_NCHITTEST),
    NAMED(WM_NCPAINT),
    NAMED(WM_NCACTIVATE),
    NAMED(WM_GETDLGCODE),
    NAMED(WM_NCMOUSEMOVE),
    NAMED(WM_NCLBUTTONDOWN),
    NAMED(WM_NCLBUTTONUP),
    NAMED(WM_NCLBUTTONDBLCLK),
    NAMED(WM_NCRBUTTONDOWN),
    NAMED(WM_NCRBUTTONUP),
    NAMED(WM_KEYDOWN),
    NAMED(WM_KEYUP),
    NAMED(WM_CHAR),
    NAMED(WM_DEADCHAR),
    NAMED(WM_SYSKEYDOWN),
    NAMED(WM_SYSKEYUP),
    NAMED(WM_SYSCHAR),
    NAMED(WM_INITDIALOG),
    NAMED(WM_COMMAND),
    NAMED(WM_SYSCOMMAND),
    NAMED(WM_TIMER),
    NAMED(WM_HSCROLL),
    NAMED(WM_VSCROLL),
    NAMED(WM_INITMENU),
    NAMED(WM_INITMENUPOPUP),
    NAMED(WM_MENUSELECT),
    NAMED(WM_ENTERIDLE),
    NAMED(WM_CTLCOLORMSGBOX),
    NAMED(WM_CTLCOLOREDIT),
    NAMED(WM_CTLCOLORLISTBOX),
    NAMED(WM_CTLCOLORBTN),
    NAMED(WM_CTLCOLORDLG),
    NAMED(WM_CTLCOLORSCROLLBAR),
    NAMED(WM_CTLCOLORSTATIC),
    NAMED(WM_MOUSEMOVE),
    NAMED(WM_LBUTTONDOWN),
    NAMED(WM_LBUTTONUP),
    NAMED(WM_LBUTTONDBLCLK),
    NAMED(WM_RBUTTONDOWN),
    NAMED(WM_RBUTTONUP),
    NAMED(WM_RBUTTONDBLCLK),
    NAMED(WM_MBUTTONDOWN),
    NAMED(WM_MBUTTONUP),
    NAMED(WM_MBUTTONDBLCLK),
    NAMED(WM_MOUSEWHEEL),
    NAMED(WM_PARENTNOTIFY),
    NAMED(WM_ENTERMENULOOP),
    NAMED(WM_EXITMENULOOP),
    NAMED(WM_CAPTURECHANGED),
    NAMED(WM_CUT),
    NAMED(WM_COPY),
    NAMED(WM_PASTE),
    NAMED(WM_CLEAR),
    NAMED(WM_UNDO),
    NAMED(BM_GETCHECK),
    NAMED(BM_SETCHECK),
    NAMED(BM_GETSTATE),
    NAMED(BM_SETSTATE),
    NAMED(BM_SETSTYLE),
    NAMED(BM_CLICK),
    NAMED(STM_SETICON),
    NAMED(STM_GETICON),
    NAMED(STM_SETIMAGE),
    NAMED(STM_GETIMAGE),
    NAMED(EM_GETSEL),
    NAMED(EM_SETSEL),
    NAMED(EM_GETRECT),
    NAMED(EM_SCROLL),
    NAMED(EM_LINESCROLL),
    NAMED(EM_SCROLLCARET),
    NAMED(EM_GETMODIFY),
    NAMED(EM_SETMODIFY),
    NAMED(EM_GETLINECOUNT),
    NAMED(EM_LINEINDEX),
    NAMED(EM_LINELENGTH),
    NAMED(EM_REPLACESEL),
    NAMED(EM_GETLINE),
    NAMED(EM_LIMITTEXT),
    NAMED(EM_CANUNDO),
    NAMED(EM_UNDO),
    NAMED(EM_EMPTYUNDOBUFFER),
    NAMED(EM_LINEFROMCHAR),
    NAMED(EM_SETREADONLY),
    NAMED(EM_GETFIRSTVISIBLELINE),
    NAMED(EM_GETLIMITTEXT),
    NAMED(CB_GETEDITSEL),
    NAMED(CB_LIMITTEXT),
    NAMED(CB_SETEDITSEL),
    NAMED(CB_ADDSTRING),
    NAMED(CB_DELETESTRING),
    NAMED(CB_GETCOUNT),
    NAMED(CB_GETCURSEL),
    NAMED(CB_GETLBTEXT),
    NAMED(CB_GETLBTEXTLEN),
    NAMED(CB_INSERTSTRING),
    NAMED(CB_RESETCONTENT),
    NAMED(CB_FINDSTRING),
    NAMED(CB_SELECTSTRING),
    NAMED(CB_SETCURSEL),
    NAMED(CB_SHOWDROPDOWN),
    NAMED(CB_GETITEMDATA),
    NAMED(CB_SETITEMDATA),
    NAMED(CB_GETDROPPEDCONTROLRECT),
    NAMED(CB_SETITEMHEIGHT),
    NAMED(CB_GETITEMHEIGHT),
    NAMED(CB_GETDROPPEDSTATE),
    NAMED(CB_FINDSTRINGEXACT),
    NAMED(CB_GETDROPPEDWIDTH),
    NAMED(CB_SETDROPPEDWIDTH),
    NAMED(CB_GETCOMBOBOXINFO),
    NAMED(LB_ADDSTRING),
    NAMED(LB_INSERTSTRING),
    NAMED(LB_DELETESTRING),
    NAMED(LB_SELITEMRANGEEX),
    NAMED(LB_RESETCONTENT),
    NAMED(LB_SETSEL),
    NAMED(LB_SETCURSEL),
    NAMED(LB_GETSEL),
    NAMED(LB_GETCURSEL),
    NAMED(LB_GETTEXT),
    NAMED(LB_GETTEXTLEN),
    NAMED(LB_GETCOUNT),
    NAMED(LB_GETTOPINDEX),
    NAMED(LB_FINDSTRING),
    NAMED(LB_GETSELCOUNT),
    NAMED(LB_GETSELITEMS),
    NAMED(LB_SETTOPINDEX),
    NAMED(LB_GETITEMRECT),
    NAMED(LB_GETITEMDATA),
    NAMED(LB_SETITEMDATA),
    NAMED(LB_SELITEMRANGE),
    NAMED(LB_SETANCHORINDEX),
    NAMED(LB_GETANCHORINDEX),
    NAMED(LB_SETCARETINDEX),
    NAMED(LB_GETCARETINDEX),
    NAMED(LB_SETITEMHEIGHT),
    NAMED(LB_GETITEMHEIGHT),
    NAMED(LB_FINDSTRINGEXACT),
    NAMED(LB_ITEMFROMPOINT),
};

// These are WM_USER and WM_USER + 1, numbers that other classes use for messages of their own, so
// the names hold only for a dialog.
constexpr MessageName dialog_messages[] = {
    NAMED(DM_GETDEFID),
    NAMED(DM_SETDEFID),
};

// These count from LVM_FIRST, 0x1000, so LVM_GETITEMCOUNT is 0x1004. Where a message has an ANSI
// and a wide form, the two have different values and only the ANSI one is listed: LVM_GETITEMW,
// 0x104b, is shown as WM_USER+0xc4b.
constexpr MessageName list_view_messages[] = {
    NAMED(LVM_GETIMAGELIST),
    NAMED(LVM_SETIMAGELIST),
    NAMED(LVM_GETITEMCOUNT),
    NAMED(LVM_GETITEMA),
    NAMED(LVM_SETITEMA),
    NAMED(LVM_INSERTITEMA),
    NAMED(LVM_DELETEITEM),
    NAMED(LVM_DELETEALLITEMS),
    NAMED(LVM_GETNEXTITEM),
    NAMED(LVM_GETITEMRECT),
    NAMED(LVM_HITTEST),
    NAMED(LVM_ENSUREVISIBLE),
    NAMED(LVM_GETCOLUMNWIDTH),
    NAMED(LVM_SETCOLUMNWIDTH),
    NAMED(LVM_GETTOPINDEX),
    NAMED(LVM_GETCOUNTPERPAGE),
    NAMED(LVM_SETITEMSTATE),
    NAMED(LVM_GETITEMSTATE),
    NAMED(LVM_GETITEMTEXTA),
    NAMED(LVM_GETSELECTEDCOUNT),
};
#undef NAMED

// Takes the table by reference to keep its length N, so tables of different sizes share one
// search. The result is null when no row has the value.
template <size_t N>
const char* find_name(const MessageName (&table)[N], UINT message) {
    const auto found = std::find_if(std::begin(table), std::end(table), [&](const MessageName& m) { return m.message == message; });
    return found == std::end(table) ? nullptr : found->name;
}

}  // namespace

// The value picks the table first and the class second. Below WM_USER the class is ignored; from
// there up the same number means different things to different classes, so a class without a table
// here gets a number instead of another class's name.
std::string message_name(UINT message, const std::string& class_name) {
    const char* name = nullptr;
    if (message < WM_USER)
        name = find_name(system_messages, message);
    else if (kernel::names_equal(class_name, "#32770"))
        name = find_name(dialog_messages, message);
    else if (kernel::names_equal(class_name, WC_LISTVIEWA))
        name = find_name(list_view_messages, message);
    // This test must come before the return, as a std::string cannot be made from a null pointer.
    if (name) return name;
    // Room enough for either form: the longest is "WM_USER+0x7bff", for 0x7fff, at 14 characters
    // and the terminator.
    char text[24];
    // Values from WM_USER to 0x7fff belong to the window class and read best as an offset: 0x405 -
    // 0x400 gives WM_USER+0x5. From 0x8000 up come application and registered messages, shown
    // whole, as are unnamed ones below WM_USER, which the first test keeps from wrapping round in
    // the subtraction.
    if (message >= WM_USER && message < 0x8000)
        std::snprintf(text, sizeof text, "WM_USER+0x%x", message - WM_USER);
    else
        std::snprintf(text, sizeof text, "0x%x", message);
    return text;
}

std::string window_description(HWND hwnd) {
    std::string text = trace::describe_value(hwnd);
    const Window* w = find_window_quiet(hwnd);
    // The handle's text is made before the lookup, so a window already gone, or one without a
    // class, can still be told apart in the trace.
    if (!w || !w->cls) return text;
    return text + " (" + w->cls->name + " " + trace::describe(w->text.c_str()) + ")";
}

std::string message_description(HWND hwnd, UINT message) {
    const Window* w = find_window_quiet(hwnd);
    // Without a window or its class the name passed is empty and matches neither class table.
    // System messages keep their names, but 0x1004 sent to a list view that is gone reads
    // WM_USER+0xc04.
    return message_name(message, w && w->cls ? w->cls->name : std::string());
}

}  // namespace w32::user
