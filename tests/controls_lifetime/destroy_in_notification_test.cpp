// A parent may destroy a control inside any notification the control sends it, whatever input
// led there. The control must then unwind without touching freed state (the sanitizer build
// runs this table too) and fall silent, and the rest of the window must go on working.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "setup_resources.h"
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

// Items to choose from, and lines for a multi-line edit to scroll.
void fill(HWND control, const std::string& cls, DWORD style) {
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
    if (cls == "EDIT" && (style & ES_MULTILINE)) SetWindowTextA(control, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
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

COMBOBOXINFO combo_info(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    return info;
}

void click(Harness& h, const Scene& s) { h.click(s.control); }

void click_second_item(Harness& h, const Scene& s) { click_item(h, s.control, 1); }

void double_click_second_item(Harness& h, const Scene& s) {
    RECT r = item_rect(s.control, 1);
    h.double_click_client(s.control, r.left + 4, (r.top + r.bottom) / 2);
}

void click_elsewhere(Harness& h, const Scene& s) {
    SetFocus(s.control);
    h.click(s.other);
}

void type(Harness& h, const Scene& s) {
    SetFocus(s.control);
    h.type("t");
}

template <UINT vk>
void press(Harness& h, const Scene& s) {
    SetFocus(s.control);
    h.press(vk);
}

void replace_past_the_limit(Harness&, const Scene& s) {
    SendMessageA(s.control, EM_LIMITTEXT, 2, 0);
    SendMessageA(s.control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
}

void wheel(Harness& h, const Scene& s) {
    SetFocus(s.control);
    RECT r;
    GetWindowRect(s.control, &r);
    h.wheel_at((r.left + r.right) / 2, (r.top + r.bottom) / 2, -WHEEL_DELTA);
}

void scroll_a_line(Harness&, const Scene& s) { SendMessageA(s.control, WM_VSCROLL, SB_LINEDOWN, 0); }

void click_drop_button(Harness& h, const Scene& s) {
    RECT b = combo_info(s.control).rcButton;
    h.click_client(s.control, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

void click_edit_field(Harness& h, const Scene& s) { h.click(combo_info(s.control).hwndItem); }

template <UINT vk>
void press_in_dropped_list(Harness& h, const Scene& s) {
    press<VK_F4>(h, s);
    h.press(vk);
}

void click_dropped_item(Harness& h, const Scene& s) {
    press<VK_F4>(h, s);
    click_item(h, combo_info(s.control).hwndList, 2);
}

void click_beside_dropped_list(Harness& h, const Scene& s) {
    press<VK_F4>(h, s);
    h.click(s.other);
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
    {"ButtonClickedByMouse", "BUTTON", BS_PUSHBUTTON, BN_CLICKED, click},
    {"ButtonClickedBySpace", "BUTTON", BS_PUSHBUTTON, BN_CLICKED, press<VK_SPACE>},
    {"CheckBoxClicked", "BUTTON", BS_AUTOCHECKBOX, BN_CLICKED, click},

    {"EditSetFocusByClick", "EDIT", ES_AUTOHSCROLL, EN_SETFOCUS, click},
    {"EditKillFocusByClickElsewhere", "EDIT", ES_AUTOHSCROLL, EN_KILLFOCUS, click_elsewhere},
    {"EditUpdateByTyping", "EDIT", ES_AUTOHSCROLL, EN_UPDATE, type},
    {"EditChangeByTyping", "EDIT", ES_AUTOHSCROLL, EN_CHANGE, type},
    {"EditMaxTextByReplacing", "EDIT", ES_AUTOHSCROLL, EN_MAXTEXT, replace_past_the_limit},
    {"EditVScrollByWheel", "EDIT", kMultiline, EN_VSCROLL, wheel},
    {"EditVScrollByScrollBar", "EDIT", kMultiline, EN_VSCROLL, scroll_a_line},

    {"ListBoxSetFocusByClick", "LISTBOX", kList, LBN_SETFOCUS, click_second_item},
    {"ListBoxKillFocusByClickElsewhere", "LISTBOX", kList, LBN_KILLFOCUS, click_elsewhere},
    {"ListBoxSelChangeByClick", "LISTBOX", kList, LBN_SELCHANGE, click_second_item},
    {"ListBoxSelChangeByKey", "LISTBOX", kList, LBN_SELCHANGE, press<VK_DOWN>},
    {"ListBoxDoubleClick", "LISTBOX", kList, LBN_DBLCLK, double_click_second_item},

    {"DropListSetFocusByClick", "COMBOBOX", kDropList, CBN_SETFOCUS, click},
    {"DropListKillFocusByClickElsewhere", "COMBOBOX", kDropList, CBN_KILLFOCUS, click_elsewhere},
    {"DropListDropDownByButton", "COMBOBOX", kDropList, CBN_DROPDOWN, click_drop_button},
    {"DropListDropDownByKey", "COMBOBOX", kDropList, CBN_DROPDOWN, press<VK_F4>},
    {"DropListSelEndOkByKey", "COMBOBOX", kDropList, CBN_SELENDOK, press<VK_DOWN>},
    {"DropListSelChangeByKey", "COMBOBOX", kDropList, CBN_SELCHANGE, press<VK_DOWN>},
    {"DropListSelChangeInTheDroppedList", "COMBOBOX", kDropList, CBN_SELCHANGE, press_in_dropped_list<VK_DOWN>},
    {"DropListSelEndOkByClickOnAnItem", "COMBOBOX", kDropList, CBN_SELENDOK, click_dropped_item},
    {"DropListCloseUpByClickOnAnItem", "COMBOBOX", kDropList, CBN_CLOSEUP, click_dropped_item},
    {"DropListSelEndOkByEnter", "COMBOBOX", kDropList, CBN_SELENDOK, press_in_dropped_list<VK_RETURN>},
    {"DropListCloseUpByEnter", "COMBOBOX", kDropList, CBN_CLOSEUP, press_in_dropped_list<VK_RETURN>},
    {"DropListSelEndCancelByEscape", "COMBOBOX", kDropList, CBN_SELENDCANCEL, press_in_dropped_list<VK_ESCAPE>},
    {"DropListSelEndCancelByClickElsewhere", "COMBOBOX", kDropList, CBN_SELENDCANCEL, click_beside_dropped_list},
    {"DropDownSetFocusByClick", "COMBOBOX", kDropDown, CBN_SETFOCUS, click_edit_field},
    {"DropDownEditUpdateByTyping", "COMBOBOX", kDropDown, CBN_EDITUPDATE, type},
    {"DropDownEditChangeByTyping", "COMBOBOX", kDropDown, CBN_EDITCHANGE, type},
    {"DropDownSelEndOkByKey", "COMBOBOX", kDropDown, CBN_SELENDOK, press<VK_DOWN>},
    {"DropDownDropDownByButton", "COMBOBOX", kDropDown, CBN_DROPDOWN, click_drop_button},

    {"ListViewSetFocusByClick", WC_LISTVIEWA, LVS_LIST, NM_SETFOCUS, click_second_item},
    {"ListViewItemChangingAsItTakesTheFocus", WC_LISTVIEWA, LVS_LIST, LVN_ITEMCHANGING, click_second_item},
    {"ListViewItemChangedByClick", WC_LISTVIEWA, LVS_LIST, LVN_ITEMCHANGED, click_second_item},
    {"ListViewItemChangedByKey", WC_LISTVIEWA, LVS_LIST, LVN_ITEMCHANGED, press<VK_DOWN>},
    {"ListViewClick", WC_LISTVIEWA, LVS_LIST, NM_CLICK, click_second_item},
    {"ListViewDoubleClick", WC_LISTVIEWA, LVS_LIST, NM_DBLCLK, double_click_second_item},
    {"ListViewReturn", WC_LISTVIEWA, LVS_LIST, NM_RETURN, press<VK_RETURN>},
    {"ListViewKillFocusByClickElsewhere", WC_LISTVIEWA, LVS_LIST, NM_KILLFOCUS, click_elsewhere},
};

// One program serves every row, each in a window of its own, so that the table also runs as
// one process.
class DestroyInNotification : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        harness_ = new Harness();
        harness_->start(program, setup_resources());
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
        fill(g_scene.control, c.cls, c.style);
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
