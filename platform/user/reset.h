// Emptying the window manager when the platform stops, so that a platform started again in the
// same process begins as a fresh one. No message is sent: the program is gone.
#pragma once

namespace w32::user {

// Windows first: what is attached to a window (a dialog's record and font, a control's state)
// goes with it, before the tables it might still name.
void reset();

// Its parts, each with its table.
void reset_windows();  // and the classes
void reset_scroll_tracking();
void reset_timers();
void reset_queue();
void reset_input();
void reset_synthetic_input();  // called by reset_input
void reset_focus();
void reset_caret();
void reset_clipboard();
void reset_host_title();
void reset_beeps();
void reset_menus();
void reset_hooks();

}  // namespace w32::user
