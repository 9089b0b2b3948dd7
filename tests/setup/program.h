// What the program tests share: finding the setup's windows and reading them.
#pragma once
#include <windows.h>

#include <string>

#include "testing/harness.h"

namespace setup_test {

// The child of a window whose text is `text`, or null.
inline HWND child_with_text(const w32::testing::Harness& harness, HWND parent, const std::string& text) {
    struct Search {
        const w32::testing::Harness* harness;
        const std::string* text;
        HWND found;
    } search{&harness, &text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (s->harness->text(child) != *s->text) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible message box with this caption that shows this text, or null.
inline HWND message_box(const w32::testing::Harness& harness, const std::string& caption, const std::string& text) {
    HWND box = harness.window(caption);
    return box && child_with_text(harness, box, text) ? box : nullptr;
}

}  // namespace setup_test
