#include "start/start.h"

#include <windows.h>

#include "controls/controls.h"
#include "controls/reset.h"
#include "display/reset.h"
#include "gdi/reset.h"
#include "kernel/reset.h"
#include "lz/reset.h"
#include "registry/reset.h"
#include "resource/icons.h"
#include "resource/reset.h"
#include "resource/resources.h"
#include "resource/system_module.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/reset.h"
#include "user/sysmenu.h"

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
    display::set_input_sink(&user::window_manager_input());
    show_arrow_pointer();
    user::register_dialog_class();
    user::register_menu_class();
    controls::register_control_classes();
    user::expose(Region(RECT{0, 0, width, height}));
    return res::register_module(program_res.data(), program_res.size());
}

// Each folder empties its own tables, every caller before what it calls, so that nothing is
// freed while something still names it: the windows' control states before GDI's objects, the
// LZ handles before the kernel's marks of open files.
void stop_platform() {
    controls::reset();
    user::reset();
    display::reset();
    res::reset();
    gdi::reset();
    lz::reset();
    registry::reset();
    kernel::reset();
}

}  // namespace w32
