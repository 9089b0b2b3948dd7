#include "user/host_title.h"

#include <windows.h>

#include <string>

#include "display/host.h"
#include "gdi/surface.h"
#include "user/reset.h"
#include "user/window.h"

namespace w32::user {

HWND main_window() {
    auto& list = top_level_windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window* w = find_window_quiet(*it);
        if (w && !w->owner && !w->destroying && takes_activation(*w)) return w->handle;
    }
    return nullptr;
}

namespace {

// What the host shows already, so that it is told only of changes.
struct Shown {
    std::string title;
    HICON icon = nullptr;
};

Shown& shown() {
    static Shown s;
    return s;
}

}  // namespace

void reset_host_title() { shown() = Shown{}; }

void update_host_title() {
    std::string& shown_title = shown().title;
    HICON& shown_icon = shown().icon;
    if (Window* w = find_window_quiet(main_window())) {
        if (w->text != shown_title) {
            shown_title = w->text;
            display::host().set_title(shown_title);
        }
        HICON icon = w->icon_big ? w->icon_big : w->cls->icon;
        int width, height;
        const uint32_t* argb;
        if (icon != shown_icon && gdi::icon_pixels(icon, width, height, argb)) {
            shown_icon = icon;
            display::host().set_icon(width, height, argb);
        }
    }
}

}  // namespace w32::user
