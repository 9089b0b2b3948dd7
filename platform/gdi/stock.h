// Stock objects: made once, shared by every DC, never deleted.
#pragma once
#include <windows.h>

namespace w32::gdi {

HGDIOBJ keep_object_for_process(HGDIOBJ object);

HGDIOBJ stock_object(int index);
// The 1x1 monochrome bitmap every new memory DC starts with.
HBITMAP default_bitmap();
// Makes an object of the platform's own, such as the fonts the window manager draws captions
// and menus with, live as the stock objects do: for the process, whatever deletes it.
template <class H>
H keep_for_process(H object) {
    return static_cast<H>(keep_object_for_process(object));
}

}  // namespace w32::gdi
