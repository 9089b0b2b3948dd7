#include "start/start.h"

#include <windows.h>

#include "controls/controls.h"
#include "lz/handles.h"
#include "resource/icons.h"
#include "resource/resources.h"
#include "resource/system_module.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/sysmenu.h"
#include "user/reset.h"

namespace w32 {
namespace {

// The mouse pointer is the platform's arrow, drawn by the host at the screen's scale.
void show_arrow_pointer() {
    auto arrow = res::load_group_image(res::system_module(), IDC_ARROW, res::IconKind::cursor);
    if (arrow) display::host().set_cursor(arrow->width, arrow->height, arrow->argb.data(), arrow->hot_spot);
}

}  // namespace

HINSTANCE start_platform(std::unique_ptr<display::Host> host, int width, int height,
                         std::span<const uint8_t> program_res) {
    display::set_host(std::move(host), width, height);
    display::set_input_sink(&input::window_manager_sink());
    show_arrow_pointer();
    user::register_dialog_class();
    user::register_menu_class();
    controls::register_control_classes();
    user::expose(Region(RECT{0, 0, width, height}));
    return res::register_module(program_res.data(), program_res.size());
}

void stop_platform() {
    // Windows first: a control's state goes with its window, and may hold what the rest holds.
    user::reset_windows();
    user::reset_dialogs();
    user::reset_scroll_bars();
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
