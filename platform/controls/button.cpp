#include <windows.h>

#include "controls/controls.h"
#include "user/window.h"

namespace w32::controls {
namespace {

LRESULT CALLBACK button_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

void register_button_class() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = button_proc;
    wc.lpszClassName = "BUTTON";
    user::register_system_class(wc);
}

}  // namespace w32::controls
