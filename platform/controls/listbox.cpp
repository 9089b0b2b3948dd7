#include "controls/controls.h"
#include "user/window.h"

namespace w32::controls {

void register_listbox_class() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "LISTBOX";
    user::register_system_class(wc);
}

}  // namespace w32::controls
