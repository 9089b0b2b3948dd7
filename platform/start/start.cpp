#include "start/start.h"

#include "controls/controls.h"
#include "resource/resources.h"
#include "user/dialog.h"
#include "user/paint.h"

namespace w32 {

HINSTANCE start_platform(std::unique_ptr<display::Host> host, int width, int height,
                         std::span<const uint8_t> program_res) {
    display::set_host(std::move(host), width, height);
    user::register_dialog_class();
    controls::register_control_classes();
    user::expose(Region(RECT{0, 0, width, height}));
    return res::register_module(program_res.data(), program_res.size());
}

}  // namespace w32
