// A parent may destroy a control inside any notification the control sends it, whatever input
// led there. The control must then unwind without touching freed state (the sanitizer build
// runs this table too) and fall silent, and the rest of the window must go on working.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "testing/harness.h"
#include "testing/test_program.h"

namespace {

using w32::testing::Harness;

constexpr const char* kParentClass = "LifetimeParent";
constexpr int kControlId = 100;
constexpr int kOtherId = 101;

// One row's window: the control under test and a plain edit that holds the focus first.
struct Scene {
    HWND window = nullptr;
    HWND control = nullptr;
    HWND other = nullptr;
    UINT destroy_on = 0;
    bool destroying = false;  // what the control says as it goes is neither counted nor answered
    bool destroyed = false;
    int heard_after = 0;  // notifications from the control once it was destroyed
};

Scene g_scene;
HINSTANCE g_instance = nullptr;

void heard(HWND from, UINT code) {
    if (from != g_scene.control || g_scene.destroying) return;
    if (g_scene.destroyed) {
        ++g_scene.heard_after;
    } else if (code == g_scene.destroy_on) {
        g_scene.destroying = true;
        DestroyWindow(from);
        g_scene.destroying = false;
        g_scene.destroyed = true;
    }
}

LRESULT CALLBACK parent_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) heard(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        heard(header->hwndFrom, header->code);
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

int program(HINSTANCE instance) {
    g_instance = instance;
    w32::testing::register_window_class(instance, kParentClass, parent_proc, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    return w32::testing::run_message_loop();
}

HWND child(const char* cls, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, g_scene.window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, nullptr);
}

void fill(HWND control, const std::string& cls) {
    for (const char* text : {"one", "two", "three"}) {
        if (cls == "LISTBOX") SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (cls == "COMBOBOX") SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (cls == WC_LISTVIEWA) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = 99;
            item.pszText = const_cast<LPSTR>(text);
            SendMessageA(control, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    if (cls == "EDIT") SetWindowTextA(control, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
}

// --- How each row brings the notification about ------------------------------------------------

RECT item_rect(HWND list, int index) {
    char cls[32] = {};
    GetClassNameA(list, cls, sizeof cls);
    RECT r{LVIR_LABEL, 0, 0, 0};
    SendMessageA(list, lstrcmpiA(cls, WC_LISTVIEWA) == 0 ? LVM_GETITEMRECT : LB_GETITEMRECT,
                 static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

void click_item(Harness& h, HWND list, int index) {
    RECT r = item_rect(list, index);
    h.click_client(list, r.left + 4, (r.top + r.bottom) / 2);
}

void double_click_item(Harness& h, HWND list, int index) {
    RECT r = item_rect(list, index);
    h.double_click_client(list, r.left + 4, (r.top + r.bottom) / 2);
}

COMBOBOXINFO combo_info(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    return info;
}

void focus_and_press(Harness& h, const Scene& s, UINT vk) {
    SetFocus(s.control);
    h.press(vk);
}

void drop_and_press(Harness& h, const Scene& s, UINT vk) {
    focus_and_press(h, s, VK_F4);
    h.press(vk);
}

void click_button(Harness& h, const Scene& s) {
    RECT b = combo_info(s.control).rcButton;
    h.click_client(s.control, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

struct Case {
    const char* name;
    const char* cls;
    DWORD style;
    UINT destroy_on;
    void (*provoke)(Harness&, const Scene&);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kDropDown = CBS_DROPDOWN | WS_VSCROLL;
constexpr DWORD kMultiline = ES_MULTILINE | WS_VSCROLL;

const Case kCases[] = {
    {"ButtonClickedByMouse", "BUTTON", BS_PUSHBUTTON, BN_CLICKED, [](Harness& h, const Scene& s) { h.click(s.control); }},
    {"ButtonClickedBySpace", "BUTTON", BS_PUSHBUTTON, BN_CLICKED,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_SPACE); }},
    {"CheckBoxClicked", "BUTTON", BS_AUTOCHECKBOX, BN_CLICKED, [](Harness& h, const Scene& s) { h.click(s.control); }},

    {"EditSetFocusByClick", "EDIT", ES_AUTOHSCROLL, EN_SETFOCUS, [](Harness& h, const Scene& s) { h.click(s.control); }},
    {"EditKillFocusByClickElsewhere", "EDIT", ES_AUTOHSCROLL, EN_KILLFOCUS,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.click(s.other);
     }},
    {"EditUpdateByTyping", "EDIT", ES_AUTOHSCROLL, EN_UPDATE,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.type("x");
     }},
    {"EditChangeByTyping", "EDIT", ES_AUTOHSCROLL, EN_CHANGE,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.type("x");
     }},
    {"EditMaxTextByReplacing", "EDIT", ES_AUTOHSCROLL, EN_MAXTEXT,
     [](Harness&, const Scene& s) {
         SendMessageA(s.control, EM_LIMITTEXT, 2, 0);
         SendMessageA(s.control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
     }},
    {"EditVScrollByWheel", "EDIT", kMultiline, EN_VSCROLL,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         RECT r;
         GetWindowRect(s.control, &r);
         h.wheel_at((r.left + r.right) / 2, (r.top + r.bottom) / 2, -WHEEL_DELTA);
     }},
    {"EditVScrollByScrollBar", "EDIT", kMultiline, EN_VSCROLL,
     [](Harness&, const Scene& s) { SendMessageA(s.control, WM_VSCROLL, SB_LINEDOWN, 0); }},

    {"ListBoxSetFocusByClick", "LISTBOX", kList, LBN_SETFOCUS, [](Harness& h, const Scene& s) { click_item(h, s.control, 1); }},
    {"ListBoxKillFocusByClickElsewhere", "LISTBOX", kList, LBN_KILLFOCUS,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.click(s.other);
     }},
    {"ListBoxSelChangeByClick", "LISTBOX", kList, LBN_SELCHANGE, [](Harness& h, const Scene& s) { click_item(h, s.control, 1); }},
    {"ListBoxSelChangeByKey", "LISTBOX", kList, LBN_SELCHANGE, [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_DOWN); }},
    {"ListBoxDoubleClick", "LISTBOX", kList, LBN_DBLCLK, [](Harness& h, const Scene& s) { double_click_item(h, s.control, 1); }},

    {"DropListSetFocusByClick", "COMBOBOX", kDropList, CBN_SETFOCUS, [](Harness& h, const Scene& s) { h.click(s.control); }},
    {"DropListKillFocusByClickElsewhere", "COMBOBOX", kDropList, CBN_KILLFOCUS,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.click(s.other);
     }},
    {"DropListDropDownByButton", "COMBOBOX", kDropList, CBN_DROPDOWN, click_button},
    {"DropListDropDownByKey", "COMBOBOX", kDropList, CBN_DROPDOWN,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_F4); }},
    {"DropListSelEndOkByKey", "COMBOBOX", kDropList, CBN_SELENDOK,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_DOWN); }},
    {"DropListSelChangeByKey", "COMBOBOX", kDropList, CBN_SELCHANGE,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_DOWN); }},
    {"DropListSelChangeInTheDroppedList", "COMBOBOX", kDropList, CBN_SELCHANGE,
     [](Harness& h, const Scene& s) { drop_and_press(h, s, VK_DOWN); }},
    {"DropListSelEndOkByClickOnAnItem", "COMBOBOX", kDropList, CBN_SELENDOK,
     [](Harness& h, const Scene& s) {
         focus_and_press(h, s, VK_F4);
         click_item(h, combo_info(s.control).hwndList, 2);
     }},
    {"DropListCloseUpByClickOnAnItem", "COMBOBOX", kDropList, CBN_CLOSEUP,
     [](Harness& h, const Scene& s) {
         focus_and_press(h, s, VK_F4);
         click_item(h, combo_info(s.control).hwndList, 2);
     }},
    {"DropListSelEndOkByEnter", "COMBOBOX", kDropList, CBN_SELENDOK,
     [](Harness& h, const Scene& s) { drop_and_press(h, s, VK_RETURN); }},
    {"DropListCloseUpByEnter", "COMBOBOX", kDropList, CBN_CLOSEUP,
     [](Harness& h, const Scene& s) { drop_and_press(h, s, VK_RETURN); }},
    {"DropListSelEndCancelByEscape", "COMBOBOX", kDropList, CBN_SELENDCANCEL,
     [](Harness& h, const Scene& s) { drop_and_press(h, s, VK_ESCAPE); }},
    {"DropListSelEndCancelByClickElsewhere", "COMBOBOX", kDropList, CBN_SELENDCANCEL,
     [](Harness& h, const Scene& s) {
         focus_and_press(h, s, VK_F4);
         h.click(s.other);
     }},
    {"DropDownSetFocusByClick", "COMBOBOX", kDropDown, CBN_SETFOCUS,
     [](Harness& h, const Scene& s) { h.click(combo_info(s.control).hwndItem); }},
    {"DropDownEditUpdateByTyping", "COMBOBOX", kDropDown, CBN_EDITUPDATE,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.type("t");
     }},
    {"DropDownEditChangeByTyping", "COMBOBOX", kDropDown, CBN_EDITCHANGE,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.type("t");
     }},
    {"DropDownSelEndOkByKey", "COMBOBOX", kDropDown, CBN_SELENDOK,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_DOWN); }},
    {"DropDownDropDownByButton", "COMBOBOX", kDropDown, CBN_DROPDOWN, click_button},

    {"ListViewSetFocusByClick", WC_LISTVIEWA, LVS_LIST, NM_SETFOCUS,
     [](Harness& h, const Scene& s) { click_item(h, s.control, 1); }},
    {"ListViewItemChangingAsItTakesTheFocus", WC_LISTVIEWA, LVS_LIST, LVN_ITEMCHANGING,
     [](Harness& h, const Scene& s) { click_item(h, s.control, 1); }},
    {"ListViewItemChangedByClick", WC_LISTVIEWA, LVS_LIST, LVN_ITEMCHANGED,
     [](Harness& h, const Scene& s) { click_item(h, s.control, 1); }},
    {"ListViewItemChangedByKey", WC_LISTVIEWA, LVS_LIST, LVN_ITEMCHANGED,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_DOWN); }},
    {"ListViewClick", WC_LISTVIEWA, LVS_LIST, NM_CLICK, [](Harness& h, const Scene& s) { click_item(h, s.control, 1); }},
    {"ListViewDoubleClick", WC_LISTVIEWA, LVS_LIST, NM_DBLCLK,
     [](Harness& h, const Scene& s) { double_click_item(h, s.control, 1); }},
    {"ListViewReturn", WC_LISTVIEWA, LVS_LIST, NM_RETURN,
     [](Harness& h, const Scene& s) { focus_and_press(h, s, VK_RETURN); }},
    {"ListViewKillFocusByClickElsewhere", WC_LISTVIEWA, LVS_LIST, NM_KILLFOCUS,
     [](Harness& h, const Scene& s) {
         SetFocus(s.control);
         h.click(s.other);
     }},
};

// One program serves every row, each in a window of its own, so that the table also runs as
// one process.
class DestroyInNotification : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        harness_ = new Harness();
        harness_->start(program);
    }
    static void TearDownTestSuite() {
        delete harness_;
        harness_ = nullptr;
    }

    void SetUp() override {
        const Case& c = GetParam();
        harness_->advance(1000);  // the last row's clicks make no double click with this row's
        g_scene = Scene{};
        g_scene.window = CreateWindowExA(0, kParentClass, "Lifetime", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400,
                                         300, nullptr, nullptr, g_instance, nullptr);
        g_scene.control = child(c.cls, c.style, 20, 20, 200, 100, kControlId);
        g_scene.other = child("EDIT", ES_AUTOHSCROLL, 20, 200, 150, 22, kOtherId);
        ASSERT_NE(g_scene.control, nullptr);
        fill(g_scene.control, c.cls);
        SetFocus(g_scene.other);
        harness_->run_until_idle();
        g_scene.destroy_on = c.destroy_on;
    }
    void TearDown() override {
        DestroyWindow(g_scene.window);
        harness_->run_until_idle();
    }

    static Harness* harness_;
};

Harness* DestroyInNotification::harness_ = nullptr;

TEST_P(DestroyInNotification, TheControlUnwindsAndFallsSilent) {
    GetParam().provoke(*harness_, g_scene);
    ASSERT_TRUE(g_scene.destroyed) << "the control never sent the notification";
    EXPECT_FALSE(IsWindow(g_scene.control));
    EXPECT_EQ(g_scene.heard_after, 0) << "a destroyed control kept notifying its parent";
    ASSERT_FALSE(harness_->finished());
    harness_->click(g_scene.other);
    harness_->type("ok");
    char text[16] = {};
    GetWindowTextA(g_scene.other, text, sizeof text);
    EXPECT_STREQ(text, "ok") << "the window goes on working";
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyInNotification, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
