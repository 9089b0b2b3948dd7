// Classes, creation and destruction, and what the window manager answers for bad handles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup_resources.h"
#include "testing/harness.h"

namespace {

std::vector<std::string> events;

LRESULT CALLBACK recording_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    char name[64] = {0};
    if (msg == WM_DESTROY || msg == WM_NCDESTROY) DefWindowProcA(hwnd, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
    switch (msg) {
    case WM_NCCREATE: events.push_back("nccreate"); break;
    case WM_CREATE: events.push_back("create"); break;
    case WM_DESTROY: events.push_back(std::string("destroy ") + name); break;
    case WM_NCDESTROY: events.push_back(std::string("ncdestroy ") + name); break;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Records the changes of style it hears of, and refuses WS_TABSTOP.
LRESULT CALLBACK style_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_STYLECHANGING || msg == WM_STYLECHANGED) {
        auto* styles = reinterpret_cast<STYLESTRUCT*>(lp);
        char line[80];
        std::snprintf(line, sizeof line, "%s %s %#lx %#lx", msg == WM_STYLECHANGING ? "changing" : "changed",
                      static_cast<int>(wp) == GWL_STYLE ? "style" : "exstyle", static_cast<unsigned long>(styles->styleOld),
                      static_cast<unsigned long>(styles->styleNew));
        events.push_back(line);
        if (msg == WM_STYLECHANGING && static_cast<int>(wp) == GWL_STYLE) styles->styleNew &= ~static_cast<DWORD>(WS_TABSTOP);
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK failing_create_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) return -1;
    return recording_proc(hwnd, msg, wp, lp);
}

WNDCLASSA make_class(const char* name, WNDPROC proc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return wc;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    w32::testing::Harness harness;
};

TEST_F(WindowTest, RegisteringTheSameClassTwiceFails) {
    WNDCLASSA wc = make_class("Twice", recording_proc);
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

// A null instance is the program's module, when registering and when looking a class up;
// system classes are found from any instance.
enum class Registration { system, null_instance, program };

struct ClassLookupCase {
    const char* name;  // also the class name, unless a system class
    const char* system_class;
    Registration registration;
    HINSTANCE create_with;  // the value 1 stands for the program's module
    bool found;
};

void PrintTo(const ClassLookupCase& c, std::ostream* os) { *os << c.name; }

class ClassLookup : public WindowTest, public ::testing::WithParamInterface<ClassLookupCase> {};

const auto program = reinterpret_cast<HINSTANCE>(1);
const auto stranger = reinterpret_cast<HINSTANCE>(0x7A000000);

TEST_P(ClassLookup, FindsWhatWindowsFinds) {
    const ClassLookupCase& c = GetParam();
    const char* class_name = c.registration == Registration::system ? c.system_class : c.name;
    HWND hwnd = nullptr;
    DWORD error = 0;
    harness.start([&](HINSTANCE module) {
        if (c.registration != Registration::system) {
            WNDCLASSA wc = make_class(class_name, recording_proc);
            wc.hInstance = c.registration == Registration::null_instance ? nullptr : module;
            if (!RegisterClassA(&wc)) return 1;
        }
        SetLastError(0);
        hwnd = CreateWindowExA(0, class_name, "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               c.create_with == program ? module : c.create_with, nullptr);
        error = GetLastError();
        return 0;
    }, setup_resources());
    ASSERT_EQ(harness.exit_code(), 0);
    EXPECT_EQ(hwnd != nullptr, c.found);
    if (!c.found) {
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassLookup,
    ::testing::Values(ClassLookupCase{"RegisteredNullCreatedNull", nullptr, Registration::null_instance, nullptr, true},
                      ClassLookupCase{"RegisteredNullCreatedProgram", nullptr, Registration::null_instance, program, true},
                      ClassLookupCase{"RegisteredProgramCreatedNull", nullptr, Registration::program, nullptr, true},
                      ClassLookupCase{"RegisteredProgramCreatedOther", nullptr, Registration::program, stranger, false},
                      ClassLookupCase{"DialogClassFromOther", "#32770", Registration::system, stranger, true},
                      ClassLookupCase{"ButtonFromOther", "BUTTON", Registration::system, stranger, true},
                      ClassLookupCase{"EditFromNull", "Edit", Registration::system, nullptr, true}),
    [](const ::testing::TestParamInfo<ClassLookupCase>& info) { return std::string(info.param.name); });

struct SystemClassCase {
    const char* asked;    // the name the window is created with
    const char* answer;   // what GetClassNameA says, spelt as Windows spells it
};

void PrintTo(const SystemClassCase& c, std::ostream* os) { *os << c.asked; }

class SystemClassName : public WindowTest, public ::testing::WithParamInterface<SystemClassCase> {};

// Any spelling finds the class; the window's class name is the registered one, whole or cut to
// the buffer with its terminating zero.
TEST_P(SystemClassName, IsAnsweredInWindowsSpelling) {
    const SystemClassCase& c = GetParam();
    std::string whole, cut;
    int whole_length = -1, cut_length = -1;
    harness.start([&](HINSTANCE module) {
        HWND hwnd = CreateWindowExA(0, c.asked, "", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, module, nullptr);
        if (!hwnd) return 1;
        char name[64];
        whole_length = GetClassNameA(hwnd, name, sizeof name);
        whole = name;
        char small[4];
        std::memset(small, 'x', sizeof small);
        cut_length = GetClassNameA(hwnd, small, sizeof small);
        cut.assign(small, sizeof small);
        DestroyWindow(hwnd);
        return 0;
    }, setup_resources());
    ASSERT_EQ(harness.exit_code(), 0);
    EXPECT_EQ(whole, c.answer);
    EXPECT_EQ(whole_length, static_cast<int>(std::strlen(c.answer)));
    EXPECT_EQ(cut, std::string(c.answer, 3) + '\0');
    EXPECT_EQ(cut_length, 3);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemClassName,
                         ::testing::Values(SystemClassCase{"BUTTON", "Button"}, SystemClassCase{"edit", "Edit"},
                                           SystemClassCase{"STATIC", "Static"}, SystemClassCase{"listbox", "ListBox"},
                                           SystemClassCase{"SCROLLBAR", "ScrollBar"},
                                           SystemClassCase{"combobox", "ComboBox"},
                                           SystemClassCase{"COMBOLBOX", "ComboLBox"},
                                           SystemClassCase{"#32770", "#32770"}),
                         [](const ::testing::TestParamInfo<SystemClassCase>& info) {
                             std::string name = info.param.answer;
                             return name[0] == '#' ? std::string("Dialog") : name;
                         });

TEST_F(WindowTest, AClassCopiedWithGetClassInfoRegistersAgainUnderAnotherName) {
    HWND edit = nullptr;
    DWORD second_error = 0;
    harness.start([&](HINSTANCE module) {
        WNDCLASSA wc{};
        if (!GetClassInfoA(nullptr, "EDIT", &wc)) return 1;
        wc.lpszClassName = "CopiedEdit";
        if (!RegisterClassA(&wc)) return 2;
        wc.hInstance = module;
        if (RegisterClassA(&wc)) return 3;
        second_error = GetLastError();
        edit = CreateWindowExA(0, "CopiedEdit", "text", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, module, nullptr);
        return 0;
    }, setup_resources());
    ASSERT_EQ(harness.exit_code(), 0);
    EXPECT_EQ(second_error, static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(harness.text(edit), "text");
}

TEST_F(WindowTest, CreationSendsNcCreateThenCreateInsideTheCall) {
    WNDCLASSA wc = make_class("Rec", recording_proc);
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "Rec", "w", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 20, 200, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "nccreate");
    EXPECT_EQ(events[1], "create");
    RECT client, window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    EXPECT_EQ(window.right - window.left, 200);
    EXPECT_EQ(client.right, 200 - 2 * GetSystemMetrics(SM_CXDLGFRAME));
    EXPECT_EQ(client.bottom, 100 - 2 * GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(WindowTest, CreateResultMinusOneFailsCreation) {
    WNDCLASSA wc = make_class("Fails", failing_create_proc);
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "Fails", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(events.back(), "ncdestroy x");
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedFirst) {
    WNDCLASSA wc = make_class("Rec", recording_proc);
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "Rec", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    HWND owned = CreateWindowExA(0, "Rec", "owned", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner, nullptr,
                                 wc.hInstance, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    events.clear();
    EXPECT_TRUE(DestroyWindow(owner));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "destroy owned");
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(IsWindow(owner));
}

TEST_F(WindowTest, ChildWithoutParentIsRefused) {
    WNDCLASSA wc = make_class("Rec", recording_proc);
    RegisterClassA(&wc);
    EXPECT_EQ(CreateWindowExA(0, "Rec", "c", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "c", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

HWND make_window(DWORD style, HWND parent, int id = 0) {
    return CreateWindowExA(0, "Rec", "w", style, 5, 6, 30, 40, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

TEST_F(WindowTest, TheDesktopIsTheParentOfTheTopLevelWindows) {
    WNDCLASSA wc = make_class("Rec", recording_proc);
    RegisterClassA(&wc);
    HWND desktop = GetDesktopWindow();
    ASSERT_TRUE(IsWindow(desktop));
    EXPECT_EQ(GetDesktopWindow(), desktop);
    RECT r, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    GetWindowRect(desktop, &r);
    EXPECT_TRUE(EqualRect(&r, &screen));
    EXPECT_EQ(GetAncestor(desktop, GA_PARENT), nullptr);
    EXPECT_EQ(GetParent(desktop), nullptr);

    HWND top = make_window(WS_POPUP | WS_VISIBLE, nullptr);
    EXPECT_EQ(GetParent(top), nullptr) << "a window without an owner";
    EXPECT_EQ(GetAncestor(top, GA_PARENT), desktop);
    EXPECT_EQ(GetWindow(desktop, GW_CHILD), top);

    HWND child = make_window(WS_CHILD | WS_CLIPSIBLINGS, desktop, 7);
    ASSERT_NE(child, nullptr) << "the desktop is a parent a WS_CHILD window may have";
    EXPECT_EQ(GetParent(child), desktop);
    EXPECT_EQ(GetAncestor(child, GA_PARENT), desktop);
    EXPECT_EQ(GetAncestor(child, GA_ROOT), child);
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(desktop));
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    GetWindowRect(child, &r);
    RECT on_screen{5, 6, 35, 46};
    EXPECT_TRUE(EqualRect(&r, &on_screen)) << "its position is on the screen";
    EXPECT_EQ(GetTopWindow(nullptr), child) << "it is one of the top-level windows";
    EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), top);

    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(desktop));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(WindowTest, AChildOfTheDesktopStaysAboveWhileTopmostButNeverTakesTheActivation) {
    WNDCLASSA wc = make_class("Rec", recording_proc);
    RegisterClassA(&wc);
    HWND top = make_window(WS_POPUP | WS_VISIBLE, nullptr);
    ASSERT_EQ(GetActiveWindow(), top);
    HWND child = make_window(WS_CHILD, GetDesktopWindow());
    SetWindowPos(child, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_EQ(GetActiveWindow(), top);
    HWND other = make_window(WS_POPUP, nullptr);
    EXPECT_EQ(GetTopWindow(nullptr), child) << "a new window comes below the topmost one";
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetTopWindow(nullptr), child) << "and stays there when it is activated";
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(nullptr), child) << "and so does a window brought to the top";
    EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), top);
    DestroyWindow(other);
    DestroyWindow(top);
    EXPECT_EQ(GetActiveWindow(), nullptr) << "the child of the desktop is left, and is not activated";
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowTest, SetWindowLongTellsOfAChangeOfStylesBeforeAndAfter) {
    WNDCLASSA wc = make_class("Styles", style_proc);
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "Styles", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    events.clear();
    EXPECT_EQ(static_cast<DWORD>(SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_BORDER | WS_TABSTOP))),
              static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_BORDER))
        << "the window took WS_TABSTOP away";
    SetWindowLongA(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    SetWindowLongA(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(events, (std::vector<std::string>{"changing style 0x80000000 0x80810000",
                                                "changed style 0x80000000 0x80800000", "changing exstyle 0 0x80",
                                                "changed exstyle 0 0x80"}))
        << "nothing is said when nothing changes";
    DestroyWindow(hwnd);
}

TEST_F(WindowTest, DestroyedAndNullHandlesGetWindowsAnswers) {
    WNDCLASSA wc = make_class("Rec", recording_proc);
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "Rec", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    DestroyWindow(hwnd);
    EXPECT_EQ(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(DestroyWindow(hwnd));
    EXPECT_FALSE(DestroyWindow(nullptr));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(nullptr, 12345));
    RECT r;
    EXPECT_FALSE(GetClientRect(hwnd, &r));
    EXPECT_EQ(GetDC(hwnd), nullptr);
    EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
}

// A program's class goes away only once no window of it is left; system classes are not its to
// remove.
struct UnregisterCase {
    const char* name;
    const char* class_name;
    bool window_left;
    BOOL result;
    DWORD error;
};

void PrintTo(const UnregisterCase& c, std::ostream* os) { *os << c.name; }

class Unregistering : public WindowTest, public ::testing::WithParamInterface<UnregisterCase> {};

TEST_P(Unregistering, RemovesOnlyAClassWithoutWindows) {
    const UnregisterCase& c = GetParam();
    WNDCLASSA wc = make_class("Going", recording_proc);
    ATOM first = RegisterClassA(&wc);
    ASSERT_NE(first, 0);
    HWND hwnd = CreateWindowExA(0, "Going", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    if (!c.window_left) DestroyWindow(hwnd);
    SetLastError(0);
    EXPECT_EQ(UnregisterClassA(c.class_name, wc.hInstance), c.result);
    if (!c.result) {
        EXPECT_EQ(GetLastError(), c.error);
        return;
    }
    // Registered again, it is a new class with an atom of its own.
    ATOM again = RegisterClassA(&wc);
    EXPECT_NE(again, 0);
    EXPECT_NE(again, first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unregistering,
    ::testing::Values(UnregisterCase{"WithoutWindows", "Going", false, TRUE, 0},
                      UnregisterCase{"NameInOtherCase", "GOING", false, TRUE, 0},
                      UnregisterCase{"WithAWindowLeft", "Going", true, FALSE, ERROR_CLASS_HAS_WINDOWS},
                      UnregisterCase{"Unknown", "Stranger", false, FALSE, ERROR_CLASS_DOES_NOT_EXIST},
                      UnregisterCase{"SystemClass", "BUTTON", false, FALSE, ERROR_CLASS_DOES_NOT_EXIST}),
    [](const ::testing::TestParamInfo<UnregisterCase>& info) { return std::string(info.param.name); });

LRESULT CALLBACK later_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

// The class's values and extra bytes as a window reads and changes them; a new procedure is
// for the windows made afterwards.
TEST_F(WindowTest, ClassLongsReadAndChangeTheClass) {
    WNDCLASSA wc = make_class("Longs", recording_proc);
    wc.cbClsExtra = 8;
    ATOM atom = RegisterClassA(&wc);
    HWND first = CreateWindowExA(0, "Longs", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetClassLongA(first, GCW_ATOM), atom);
    EXPECT_EQ(GetClassLongA(first, GCL_CBCLSEXTRA), 8u);
    EXPECT_EQ(GetClassLongA(first, 4), 0u);
    EXPECT_EQ(SetClassLongA(first, 4, 1234), 0u);
    EXPECT_EQ(GetClassLongA(first, 4), 1234u);
    SetLastError(0);
    EXPECT_EQ(GetClassLongA(first, 6), 0u);  // four bytes from 6 run past the eighth
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(SetClassLongA(first, GCW_ATOM, 1), 0u);
    EXPECT_EQ(GetClassLongA(first, GCW_ATOM), atom);

    HBRUSH brush = GetSysColorBrush(COLOR_3DFACE);
    EXPECT_EQ(SetClassLongPtrA(first, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush)),
              reinterpret_cast<ULONG_PTR>(wc.hbrBackground));
    EXPECT_EQ(GetClassLongPtrA(first, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(brush));
    SetClassLongA(first, GCL_STYLE, CS_DBLCLKS);
    EXPECT_EQ(GetClassLongA(first, GCL_STYLE), static_cast<DWORD>(CS_DBLCLKS));

    SetClassLongPtrA(first, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(later_proc));
    HWND second = CreateWindowExA(0, "Longs", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(first, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(recording_proc));
    EXPECT_EQ(GetWindowLongPtrA(second, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(later_proc));
}

}  // namespace
