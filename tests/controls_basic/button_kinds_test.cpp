// The kinds of button beside the push button and the two-state check box: what each tells its
// parent, radio groups and their tab stops, three states, group boxes, owner drawing, the
// pushed state as messages, painting into a given DC, custom drawing and the look of each.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "controls_program.h"
#include "picture_check.h"

namespace {

using controls_test::codes_from;
using controls_test::control;
using controls_test::program;

constexpr int kButton = 10, kOther = 20;

class ButtonKindsTest : public ::testing::Test {
protected:
    void start_with(std::vector<controls_test::ControlSpec> specs) {
        specs.push_back({kOther, "EDIT", "", WS_BORDER | WS_TABSTOP | WS_GROUP, {300, 300, 100, 20}});
        controls_test::start(harness, specs);
    }
    void start_one(DWORD style, const char* text = "Button") { start_with({{kButton, "BUTTON", text, style, {10, 10, 120, 24}}}); }
    POINT centre_of(HWND hwnd) {
        RECT r = controls_test::screen_rect(hwnd);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void double_click(HWND hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        harness.double_click_client(hwnd, r.right / 2, r.bottom / 2);
    }
    LRESULT check_of(HWND hwnd) { return SendMessageA(hwnd, BM_GETCHECK, 0, 0); }
    bool tab_stop(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) != 0; }
    w32::testing::Harness harness;
};

struct NotifyCase {
    const char* name;
    DWORD style;
    std::vector<int> codes;  // focus by a double click, then the focus elsewhere
};

class ButtonNotifyTest : public ButtonKindsTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(ButtonNotifyTest, TheParentHearsWhatTheKindAndBsNotifyAskFor) {
    start_one(GetParam().style | WS_TABSTOP);
    double_click(control(kButton));
    harness.click(control(kOther));
    EXPECT_EQ(codes_from(kButton), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonNotifyTest,
    ::testing::Values(NotifyCase{"push", BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},
                      NotifyCase{"push_notify", BS_PUSHBUTTON | BS_NOTIFY, {BN_SETFOCUS, BN_CLICKED, BN_DOUBLECLICKED, BN_CLICKED, BN_KILLFOCUS}},
                      NotifyCase{"check_box_notify", BS_AUTOCHECKBOX | BS_NOTIFY, {BN_SETFOCUS, BN_CLICKED, BN_DOUBLECLICKED, BN_CLICKED, BN_KILLFOCUS}},
                      NotifyCase{"check_box", BS_CHECKBOX, {BN_CLICKED, BN_CLICKED}},
                      NotifyCase{"radio", BS_RADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED, BN_CLICKED}},
                      NotifyCase{"user", BS_USERBUTTON, {BN_CLICKED, BN_DOUBLECLICKED, BN_CLICKED}},
                      NotifyCase{"owner_draw", BS_OWNERDRAW, {BN_CLICKED, BN_DOUBLECLICKED, BN_CLICKED}},
                      NotifyCase{"group_box", BS_GROUPBOX, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DialogCodeCase {
    const char* name;
    DWORD style;
    LRESULT code;
};

class ButtonDialogCodeTest : public ButtonKindsTest, public ::testing::WithParamInterface<DialogCodeCase> {};

TEST_P(ButtonDialogCodeTest, EachKindTellsTheDialogManagerWhatItIs) {
    start_one(GetParam().style);
    EXPECT_EQ(SendMessageA(control(kButton), WM_GETDLGCODE, 0, 0), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonDialogCodeTest,
                         ::testing::Values(DialogCodeCase{"group_box", BS_GROUPBOX, DLGC_STATIC},
                                           DialogCodeCase{"user", BS_USERBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                                           DialogCodeCase{"radio", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                                           DialogCodeCase{"auto_radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                                           DialogCodeCase{"three_state", BS_AUTO3STATE, DLGC_BUTTON},
                                           DialogCodeCase{"owner_draw", BS_OWNERDRAW, DLGC_BUTTON}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
    const char* name;
    DWORD style;
    WPARAM set;
    LRESULT got;
};

class ButtonCheckTest : public ButtonKindsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ButtonCheckTest, BmSetCheckTakesTheStatesTheKindHas) {
    start_one(GetParam().style);
    SendMessageA(control(kButton), BM_SETCHECK, GetParam().set, 0);
    EXPECT_EQ(check_of(control(kButton)), GetParam().got);
    EXPECT_TRUE(codes_from(kButton).empty()) << "setting the check is no click";
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCheckTest,
                         ::testing::Values(CheckCase{"two_state_checked", BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
                                           CheckCase{"two_state_indeterminate_is_checked", BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
                                           CheckCase{"three_state_indeterminate", BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
                                           CheckCase{"three_state_checked", BS_AUTO3STATE, BST_CHECKED, BST_CHECKED},
                                           CheckCase{"three_state_beyond", BS_AUTO3STATE, 7, BST_INDETERMINATE},
                                           CheckCase{"radio_indeterminate_is_checked", BS_RADIOBUTTON, BST_INDETERMINATE, BST_CHECKED},
                                           CheckCase{"push_button_has_none", BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
                                           CheckCase{"group_box_has_none", BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonKindsTest, AnAutomaticThreeStateBoxGoesRoundItsStatesOnEachClick) {
    start_one(BS_AUTO3STATE | WS_TABSTOP);
    std::vector<LRESULT> seen;
    for (int i = 0; i < 4; ++i) {
        harness.click(control(kButton));
        seen.push_back(check_of(control(kButton)));
    }
    EXPECT_EQ(seen, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_EQ(codes_from(kButton).size(), 4u);
}

TEST_F(ButtonKindsTest, AnAutomaticRadioButtonTakesTheCheckFromItsGroupAndTheTabStopFollows) {
    constexpr int kFirst = 1, kSecond = 2, kThird = 3, kNextGroup = 4;
    start_with({{kFirst, "BUTTON", "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {10, 10, 100, 16}},
                {kSecond, "BUTTON", "Two", BS_AUTORADIOBUTTON, {10, 30, 100, 16}},
                {kThird, "BUTTON", "Three", BS_AUTORADIOBUTTON, {10, 50, 100, 16}},
                {kNextGroup, "BUTTON", "Elsewhere", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {10, 80, 100, 16}}});
    SendMessageA(control(kFirst), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(control(kNextGroup), BM_SETCHECK, BST_CHECKED, 0);
    harness.click(control(kThird));
    EXPECT_EQ(check_of(control(kFirst)), BST_UNCHECKED);
    EXPECT_EQ(check_of(control(kSecond)), BST_UNCHECKED);
    EXPECT_EQ(check_of(control(kThird)), BST_CHECKED);
    EXPECT_EQ(check_of(control(kNextGroup)), BST_CHECKED) << "another group keeps its check";
    EXPECT_FALSE(tab_stop(control(kFirst))) << "an unchecked radio button is no tab stop";
    EXPECT_TRUE(tab_stop(control(kThird)));
    EXPECT_TRUE(tab_stop(control(kNextGroup)));
    EXPECT_EQ(codes_from(kThird), std::vector<int>{BN_CLICKED});
    EXPECT_TRUE(codes_from(kFirst).empty());
}

// Records what reaches a button before its own procedure.
struct Spy {
    static inline WNDPROC button_proc = nullptr;
    static inline std::vector<std::string> log;
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
        switch (msg) {
        case BM_SETSTATE: log.push_back("setstate " + std::to_string(wparam)); break;
        case WM_STYLECHANGING: log.push_back("stylechanging"); break;
        case WM_STYLECHANGED: log.push_back("stylechanged"); break;
        case WM_PAINT: log.push_back("paint"); break;
        default: break;
        }
        return CallWindowProcA(button_proc, hwnd, msg, wparam, lparam);
    }
    static std::vector<std::string> states() {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.rfind("setstate", 0) == 0) out.push_back(entry);
        return out;
    }
    static void attach(HWND hwnd) {
        log.clear();
        button_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    }
};

TEST_F(ButtonKindsTest, SpaceAndTheMouseTakeTheCaptureAndPressThroughBmSetState) {
    start_one(BS_PUSHBUTTON | WS_TABSTOP);
    HWND button = control(kButton);
    harness.click(button);
    Spy::attach(button);
    harness.hold(VK_SPACE, true);
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(Spy::states(), std::vector<std::string>{"setstate 1"});
    harness.hold(VK_SPACE, false);
    EXPECT_EQ(GetCapture(), nullptr);
    POINT c = centre_of(button);
    harness.mouse_down_at(c.x, c.y);
    EXPECT_EQ(GetCapture(), button);
    harness.mouse_up_at(c.x, c.y);
    EXPECT_EQ(Spy::states(), (std::vector<std::string>{"setstate 1", "setstate 0", "setstate 1", "setstate 0"}));
    EXPECT_EQ(codes_from(kButton), (std::vector<int>{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonKindsTest, BmSetStyleChangesTheStyleAsSetWindowLongDoesAndPaintsBeforeItReturns) {
    start_one(BS_PUSHBUTTON);
    HWND button = control(kButton);
    Spy::attach(button);
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(Spy::log, (std::vector<std::string>{"stylechanging", "stylechanged", "paint"}));
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    Spy::log.clear();
    SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    EXPECT_EQ(Spy::log, (std::vector<std::string>{"stylechanging", "stylechanged"})) << "no repaint was asked for";
}

TEST_F(ButtonKindsTest, AnOwnerDrawnButtonHasItsParentDrawEachChange) {
    start_one(BS_OWNERDRAW);
    HWND button = control(kButton);
    program().draw_items.clear();
    POINT c = centre_of(button);
    harness.mouse_down_at(c.x, c.y);
    harness.mouse_up_at(c.x, c.y);
    harness.click(control(kOther));
    auto& drawn = program().draw_items;
    using Draw = std::pair<UINT, UINT>;
    EXPECT_EQ(drawn, (std::vector<Draw>{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                                        {ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS},
                                        {ODA_DRAWENTIRE, ODS_FOCUS}, {ODA_FOCUS, 0}, {ODA_DRAWENTIRE, 0}}));
}

struct GivenDcCase {
    const char* name;
    UINT message;  // WM_PRINTCLIENT or WM_PAINT with the DC in wParam
    DWORD style;
};

class ButtonGivenDcTest : public ButtonKindsTest, public ::testing::WithParamInterface<GivenDcCase> {};

TEST_P(ButtonGivenDcTest, TheButtonDrawsIntoTheDcWithItsOwnFont) {
    start_one(GetParam().style, "Draw me");
    HWND button = control(kButton);
    HDC screen = GetDC(button);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 24);
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, 120, 24};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(memory, &all, white);
    HGDIOBJ font_before = GetCurrentObject(memory, OBJ_FONT);
    program().fonts_at_color_request.clear();
    SendMessageA(button, GetParam().message, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    ASSERT_FALSE(program().fonts_at_color_request.empty()) << "the parent was asked for its colours";
    EXPECT_EQ(program().fonts_at_color_request.front(), program().font) << "with the button's font in the DC";
    EXPECT_EQ(GetCurrentObject(memory, OBJ_FONT), font_before) << "the DC gets its own font back";
    int text_pixels = 0;
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            if (GetPixel(memory, x, y) == ink) ++text_pixels;
    EXPECT_GT(text_pixels, 20) << "the caption is drawn into the DC";
    SelectObject(memory, old_bitmap);
    DeleteObject(bitmap);
    DeleteObject(white);
    DeleteDC(memory);
    ReleaseDC(button, screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonGivenDcTest,
                         ::testing::Values(GivenDcCase{"print_client_push", WM_PRINTCLIENT, BS_PUSHBUTTON},
                                           GivenDcCase{"paint_with_dc_push", WM_PAINT, BS_PUSHBUTTON},
                                           GivenDcCase{"print_client_check_box", WM_PRINTCLIENT, BS_AUTOCHECKBOX},
                                           GivenDcCase{"print_client_radio", WM_PRINTCLIENT, BS_RADIOBUTTON}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CustomDrawCase {
    const char* name;
    LRESULT answer;
    std::vector<DWORD> stages;
    bool drawn;
};

class ButtonCustomDrawTest : public ButtonKindsTest, public ::testing::WithParamInterface<CustomDrawCase> {};

TEST_P(ButtonCustomDrawTest, TheParentMayDrawTheButtonItselfOrAddToIt) {
    std::vector<DWORD> stages;
    program().on_notify = [&](const NMHDR& h) -> LRESULT {
        if (h.code != NM_CUSTOMDRAW) return 0;
        stages.push_back(reinterpret_cast<const NMCUSTOMDRAW&>(h).dwDrawStage);
        return GetParam().answer;
    };
    start_one(BS_PUSHBUTTON, "WWWW");
    HWND button = control(kButton);
    stages.clear();
    InvalidateRect(button, nullptr, TRUE);
    harness.run_until_idle();
    EXPECT_EQ(stages, GetParam().stages);
    RECT r = controls_test::screen_rect(button);
    int ink = 0;
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    uint32_t text_rgb = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    for (int y = r.top + 4; y < r.bottom - 4; ++y)
        for (int x = r.left + 4; x < r.right - 4; ++x)
            if (harness.pixel(x, y) == text_rgb) ++ink;
    EXPECT_EQ(ink > 0, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCustomDrawTest,
                         ::testing::Values(CustomDrawCase{"default", CDRF_DODEFAULT, {CDDS_PREPAINT}, true},
                                           CustomDrawCase{"post_paint", CDRF_NOTIFYPOSTPAINT, {CDDS_PREPAINT, CDDS_POSTPAINT}, true},
                                           CustomDrawCase{"skip", CDRF_SKIPDEFAULT, {CDDS_PREPAINT}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonKindsTest, AGroupBoxLetsClicksThroughAndTakesNoFocus) {
    constexpr int kGroup = 1, kInside = 2;
    start_with({{kInside, "BUTTON", "Inside", BS_AUTOCHECKBOX | WS_TABSTOP, {20, 40, 100, 16}},
                {kGroup, "BUTTON", "Options", BS_GROUPBOX, {10, 10, 200, 100}}});
    harness.click(control(kOther));
    RECT frame = controls_test::screen_rect(control(kGroup));
    harness.click_at(frame.left + 150, frame.top + 80);
    EXPECT_EQ(GetFocus(), control(kOther)) << "a click on the group box's empty middle changes nothing";
    harness.click(control(kInside));
    EXPECT_EQ(check_of(control(kInside)), BST_CHECKED);
}

TEST_F(ButtonKindsTest, LookLikeClassicRadioButtonsCheckBoxesAndGroupBoxes) {
    // The group box comes last, below the others: the window manager clips every window by the
    // siblings above it.
    start_with({{2, "BUTTON", "Radio off", BS_RADIOBUTTON, {20, 30, 110, 16}},
                {3, "BUTTON", "Radio on", BS_RADIOBUTTON, {20, 50, 110, 16}},
                {4, "BUTTON", "Unchecked", BS_3STATE, {140, 30, 110, 16}},
                {5, "BUTTON", "Checked", BS_3STATE, {140, 50, 110, 16}},
                {6, "BUTTON", "Indeterminate", BS_3STATE, {140, 70, 110, 16}},
                {7, "BUTTON", "Disabled on", BS_RADIOBUTTON | WS_DISABLED, {20, 70, 110, 16}},
                {8, "BUTTON", "User button", BS_USERBUTTON, {20, 100, 110, 24}},
                {1, "BUTTON", "Choices", BS_GROUPBOX, {10, 10, 250, 150}}});
    SendMessageA(control(3), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(control(5), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(control(6), BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(control(7), BM_SETCHECK, BST_CHECKED, 0);
    harness.run_until_idle();
    EXPECT_TRUE(picture_test::looks_as_before(harness, "button_kinds", program().main));
}

}  // namespace
