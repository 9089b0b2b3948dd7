#include "start/start.h"

#include "controls/controls.h"
#include "controls/reset.h"
#include "display/reset.h"
#include "gdi/reset.h"
#include "kernel/reset.h"
#include "lz/reset.h"
#include "registry/reset.h"
#include "resource/reset.h"
#include "resource/resources.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/reset.h"
#include "user/sysmenu.h"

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
