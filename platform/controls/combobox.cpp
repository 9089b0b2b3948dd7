#include "controls/controls.h"
#include "user/window.h"

namespace w32::controls {

void register_combobox_class() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "COMBOBOX";
    user::register_system_class(wc);
}

}  // namespace w32::controls
