// The message loop as a program sees it: message order, timers, painting and closing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/trace.h"
#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"
#include "user/clock.h"

namespace {

struct Seen {
    UINT message;
    WPARAM wparam;
};
std::vector<Seen> seen;
HWND main_window;

bool recorded(UINT message) {
    return message == WM_TIMER || message == WM_USER || message == WM_PAINT || message == WM_CLOSE ||
           message == WM_SYSCOMMAND || message == WM_DESTROY || message == WM_LBUTTONDOWN;
}

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (recorded(msg)) seen.push_back(Seen{msg, wp});
    if (msg == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

int run_loop(HINSTANCE instance) {
    w32::testing::register_window_class(instance, "Loop", proc);
    main_window = CreateWindowExA(0, "Loop", "Loop", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 300,
                                  200, nullptr, nullptr, instance, nullptr);
    CreateWindowExA(0, "STATIC", "label", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 100, 20, main_window, nullptr,
                    instance, nullptr);
    UpdateWindow(main_window);
    return w32::testing::run_message_loop();
}

std::vector<UINT> messages() {
    std::vector<UINT> out;
    for (const Seen& s : seen) out.push_back(s.message);
    return out;
}

int count(UINT message, WPARAM wparam) {
    int n = 0;
    for (const Seen& s : seen) n += s.message == message && s.wparam == wparam;
    return n;
}

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        harness.start(run_loop, setup_resources());
    }
    w32::testing::Harness harness;
};

TEST_F(LoopTest, FirstPaintHappensInUpdateWindowBeforeTheLoop) {
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, static_cast<UINT>(WM_PAINT));
}

TEST_F(LoopTest, PostedMessagesComeBeforeDueTimers) {
    seen.clear();
    SetTimer(main_window, 5, 100, nullptr);
    w32::clock::advance(100);
    PostMessageA(main_window, WM_USER, 1, 0);
    PostMessageA(main_window, WM_USER, 2, 0);
    harness.run_until_idle();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_USER, WM_USER, WM_TIMER}));
}

TEST_F(LoopTest, ATimerIsPendingAtMostOnce) {
    seen.clear();
    SetTimer(main_window, 5, 100, nullptr);
    w32::clock::advance(1000);  // ten periods pass while the program is busy elsewhere
    harness.run_until_idle();
    EXPECT_EQ(count(WM_TIMER, 5), 1);
    harness.advance(300);  // stepping through time: one tick per period
    EXPECT_EQ(count(WM_TIMER, 5), 4);
}

// Messages by name, a control's by its class, and windows by class and title.
TEST_F(LoopTest, TheMessageChannelNamesMessagesAndWindows) {
    std::string log = harness.prefix_dir() + "/trace.log", reason;
    HWND button = CreateWindowExA(0, "BUTTON", "Go", WS_CHILD | BS_AUTOCHECKBOX, 10, 40, 80, 20, main_window, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(w32::trace::configure("+message", log, reason)) << reason;
    PostMessageA(main_window, WM_USER, 1, 2);
    harness.run_until_idle();
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(main_window, WM_COMMAND, 7, 0);
    w32::trace::configure("", "", reason);
    const auto handle = [](HWND hwnd) {
        char text[32];
        std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
        return std::string(text);
    };
    const std::string loop = handle(main_window) + " (Loop \"Loop\")";
    std::ifstream in(log);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& line : {
             "message: PostMessageA(" + loop + ", WM_USER+0x0, 0x1, 0x2) = 1\n",
             "message: DispatchMessageA({" + loop + ", WM_USER+0x0, 0x1, 0x2}) = 0\n",
             "message: SendMessageA(" + handle(button) + " (Button \"Go\"), BM_SETCHECK, 0x1, 0x0) = 0\n",
             "message: SendMessageA(" + loop + ", WM_COMMAND, 0x7, 0x0) = 0\n",
         })
        EXPECT_NE(all.find(line), std::string::npos) << line << " in\n" << all;
}

TEST_F(LoopTest, SettingTheSameIdReplacesTheTimer) {
    seen.clear();
    EXPECT_EQ(SetTimer(main_window, 9, 50, nullptr), 9u);
    EXPECT_EQ(SetTimer(main_window, 9, 200, nullptr), 9u);
    harness.advance(199);
    EXPECT_EQ(count(WM_TIMER, 9), 0);
    harness.advance(1);
    EXPECT_EQ(count(WM_TIMER, 9), 1);
    EXPECT_TRUE(KillTimer(main_window, 9));
    harness.advance(1000);
    EXPECT_EQ(count(WM_TIMER, 9), 1);
    EXPECT_FALSE(KillTimer(main_window, 9));
}

TEST_F(LoopTest, AltF4ClosesThroughSysCommandAndClose) {
    seen.clear();
    harness.press_with(VK_MENU, VK_F4);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 7);
    std::vector<UINT> m = messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(seen[0].wparam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(m[1], static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(m[2], static_cast<UINT>(WM_DESTROY));
}

TEST_F(LoopTest, TheCloseButtonClosesOnRelease) {
    RECT r;
    GetWindowRect(main_window, &r);
    // The close button sits at the right end of the caption.
    int x = r.right - GetSystemMetrics(SM_CXDLGFRAME) - 2 - 8;
    int y = r.top + GetSystemMetrics(SM_CYDLGFRAME) + 8;
    harness.mouse_down_at(x, y);
    EXPECT_FALSE(harness.finished());
    harness.mouse_up_at(x, y);
    EXPECT_TRUE(harness.finished());
}

// A label is transparent to the mouse: the click belongs to the window beneath it.
TEST_F(LoopTest, AClickOnALabelGoesToItsParent) {
    seen.clear();
    harness.click_client(main_window, 20, 15);
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

// A child of the desktop gets its clicks, but the activation stays where it was.
TEST_F(LoopTest, AClickOnAChildOfTheDesktopLeavesTheActiveWindowActive) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main_window, GWLP_HINSTANCE));
    HWND child = CreateWindowExA(0, "Loop", "", WS_CHILD | WS_VISIBLE, 400, 300, 50, 50, GetDesktopWindow(), nullptr,
                                 instance, nullptr);
    ASSERT_NE(child, nullptr);
    harness.run_until_idle();
    ASSERT_EQ(GetActiveWindow(), main_window);
    seen.clear();
    harness.click_client(child, 10, 10);
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_LBUTTONDOWN}));
    EXPECT_EQ(GetActiveWindow(), main_window);
}

TEST_F(LoopTest, InvalidatedAreaIsPaintedWhenTheQueueIsEmpty) {
    seen.clear();
    InvalidateRect(main_window, nullptr, TRUE);
    PostMessageA(main_window, WM_USER, 0, 0);
    harness.run_until_idle();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_USER, WM_PAINT}));
}

}  // namespace
