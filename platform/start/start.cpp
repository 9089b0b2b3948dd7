#include "start/start.h"

#include "controls/controls.h"
#include "lz/handles.h"
#include "resource/resources.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/sysmenu.h"
#include "user/reset.h"

namespace w32 {

HINSTANCE start_platform(std::unique_ptr<display::Host> host, int width, int height,
                         std::span<const uint8_t> program_res) {
    display::set_host(std::move(host), width, height);
    display::set_input_sink(&input::window_manager_sink());
    user::register_dialog_class();
    user::register_menu_class();
    controls::register_control_classes();
    user::expose(Region(RECT{0, 0, width, height}));
    return res::register_module(program_res.data(), program_res.size());
}

void stop_platform() {
    // Windows first: a control's state goes with its window, and may hold what the rest holds.
    user::reset_windows();
    user::reset_scroll_tracking();
    user::reset_timers();
    user::reset_queue();
    user::reset_input();
    user::reset_focus();
    user::reset_caret();
    user::reset_clipboard();
    user::reset_host_title();
    user::reset_beeps();
    controls::reset_image_lists();
    lz::handle_table().clear();
    display::set_input_sink(nullptr);
    display::set_host(nullptr, 0, 0);
}

}  // namespace w32
