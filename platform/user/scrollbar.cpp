#include "user/scrollbar.h"

namespace w32::user {

void paint_scrollbars(Window&, HDC) {}
void track_scrollbar(HWND, int, POINT) {}

}  // namespace w32::user
