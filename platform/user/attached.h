// What the window manager and the controls attach to a window. The window's record owns all of
// it: it goes when the window is freed, and when the window tables are emptied at the stop.
#pragma once
#include <windows.h>

#include <memory>

namespace w32::user {

struct Dialog;  // user/dialog.h
namespace scroll {
struct Bars;  // user/scrollbar_parts.h
}

// The state a control class keeps for one of its windows; each class derives its own.
class ControlData {
public:
    virtual ~ControlData() = default;
};

struct Attached {
    Attached();
    ~Attached();
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

    std::unique_ptr<Dialog> dialog;             // a dialog's record, from the dialog manager
    std::unique_ptr<scroll::Bars> scroll_bars;  // the standard bars, from their first use
    // A control's state, from WM_NCCREATE to WM_NCDESTROY; whatever runs on the control's
    // behalf holds it too, so it outlives a window destroyed under its feet.
    std::shared_ptr<ControlData> control;
};

// The control state of a live window, or null.
std::shared_ptr<ControlData> control_data(HWND hwnd);
// Gives a live window its control state, or takes it away with null.
void attach_control_data(HWND hwnd, std::shared_ptr<ControlData> data);

}  // namespace w32::user
