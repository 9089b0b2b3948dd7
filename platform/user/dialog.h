// The dialog manager's parts: the dialog class, creation from a template, the modal loop, the
// keyboard navigation of IsDialogMessageA and the message box built on all of them.
#pragma once
#include <windows.h>

#include "resource/resources.h"

namespace w32::user {

// What the dialog manager keeps for each dialog window, in the window's record.
struct Dialog {
    Dialog() = default;
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    HFONT font = nullptr;  // the template's font, made by the manager and deleted with the record
    int base_x = 0;        // dialog base units in pixels
    int base_y = 0;
    WORD default_id = IDOK;
    HWND saved_focus = nullptr;  // the control that gets the focus back on activation
    HWND disabled_owner = nullptr;  // the owner the modal loop disabled, until the dialog ends
    bool ended = false;
    INT_PTR result = 0;
};

// The class "#32770", registered for every instance when the platform starts.
void register_dialog_class();

// The record of a dialog window, or null when the window is not one.
Dialog* find_dialog(HWND hwnd);
// Gives a window of the dialog class its record as it is made, whether from a template or by
// CreateWindowEx (also from a class copied from "#32770"), with the system font's base units.
void start_dialog_record(HWND hwnd);
// Gives back the owner a modal dialog disabled and drops the record with the font the manager
// made, as the dialog window goes away.
void forget_dialog(HWND hwnd);

// Creates a dialog from a parsed template: the window (hidden until the end), its font, its
// controls and WM_INITDIALOG. Shows it when the template asks for WS_VISIBLE and `show_visible`
// is set. Null when it cannot be created.
HWND create_dialog(HINSTANCE instance, const res::DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param,
                   bool show_visible);

// Runs the modal loop of a dialog made by create_dialog: the mouse capture is released, the
// owner is disabled until the dialog ends, every window's messages keep flowing, the dialog
// shows once the queue first runs empty, and it is destroyed once the message in whose handling
// EndDialog was called has returned. Returns the EndDialog result.
// Each message passes the WH_MSGFILTER hooks first, with `filter_code` (MSGF_DIALOGBOX, or
// MSGF_MESSAGEBOX for a message box).
INT_PTR run_modal(HWND dialog, HWND owner, int filter_code = MSGF_DIALOGBOX);

// What the calls that make a dialog from a template share, once the template is read (null when
// it could not be): a modal one's result, or -1 when it could not be made; a modeless one.
INT_PTR modal_dialog(HINSTANCE instance, const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param);
HWND modeless_dialog(HINSTANCE instance, const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param);
// False, with ERROR_INVALID_WINDOW_HANDLE, for an owner that is not a window.
bool owner_is_valid(HWND owner);

// Moves a window rectangle (screen coordinates) as little as needed to lie on the screen.
void keep_on_screen(RECT& r);

// Moves the focus to a control the way the dialog manager does: an edit gets all its text
// selected, and the default push button look follows the focus.
void set_dialog_focus(HWND dialog, HWND control);
// Keeps the saved focus and the default push button look up to date after the focus moved by
// other means (a click, a program's SetFocus).
void note_focus(HWND dialog);
// Gives the BS_DEFPUSHBUTTON look to the focused push button, or else to the default id's.
void refresh_default_look(HWND dialog);
// The first control that can take the focus by Tab, or null.
HWND first_tab_stop(HWND dialog);
// Where Tab (or Shift+Tab) takes the focus: the next tab stop, on a radio group's checked button.
HWND next_tab_stop(HWND dialog, bool previous);
// Where WM_INITDIALOG proposes the focus: the first tab stop, else the first control that can
// take the focus, else null.
HWND initial_focus(HWND dialog);
// For an unchecked radio button, the checked one of its group; else the control itself.
HWND checked_in_group(HWND dialog, HWND control);
// IsDialogMessageA's work, its message passed to the WH_MSGFILTER hooks with `filter_code` first.
bool is_dialog_message(HWND dialog, MSG& msg, int filter_code);
// Sends the command of a push button (BN_CLICKED) unless the button is there and disabled.
void press_button(HWND dialog, int id);

}  // namespace w32::user
