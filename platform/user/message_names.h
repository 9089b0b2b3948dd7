// What the trace calls a message: its name, for the class of the window it goes to.
#pragma once
#include <windef.h>

#include <string>

namespace w32::user {

// "WM_COMMAND", "BM_SETCHECK", "LVM_GETITEMCOUNT" for a list view; "WM_USER+0x5" or "0xc123" for
// one without a name here.
std::string message_name(UINT message, const std::string& class_name);

// A window as the trace shows it: 0x10012 (Button "I Agree"), or its handle alone once gone.
std::string window_description(HWND hwnd);
// The message by its name for the class of `hwnd`.
std::string message_description(HWND hwnd, UINT message);

}  // namespace w32::user
