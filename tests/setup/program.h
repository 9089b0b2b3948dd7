// What the program tests share: finding the setup's windows and reading them.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "manifest.h"
#include "setup.h"
#include "setup_resources.h"
#include "testing/harness.h"

namespace setup_test {

// The medium's compressed files, in the order the setup expands them (the product's manifest).
inline const std::vector<std::string> kSources = [] {
    std::vector<std::string> names;
    for (const manifest::Row& row : manifest::rows()) names.push_back(row.source);
    return names;
}();

// A run of the program in a process of its own starts with its globals zero; a run after
// another in the same test binary starts with what that one left in them.
inline void clear_program_globals() {
    hwndMain = nullptr;
    rec[0] = '\0';
    CreDir = 0;
}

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

// A window's client area in screen coordinates.
inline RECT client_on_screen(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// How many pixels of a screen area have this colour (0x00RRGGBB).
inline int count_colour(const w32::testing::Harness& harness, RECT area, uint32_t colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += harness.pixel(x, y) == colour;
    return n;
}

// The harness's options for a program started in this folder of drive C:.
inline w32::testing::Options started_in(const char* current_dir) {
    w32::testing::Options options;
    options.current_dir = current_dir;
    return options;
}

// A visible message box with this caption that shows this text, or null.
inline HWND message_box(const w32::testing::Harness& harness, const std::string& caption, const std::string& text) {
    HWND box = harness.window(caption);
    return box && child_with_text(harness, box, text) ? box : nullptr;
}

// The setup started, its agreement accepted and its directory dialog's "Next" pressed, each
// after its step timer; the program then stands where "Next" leads.
inline void start_through_the_directory(w32::testing::Harness& harness) {
    harness.start_winmain(WinMain, setup_resources());
    harness.advance(100);
    harness.press(VK_RETURN);  // I Agree
    harness.advance(100);
    harness.press(VK_RETURN);  // Next
}

// The closing message after its step timer, its OK, and the end of the program with exit code 0.
inline void expect_end(w32::testing::Harness& harness, const char* caption, const std::string& text) {
    harness.advance(100);
    ASSERT_NE(message_box(harness, caption, text), nullptr);
    harness.press(VK_RETURN);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

// What the process writes to its standard error while this lives, through a pipe, so that a
// limit on file sizes does not keep it from the test.
class StderrCapture {
public:
    StderrCapture() : saved_(::dup(2)) {
        if (::pipe2(pipe_, O_NONBLOCK) == 0) ::dup2(pipe_[1], 2);
    }
    ~StderrCapture() {
        restore();
        ::close(pipe_[0]);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far, the capture ended.
    std::string text() {
        restore();
        std::string all;
        char chunk[4096];
        for (ssize_t got; (got = ::read(pipe_[0], chunk, sizeof chunk)) > 0;) all.append(chunk, size_t(got));
        return all;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
        ::close(pipe_[1]);
        saved_ = -1;
    }

    int saved_;
    int pipe_[2] = {-1, -1};
};

}  // namespace setup_test
