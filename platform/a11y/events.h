// The window manager's events (NotifyWinEvent) told to the bus as AT-SPI events, so that a
// screen reader speaks the new control when the focus moves and reads a box when it opens.
#pragma once
#include <dbus/dbus.h>
#include <windows.h>

namespace w32::a11y {

void announce(DBusConnection* connection, DWORD event, HWND hwnd, LONG child);
// Takes the windows there when the bridge joins the bus as clients see them then: nobody was
// told of them before, and their later changes are told from there.
void remember_existing_windows();
void forget_announced();

}  // namespace w32::a11y
