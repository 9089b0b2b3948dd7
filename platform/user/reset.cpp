#include "user/reset.h"

namespace w32::user {

void reset() {
    reset_windows();
    reset_menus();  // after the windows, whose menu bars they are
    reset_scroll_tracking();
    reset_timers();
    reset_queue();
    reset_input();
    reset_focus();
    reset_caret();
    reset_clipboard();
    reset_host_title();
    reset_beeps();
    reset_hooks();
}

}  // namespace w32::user
