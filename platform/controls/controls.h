// The platform's control classes, registered for every instance when the platform starts.
#pragma once

namespace w32::controls {

void register_control_classes();

// Each control's own registration, in its own file.
void register_button_class();
void register_static_class();
void register_edit_class();
void register_listbox_class();
void register_combo_list_class();
void register_combobox_class();
void register_listview_class();
void register_header_class();
void register_scrollbar_class();

}  // namespace w32::controls
