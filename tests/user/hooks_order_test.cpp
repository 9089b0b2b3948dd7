// Window hooks in Windows' order around what they watch: the CBT hook before a window is made,
// activated, focused or destroyed (a refusal stops it there), the sent-message hooks on either
// side of the window procedure, the message hook on what the loop takes, and the keyboard and
// mouse hooks before their messages leave the queue (what they eat never arrives).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

using message_log::create;
using message_log::mark;
using message_log::window_name;

// What the hooks of a case refuse or eat.
struct Answers {
    int refused_cbt = -1;   // the HCBT_ code the CBT hook refuses
    WPARAM eaten_key = 0;   // the key whose press the keyboard hook eats
    UINT eaten_mouse = 0;   // the mouse message the mouse hook eats
};

Answers answers;

std::string hex(WPARAM value) {
    char text[16];
    std::snprintf(text, sizeof text, " %#04x", static_cast<unsigned>(value));
    return text;
}

std::string message_text(UINT message) {
    const char* name = message_log::message_name(message);
    return name ? name : "other";
}

std::string cbt_line(int code, WPARAM wp, LPARAM lp) {
    HWND hwnd = reinterpret_cast<HWND>(wp);
    switch (code) {
    case HCBT_CREATEWND: return "cbt CREATEWND " + window_name(hwnd);
    case HCBT_DESTROYWND: return "cbt DESTROYWND " + window_name(hwnd);
    case HCBT_ACTIVATE:
        return "cbt ACTIVATE " + window_name(hwnd) + (reinterpret_cast<CBTACTIVATESTRUCT*>(lp)->fMouse ? " mouse" : "");
    case HCBT_SETFOCUS: return "cbt SETFOCUS " + window_name(hwnd) + " from " + window_name(reinterpret_cast<HWND>(lp));
    case HCBT_MINMAX: return "cbt MINMAX " + window_name(hwnd);
    case HCBT_SYSCOMMAND: return "cbt SYSCOMMAND" + hex(wp);
    case HCBT_KEYSKIPPED: return "cbt KEYSKIPPED" + hex(wp);
    case HCBT_CLICKSKIPPED: return "cbt CLICKSKIPPED " + message_text(static_cast<UINT>(wp));
    default: return "cbt " + std::to_string(code);
    }
}

LRESULT CALLBACK cbt_hook(int code, WPARAM wp, LPARAM lp) {
    mark(cbt_line(code, wp, lp));
    if (code == answers.refused_cbt) return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The sent-message hooks write down the messages the log knows, for the windows it names.
void mark_sent(const char* hook, HWND hwnd, UINT message) {
    if (const char* name = message_log::message_name(message); name && window_name(hwnd) != "?")
        mark(std::string(hook) + " " + window_name(hwnd) + " " + name);
}

LRESULT CALLBACK call_window_proc_hook(int code, WPARAM wp, LPARAM lp) {
    auto* sent = reinterpret_cast<CWPSTRUCT*>(lp);
    mark_sent("callwndproc", sent->hwnd, sent->message);
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK call_window_proc_ret_hook(int code, WPARAM wp, LPARAM lp) {
    auto* sent = reinterpret_cast<CWPRETSTRUCT*>(lp);
    mark_sent("callwndprocret", sent->hwnd, sent->message);
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK get_message_hook(int code, WPARAM wp, LPARAM lp) {
    auto* msg = reinterpret_cast<MSG*>(lp);
    mark_sent(wp == PM_REMOVE ? "getmessage" : "peekmessage", msg->hwnd, msg->message);
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK keyboard_hook(int code, WPARAM wp, LPARAM lp) {
    bool down = !(lp & (1u << 31));
    mark("keyboard" + hex(wp) + (down ? " down" : " up") + (code == HC_NOREMOVE ? " peeked" : ""));
    if (down && wp == answers.eaten_key) return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK mouse_hook(int code, WPARAM wp, LPARAM lp) {
    auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp);
    if (message_log::message_name(static_cast<UINT>(wp)))
        mark("mouse " + window_name(info->hwnd) + " " + message_text(static_cast<UINT>(wp)));
    if (wp == answers.eaten_mouse) return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

HOOKPROC recorder_for(int kind) {
    switch (kind) {
    case WH_CBT: return cbt_hook;
    case WH_CALLWNDPROC: return call_window_proc_hook;
    case WH_CALLWNDPROCRET: return call_window_proc_ret_hook;
    case WH_GETMESSAGE: return get_message_hook;
    case WH_KEYBOARD: return keyboard_hook;
    case WH_MOUSE: return mouse_hook;
    default: return nullptr;
    }
}

HWND first, second, child;

struct HookCase {
    const char* name;
    std::vector<int> kinds;
    Answers answers;
    std::function<void()> prepare;  // windows made before the hooks are set and the log starts
    std::function<void(w32::testing::Harness&)> act;
    std::vector<std::string> expected;  // "returned" marks where the action returned
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookOrder : public ::testing::TestWithParam<HookCase> {
protected:
    w32::testing::Harness harness;
};

TEST_P(HookOrder, IsTheOneWindowsMakes) {
    const HookCase& c = GetParam();
    message_log::start(harness);
    if (c.prepare) c.prepare();
    harness.run_until_idle();
    answers = c.answers;
    for (int kind : c.kinds) ASSERT_NE(SetWindowsHookExA(kind, recorder_for(kind), nullptr, GetCurrentThreadId()), nullptr);
    message_log::clear(message_log::Paint::left_out);
    c.act(harness);
    mark("returned");
    harness.run_until_idle();
    EXPECT_EQ(message_log::lines(), c.expected);
}

void one_popup() { first = create("first", 0, WS_POPUP | WS_VISIBLE, {100, 100, 200, 100}); }
void two_popups() {
    first = create("first", 0, WS_POPUP | WS_VISIBLE, {100, 100, 200, 100});
    second = create("second", 0, WS_POPUP | WS_VISIBLE, {400, 100, 200, 100});
}
void popup_with_child(DWORD child_style) {
    first = create("first", 0, WS_POPUP | child_style, {100, 100, 200, 100});
    child = create("child", WS_EX_NOPARENTNOTIFY, WS_CHILD | child_style, {10, 10, 50, 30}, first);
}
void mark_result(bool done, const char* yes, const char* no) { mark(done ? yes : no); }

const std::vector<std::string> popup_made_visible = {
    "cbt CREATEWND first", "first WM_NCCREATE", "first WM_NCCALCSIZE 0", "first WM_CREATE", "first WM_SHOWWINDOW 1",
    "first WM_WINDOWPOSCHANGING", "cbt ACTIVATE first", "first WM_ACTIVATEAPP 1", "first WM_NCACTIVATE 1",
    "first WM_ACTIVATE 1", "cbt SETFOCUS first from none", "first WM_SETFOCUS",
    "first WM_WINDOWPOSCHANGED NOSIZE NOMOVE SHOWWINDOW", "first WM_MOVE 100,100", "first WM_SIZE 200x100",
    "returned"};

INSTANTIATE_TEST_SUITE_P(
    Table, HookOrder,
    ::testing::Values(
        HookCase{"CbtAroundAVisiblePopupsCreation", {WH_CBT}, {}, nullptr, [](auto&) { one_popup(); },
                 popup_made_visible},
        // The hook hears of the window before the size limits are asked of it.
        HookCase{"CbtBeforeTheSizeLimits", {WH_CBT}, {}, nullptr,
                 [](auto&) { create("first", 0, WS_OVERLAPPEDWINDOW, {10, 10, 200, 150}); },
                 {"cbt CREATEWND first", "first WM_GETMINMAXINFO", "first WM_NCCREATE", "first WM_NCCALCSIZE 0",
                  "first WM_CREATE", "returned"}},
        // A refused window hears nothing at all, and CreateWindowEx fails.
        HookCase{"RefusedCreation", {WH_CBT}, {HCBT_CREATEWND}, nullptr,
                 [](auto&) { mark_result(create("first", 0, WS_POPUP | WS_VISIBLE, {10, 10, 200, 150}), "made", "not made"); },
                 {"cbt CREATEWND first", "not made", "returned"}},
        HookCase{"CbtBeforeDestruction", {WH_CBT}, {}, two_popups, [](auto&) { DestroyWindow(second); },
                 {"cbt DESTROYWND second", "second WM_WINDOWPOSCHANGING",
                  "second WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE HIDEWINDOW NOCLIENTSIZE NOCLIENTMOVE",
                  "cbt ACTIVATE first", "second WM_NCACTIVATE 0", "second WM_ACTIVATE 0", "first WM_WINDOWPOSCHANGING",
                  "first WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOACTIVATE NOCLIENTSIZE NOCLIENTMOVE", "first WM_NCACTIVATE 1",
                  "first WM_ACTIVATE 1",
                  "cbt SETFOCUS first from second", "second WM_KILLFOCUS", "first WM_SETFOCUS", "second WM_DESTROY",
                  "second WM_NCDESTROY", "returned"}},
        HookCase{"RefusedDestruction", {WH_CBT}, {HCBT_DESTROYWND}, two_popups,
                 [](auto&) { mark_result(DestroyWindow(second), "destroyed", "kept"); },
                 {"cbt DESTROYWND second", "kept", "returned"}},
        HookCase{"RefusedActivation", {WH_CBT}, {HCBT_ACTIVATE}, two_popups,
                 [](auto&) {
                     SetActiveWindow(first);
                     mark("active " + window_name(GetActiveWindow()));
                 },
                 {"cbt ACTIVATE first", "active second", "returned"}},
        // The focus asked for a window of an inactive one: the hook hears of the focus first.
        HookCase{"FocusIntoAnInactiveWindow", {WH_CBT}, {}, [] { two_popups(); child = create("child", WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, first); },
                 [](auto&) { SetFocus(child); },
                 {"cbt SETFOCUS child from second", "cbt ACTIVATE first", "second WM_NCACTIVATE 0", "second WM_ACTIVATE 0",
                  "first WM_WINDOWPOSCHANGING", "first WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOACTIVATE NOCLIENTSIZE NOCLIENTMOVE",
                  "first WM_NCACTIVATE 1", "first WM_ACTIVATE 1", "cbt SETFOCUS first from second", "second WM_KILLFOCUS",
                  "first WM_SETFOCUS", "first WM_KILLFOCUS", "child WM_SETFOCUS", "returned"}},
        HookCase{"RefusedFocus", {WH_CBT}, {HCBT_SETFOCUS}, [] { popup_with_child(WS_VISIBLE); },
                 [](auto&) {
                     SetFocus(child);
                     mark("focus " + window_name(GetFocus()));
                 },
                 {"cbt SETFOCUS child from first", "focus first", "returned"}},
        // Nested sends come each between their own pair of hook calls.
        HookCase{"SentMessagesBetweenTheirHooks", {WH_CALLWNDPROC, WH_CALLWNDPROCRET}, {},
                 [] { popup_with_child(0); }, [](auto&) { ShowWindow(child, SW_SHOW); },
                 {"callwndproc child WM_SHOWWINDOW", "child WM_SHOWWINDOW 1", "callwndprocret child WM_SHOWWINDOW",
                  "callwndproc child WM_WINDOWPOSCHANGING", "child WM_WINDOWPOSCHANGING",
                  "callwndprocret child WM_WINDOWPOSCHANGING", "callwndproc child WM_WINDOWPOSCHANGED",
                  "child WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE SHOWWINDOW NOCLIENTSIZE NOCLIENTMOVE",
                  "callwndprocret child WM_WINDOWPOSCHANGED", "returned"}},
        // A posted message is taken by the loop, not sent.
        HookCase{"PostedMessageIsTakenNotSent", {WH_CALLWNDPROC, WH_GETMESSAGE}, {}, one_popup,
                 [](auto&) { PostMessageA(first, WM_KEYDOWN, 'Q', 0); },
                 {"returned", "getmessage first WM_KEYDOWN", "first WM_KEYDOWN 0x51"}},
        HookCase{"TypedKey", {WH_KEYBOARD, WH_GETMESSAGE}, {}, one_popup, [](auto& h) { h.type("a"); },
                 {"keyboard 0x41 down", "getmessage first WM_KEYDOWN", "first WM_KEYDOWN 0x41", "getmessage first WM_CHAR",
                  "first WM_CHAR 'a'", "keyboard 0x41 up", "getmessage first WM_KEYUP", "first WM_KEYUP 0x41", "returned"}},
        // The eaten press and the text it typed never arrive; its release does.
        HookCase{"EatenKey", {WH_KEYBOARD, WH_CBT}, {-1, 'A'}, one_popup, [](auto& h) { h.type("ab"); },
                 {"keyboard 0x41 down", "cbt KEYSKIPPED 0x41", "keyboard 0x41 up", "first WM_KEYUP 0x41",
                  "keyboard 0x42 down", "first WM_KEYDOWN 0x42", "first WM_CHAR 'b'", "keyboard 0x42 up",
                  "first WM_KEYUP 0x42", "returned"}},
        // The mouse hook hears of the press before it activates the window, which hears it was clicked.
        HookCase{"ClickIntoAnInactiveWindow", {WH_MOUSE, WH_CBT}, {}, two_popups,
                 [](auto& h) { h.click_client(first, 20, 30); },
                 {"mouse first WM_MOUSEMOVE", "first WM_MOUSEMOVE 20,30", "mouse first WM_LBUTTONDOWN",
                  "cbt ACTIVATE first mouse", "second WM_NCACTIVATE 0", "second WM_ACTIVATE 0", "first WM_WINDOWPOSCHANGING",
                  "first WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOACTIVATE NOCLIENTSIZE NOCLIENTMOVE", "first WM_NCACTIVATE 1",
                  "first WM_ACTIVATE 2", "cbt SETFOCUS first from second", "second WM_KILLFOCUS", "first WM_SETFOCUS",
                  "first WM_LBUTTONDOWN 20,30 MK_LBUTTON", "mouse first WM_LBUTTONUP", "first WM_LBUTTONUP 20,30",
                  "returned"}},
        // An eaten press activates nothing.
        HookCase{"EatenClick", {WH_MOUSE, WH_CBT}, {-1, 0, WM_LBUTTONDOWN}, two_popups,
                 [](auto& h) { h.click_client(first, 20, 30); },
                 {"mouse first WM_MOUSEMOVE", "first WM_MOUSEMOVE 20,30", "mouse first WM_LBUTTONDOWN",
                  "cbt CLICKSKIPPED WM_LBUTTONDOWN", "mouse first WM_LBUTTONUP", "first WM_LBUTTONUP 20,30", "returned"}}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// Two keyboard hooks, the newer called first: what each does with the chain decides whether the
// older one hears the key.
struct ChainCase {
    const char* name;
    bool newer_calls_next;
    bool newer_unhooks_itself;   // at its first call, before it calls the next hook
    bool newer_unhooks_older;
    std::vector<std::string> expected;  // over a key pressed and released
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

struct Chain {
    const ChainCase* c = nullptr;
    HHOOK newer = nullptr;
    HHOOK older = nullptr;
    bool unhooked = false;
};

Chain chain;

std::string key_line(const char* hook, WPARAM vk, LPARAM lp) { return hook + hex(vk) + ((lp & (1u << 31)) ? " up" : " down"); }

LRESULT CALLBACK older_hook(int code, WPARAM wp, LPARAM lp) {
    mark(key_line("older", wp, lp));
    return CallNextHookEx(chain.older, code, wp, lp);
}

LRESULT CALLBACK newer_hook(int code, WPARAM wp, LPARAM lp) {
    mark(key_line("newer", wp, lp));
    if (!chain.unhooked && chain.c->newer_unhooks_itself) mark(UnhookWindowsHookEx(chain.newer) ? "newer gone" : "not unhooked");
    if (!chain.unhooked && chain.c->newer_unhooks_older) mark(UnhookWindowsHookEx(chain.older) ? "older gone" : "not unhooked");
    chain.unhooked = true;
    return chain.c->newer_calls_next ? CallNextHookEx(chain.newer, code, wp, lp) : 0;
}

class HookChain : public ::testing::TestWithParam<ChainCase> {
protected:
    w32::testing::Harness harness;
};

TEST_P(HookChain, RunsFromTheNewestHook) {
    message_log::start(harness);
    one_popup();
    harness.run_until_idle();
    chain = Chain{&GetParam()};
    chain.older = SetWindowsHookExA(WH_KEYBOARD, older_hook, nullptr, GetCurrentThreadId());
    chain.newer = SetWindowsHookExA(WH_KEYBOARD, newer_hook, nullptr, 0);
    ASSERT_NE(chain.older, nullptr);
    ASSERT_NE(chain.newer, nullptr);
    message_log::clear(message_log::Paint::left_out);
    harness.press('Q');
    EXPECT_EQ(message_log::lines(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HookChain,
    ::testing::Values(
        ChainCase{"NewerThenOlder", true, false, false,
                  {"newer 0x51 down", "older 0x51 down", "first WM_KEYDOWN 0x51", "newer 0x51 up", "older 0x51 up",
                   "first WM_KEYUP 0x51"}},
        ChainCase{"NewerEndsTheChain", false, false, false,
                  {"newer 0x51 down", "first WM_KEYDOWN 0x51", "newer 0x51 up", "first WM_KEYUP 0x51"}},
        // Unhooked inside its own call, it still passes that call on, and hears nothing after.
        ChainCase{"NewerUnhooksItself", true, true, false,
                  {"newer 0x51 down", "newer gone", "older 0x51 down", "first WM_KEYDOWN 0x51", "older 0x51 up",
                   "first WM_KEYUP 0x51"}},
        ChainCase{"NewerUnhooksTheOlder", true, false, true,
                  {"newer 0x51 down", "older gone", "first WM_KEYDOWN 0x51", "newer 0x51 up", "first WM_KEYUP 0x51"}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// A hook that sends a message is not called again for it: it would call itself without end.
int depth = 0, deepest = 0;

LRESULT CALLBACK sending_hook(int code, WPARAM wp, LPARAM lp) {
    ++depth;
    deepest = std::max(deepest, depth);
    char text[16];
    GetWindowTextA(reinterpret_cast<CWPSTRUCT*>(lp)->hwnd, text, sizeof text);
    --depth;
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(HookCalls, AHookIsNotCalledFromWithinItself) {
    w32::testing::Harness harness;
    message_log::start(harness);
    one_popup();
    ASSERT_NE(SetWindowsHookExA(WH_CALLWNDPROC, sending_hook, nullptr, 0), nullptr);
    char text[16] = "";
    EXPECT_EQ(GetWindowTextA(first, text, sizeof text), 5);
    EXPECT_STREQ(text, "first");
    EXPECT_EQ(deepest, 1);
}

// The CBT hook may move and size the window it is told of; the window before the new one in
// the z-order is named (HWND_TOP for a new top-level window, the last sibling for a child).
std::vector<HWND> insert_after;

LRESULT CALLBACK placing_hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
        auto* info = reinterpret_cast<CBT_CREATEWND*>(lp);
        insert_after.push_back(info->hwndInsertAfter);
        info->lpcs->x += 5;
        info->lpcs->cx = 120;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(HookCalls, TheCbtHookPlacesTheNewWindow) {
    w32::testing::Harness harness;
    message_log::start(harness);
    ASSERT_NE(SetWindowsHookExA(WH_CBT, placing_hook, nullptr, 0), nullptr);
    insert_after.clear();
    HWND top = create("top", 0, WS_POPUP, {10, 20, 200, 100});
    HWND one = create("one", 0, WS_CHILD, {1, 2, 30, 40}, top);
    create("two", 0, WS_CHILD, {1, 2, 30, 40}, top);
    RECT r{};
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_EQ(insert_after, (std::vector<HWND>{HWND_TOP, HWND_TOP, one}));
}

// A CBT hook that names another window to go after puts the new one there in the z-order.
struct InsertAfterCase {
    const char* name;
    const char* after;  // "top", "bottom", or the text of the sibling to go after
    std::vector<std::string> children;  // the parent's children from the top down
};

void PrintTo(const InsertAfterCase& c, std::ostream* os) { *os << c.name; }

HWND chosen_insert_after = nullptr;

LRESULT CALLBACK restacking_hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND && window_name(reinterpret_cast<HWND>(wp)) == "new")
        reinterpret_cast<CBT_CREATEWND*>(lp)->hwndInsertAfter = chosen_insert_after;
    return CallNextHookEx(nullptr, code, wp, lp);
}

HWND named_insert_after(const std::string& after, HWND first, HWND second) {
    if (after == "top") return HWND_TOP;
    if (after == "bottom") return HWND_BOTTOM;
    return after == "first" ? first : second;
}

std::vector<std::string> children_top_down(HWND parent) {
    std::vector<std::string> names;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) names.push_back(window_name(c));
    return names;
}

class CbtInsertAfter : public ::testing::TestWithParam<InsertAfterCase> {};

TEST_P(CbtInsertAfter, PlacesTheNewChild) {
    const InsertAfterCase& c = GetParam();
    w32::testing::Harness harness;
    message_log::start(harness);
    HWND top = create("top", 0, WS_POPUP, {10, 20, 200, 100});
    HWND first = create("first", 0, WS_CHILD, {1, 2, 30, 40}, top);
    HWND second = create("second", 0, WS_CHILD, {1, 2, 30, 40}, top);
    chosen_insert_after = named_insert_after(c.after, first, second);
    HHOOK hook = SetWindowsHookExA(WH_CBT, restacking_hook, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(create("new", 0, WS_CHILD, {1, 2, 30, 40}, top), nullptr);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(children_top_down(top), c.children);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CbtInsertAfter,
    ::testing::Values(InsertAfterCase{"Unchanged", "second", {"first", "second", "new"}},
                      InsertAfterCase{"Top", "top", {"new", "first", "second"}},
                      InsertAfterCase{"AfterTheFirst", "first", {"first", "new", "second"}},
                      InsertAfterCase{"Bottom", "bottom", {"first", "second", "new"}}),
    [](const ::testing::TestParamInfo<InsertAfterCase>& info) { return std::string(info.param.name); });

// A new top-level window the hook sends to the bottom goes below every other.
TEST(HookCalls, TheCbtHookMaySendANewWindowToTheBottom) {
    w32::testing::Harness harness;
    message_log::start(harness);
    HWND older = create("older", 0, WS_POPUP | WS_VISIBLE, {10, 20, 100, 100});
    chosen_insert_after = HWND_BOTTOM;
    HHOOK hook = SetWindowsHookExA(WH_CBT, restacking_hook, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    HWND made = create("new", 0, WS_POPUP, {10, 20, 100, 100});
    UnhookWindowsHookEx(hook);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetWindow(older, GW_HWNDLAST), made);
}

// The message hook sees what the loop takes before the window does, and may change it; a peek
// that leaves the message queued says so.
LRESULT CALLBACK changing_hook(int code, WPARAM wp, LPARAM lp) {
    auto* msg = reinterpret_cast<MSG*>(lp);
    if (msg->message == WM_CHAR && msg->wParam == 'a') msg->wParam = 'b';
    if (msg->message == WM_USER) mark(wp == PM_REMOVE ? "removed" : "peeked");
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(HookCalls, TheMessageHookMayChangeTheMessage) {
    w32::testing::Harness harness;
    message_log::start(harness);
    one_popup();
    harness.run_until_idle();
    ASSERT_NE(SetWindowsHookExA(WH_GETMESSAGE, changing_hook, nullptr, 0), nullptr);
    message_log::clear(message_log::Paint::left_out);
    harness.type("a");
    EXPECT_EQ(message_log::lines(), (std::vector<std::string>{"first WM_KEYDOWN 0x41", "first WM_CHAR 'b'", "first WM_KEYUP 0x41"}));
    message_log::clear();
    PostMessageA(first, WM_USER, 0, 0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, first, WM_USER, WM_USER, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessageA(&msg, first, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(message_log::lines(), (std::vector<std::string>{"peeked", "removed"}));
}

// With every activation and focus change refused, a window going away still takes them along:
// nothing is left naming a window that is gone.
TEST(HookCalls, RefusalsLeaveNoActiveOrFocusedWindowBehind) {
    w32::testing::Harness harness;
    message_log::start(harness);
    two_popups();
    child = create("child", WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, second);
    SetFocus(child);
    harness.run_until_idle();
    ASSERT_EQ(GetFocus(), child);
    answers = Answers{HCBT_SETFOCUS};
    ASSERT_NE(SetWindowsHookExA(WH_CBT, cbt_hook, nullptr, 0), nullptr);
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), nullptr);
    answers = Answers{HCBT_ACTIVATE};
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

struct InstallCase {
    const char* name;
    int kind;
    HOOKPROC proc;
    DWORD thread;
    DWORD error;
};

void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.name; }

class HookInstall : public ::testing::TestWithParam<InstallCase> {};

TEST_P(HookInstall, FailsWithTheReason) {
    const InstallCase& c = GetParam();
    SetLastError(0);
    EXPECT_EQ(SetWindowsHookExA(c.kind, c.proc, nullptr, c.thread), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HookInstall,
    ::testing::Values(InstallCase{"UnknownKind", 99, cbt_hook, 0, ERROR_INVALID_HOOK_FILTER},
                      InstallCase{"KindThePlatformHasNot", 6, cbt_hook, 0, ERROR_INVALID_HOOK_FILTER},
                      InstallCase{"NoProcedure", WH_CBT, nullptr, 0, ERROR_INVALID_FILTER_PROC},
                      InstallCase{"AnotherThread", WH_CBT, cbt_hook, GetCurrentThreadId() + 1, ERROR_INVALID_PARAMETER}),
    [](const ::testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.name); });

TEST(HookInstall, AHookIsTakenOutOnce) {
    HHOOK hook = SetWindowsHookExA(WH_MOUSE, mouse_hook, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    SetLastError(0);
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
}

}  // namespace
