// The host window shows the caption and icon of the desktop's main window: the lowest
// top-level window that no other window owns.
#pragma once

namespace w32::user {

void update_host_title();

}  // namespace w32::user
