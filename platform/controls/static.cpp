#include <windows.h>

#include "controls/controls.h"
#include "user/window.h"

namespace w32::controls {
namespace {

LRESULT CALLBACK static_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

void register_static_class() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = static_proc;
    wc.lpszClassName = "STATIC";
    user::register_system_class(wc);
}

}  // namespace w32::controls
