// The non-client area: frames, captions and their buttons, in the classic 3D look.
#pragma once
#include <windows.h>

#include "user/window.h"

namespace w32::user {

// The client rectangle for a window of the given style and size, relative to its top-left.
RECT default_client_rect(const Window& w, int width, int height);
// The width of the frame around the window, without its client edge.
int outer_frame_width(const Window& w);
LRESULT default_hit_test(const Window& w, POINT screen);
void paint_frame(Window& w);
// The rectangle of a caption button (HTCLOSE, HTMINBUTTON, HTMAXBUTTON) in window coordinates.
RECT caption_button_rect(const Window& w, LRESULT which);
// Where the caption's icon opens the system menu, in window coordinates.
RECT system_icon_rect(const Window& w);
bool has_caption(const Window& w);
// Greys the close box out, as Windows does for a box that offers no way to cancel.
void disable_close_box(HWND hwnd);
bool is_active_frame(const Window& w);

}  // namespace w32::user
