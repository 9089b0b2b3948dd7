#include "user/platform.h"

#include <windows.h>

#include <cstdio>

#include "display/host.h"
#include "kernel/trace.h"
#include "user/dialog.h"
#include "user/paint.h"

namespace w32 {

bool start_platform() {
    if (!trace::start_from_environment()) return false;
    int width = 0, height = 0;
    std::unique_ptr<display::Host> host = display::make_host_from_environment(width, height);
    if (!host) return false;
    display::set_host(std::move(host), width, height);
    user::register_dialog_class();
    user::expose(Region(RECT{0, 0, width, height}));
    return true;
}

}  // namespace w32
