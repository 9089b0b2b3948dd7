// Emptying the window manager when the platform stops, so that a platform started again in the
// same process begins as a fresh one. No message is sent: the program is gone.
#pragma once

namespace w32::user {

void reset_windows();  // and the classes
void reset_dialogs();
void reset_scroll_bars();
void reset_timers();
void reset_queue();
void reset_input();
void reset_focus();
void reset_caret();
void reset_clipboard();
void reset_host_title();
void reset_beeps();
void reset_menus();

}  // namespace w32::user
