#include "controls/controls.h"

namespace w32::controls {

void register_control_classes() {
    register_button_class();
    register_static_class();
    register_edit_class();
    register_listbox_class();
    register_combo_list_class();
    register_combobox_class();
    register_listview_class();
    register_header_class();
    register_scrollbar_class();
}

}  // namespace w32::controls
