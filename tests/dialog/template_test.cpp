// Dialogs made from templates: the font's base units, the window and control rectangles, the
// frame and position, the styles the dialog manager adds, and WM_INITDIALOG.
#include <gtest/gtest.h>

#include "dialog_support.h"
#include "resource.h"
#include "picture_check.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

RECT mapped(HWND dialog, RECT du) {
    MapDialogRect(dialog, &du);
    return du;
}

int base_x(HWND dialog) { return mapped(dialog, RECT{0, 0, 4, 0}).right; }
int base_y(HWND dialog) { return mapped(dialog, RECT{0, 0, 0, 8}).bottom; }

// Controls are placed by mapping x, y, width and height each on their own.
RECT control_pixels(HWND dialog, RECT du) {
    RECT origin = mapped(dialog, RECT{du.left, du.top, 0, 0});
    RECT size = mapped(dialog, RECT{0, 0, du.right - du.left, du.bottom - du.top});
    return RECT{origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

class AgreementTemplate : public testing::Test {
protected:
    void SetUp() override {
        script = {};
        open_dialog(harness, "IDD_AGREEMENT", 42);
        dialog = script.dialog;
        ASSERT_NE(dialog, nullptr);
    }

    w32::testing::Harness harness;
    HWND dialog = nullptr;
};

TEST_F(AgreementTemplate, BaseUnitsAreThoseOfMsSansSerifEightPoint) {
    // The classic values at 96 dots per inch: average width 6, height 13.
    EXPECT_EQ(base_x(dialog), 6);
    EXPECT_EQ(base_y(dialog), 13);
}

TEST_F(AgreementTemplate, ClientAreaIsTheTemplateSize) {
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, MulDiv(240, base_x(dialog), 4));
    EXPECT_EQ(client.bottom, MulDiv(217, base_y(dialog), 8));
}

TEST_F(AgreementTemplate, HasAModalFrameAndCaptionButNoSystemMenu) {
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(client.left - window.left, frame);
    EXPECT_EQ(window.right - client.right, frame);
    EXPECT_EQ(window.bottom - client.bottom, frame);
    EXPECT_EQ(client.top - window.top, frame + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(class_of(dialog), "#32770");
    EXPECT_EQ(harness.text(dialog), "Quenvale - Agreement");
}

TEST_F(AgreementTemplate, IsCentredOnTheScreen) {
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, (1024 - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (768 - (r.bottom - r.top)) / 2);
}

struct ControlCase {
    int id;
    const char* class_name;
    RECT du;
};

TEST_F(AgreementTemplate, ControlsStandInTemplateOrderAtTheirRectangles) {
    const ControlCase cases[] = {
        {IDOK, "BUTTON", {60, 196, 110, 210}},
        {IDCANCEL, "BUTTON", {128, 196, 178, 210}},
        {IDC_AGREEMENT, "EDIT", {8, 16, 228, 180}},
        {IDC_STATIC, "STATIC", {20, 4, 216, 13}},
    };
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const ControlCase& c : cases) {
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(GetDlgCtrlID(control), c.id);
        EXPECT_STRCASEEQ(class_of(control).c_str(), c.class_name);
        RECT expected = control_pixels(dialog, c.du), actual = rect_in(control, dialog);
        EXPECT_TRUE(EqualRect(&expected, &actual))
            << c.id << ": " << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom;
        control = GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr);
}

TEST_F(AgreementTemplate, BorderedControlsGetTheSunkenEdgeOfThe3DLook) {
    HWND edit = GetDlgItem(dialog, IDC_AGREEMENT);
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

uint32_t screen_colour(int index) {
    COLORREF c = GetSysColor(index);
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

// Every dialog has the 3D look, asked for or not, and each control's plain border becomes the
// sunken client edge whatever its class.
class ThreeDLook : public testing::TestWithParam<DWORD> {};

TEST_P(ThreeDLook, GivesBorderedControlsTheSunkenEdge) {
    struct Bordered {
        int id;
        const char* class_name;
        DWORD style;
        bool sunken;
    };
    const Bordered controls[] = {
        {100, "EDIT", WS_BORDER | ES_AUTOHSCROLL, true},  {101, "LISTBOX", WS_BORDER | LBS_NOTIFY, true},
        {102, "STATIC", WS_BORDER, true},                 {103, "STATIC", SS_LEFT, false},
        {IDOK, "BUTTON", BS_DEFPUSHBUTTON, false},
    };
    std::vector<w32::res::DialogItem> items;
    for (const Bordered& c : controls) {
        int top = 4 + 14 * static_cast<int>(items.size());
        items.push_back(item(c.class_name, "", c.id, WS_VISIBLE | c.style, {4, top, 90, top + 12}));
    }
    w32::testing::Harness harness;
    script = {};
    open_template(harness, make_template(items, GetParam()));
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_TRUE(GetWindowLongA(script.dialog, GWL_STYLE) & DS_3DLOOK);
    for (const Bordered& c : controls) {
        HWND control = GetDlgItem(script.dialog, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ((GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, c.sunken) << c.id;
        EXPECT_FALSE(GetWindowLongA(control, GWL_STYLE) & WS_BORDER) << c.id;
        if (!c.sunken) continue;
        // The sunken edge: shadow at the top left, highlight at the bottom right.
        RECT r;
        GetWindowRect(control, &r);
        EXPECT_EQ(harness.pixel(r.left, r.top), screen_colour(COLOR_BTNSHADOW)) << c.id;
        EXPECT_EQ(harness.pixel(r.right - 1, r.bottom - 1), screen_colour(COLOR_BTNHIGHLIGHT)) << c.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ThreeDLook, testing::Values(plain_dialog, plain_dialog & ~DS_3DLOOK),
                         [](const testing::TestParamInfo<DWORD>& info) {
                             return std::string(info.param & DS_3DLOOK ? "AskedFor" : "NotAskedFor");
                         });

// The controls are children that keep their creation and destruction to themselves.
TEST_F(AgreementTemplate, ControlsAreChildrenWithoutParentNotification) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        EXPECT_TRUE(GetWindowLongA(c, GWL_STYLE) & WS_CHILD) << GetDlgCtrlID(c);
        EXPECT_TRUE(GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY) << GetDlgCtrlID(c);
    }
}

TEST_F(AgreementTemplate, EveryControlHasTheDialogFont) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c, WM_GETFONT, 0, 0)), font) << GetDlgCtrlID(c);
}

TEST_F(AgreementTemplate, InitDialogGetsTheFirstTabStopAndTheParameter) {
    EXPECT_EQ(script.init_focus, GetDlgItem(dialog, IDOK));
    EXPECT_EQ(script.init_param, 42);
    EXPECT_EQ(harness.focus(), GetDlgItem(dialog, IDOK));
    EXPECT_EQ(harness.active(), dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(AgreementTemplate, OwnerIsDisabledWhileItRunsAndEnabledAfter) {
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), script.owner);
    EXPECT_FALSE(IsWindowEnabled(script.owner));
    harness.click(GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, IDOK);
    EXPECT_TRUE(script.owner_enabled_after);
    EXPECT_FALSE(script.dialog_alive_after);
    EXPECT_EQ(harness.active(), script.owner);
}

TEST_F(AgreementTemplate, FontGoesAwayWithTheDialog) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    harness.press(VK_RETURN);
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(GetObjectType(font), 0u);
}

struct BackgroundCase {
    const char* name;
    COLORREF brush;  // CLR_INVALID: the procedure gives none
    uint32_t pixel;
};

class DialogBackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(DialogBackground, IsTheFace3DColourUnlessTheProcedureGivesABrush) {
    w32::testing::Harness harness;
    script = {};
    if (GetParam().brush != CLR_INVALID) script.background = CreateSolidBrush(GetParam().brush);
    open_dialog(harness);
    ASSERT_NE(script.dialog, nullptr);
    POINT p{2, 2};
    ClientToScreen(script.dialog, &p);
    EXPECT_EQ(harness.pixel(p.x, p.y), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogBackground,
                         testing::Values(BackgroundCase{"Face", CLR_INVALID, 0xC0C0C0u},
                                         BackgroundCase{"ProceduresBrush", RGB(0, 128, 0), 0x008000u}),
                         case_name);

struct SizeCase {
    const char* name;
    int cx, cy;
};

class ProgramTemplates : public testing::TestWithParam<SizeCase> {};

TEST_P(ProgramTemplates, OpenAtTheirSizeWithAllTheirControls) {
    w32::testing::Harness harness;
    script = {};
    open_dialog(harness, GetParam().name);
    HWND dialog = script.dialog;
    ASSERT_NE(dialog, nullptr);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, MulDiv(GetParam().cx, base_x(dialog), 4));
    EXPECT_EQ(client.bottom, MulDiv(GetParam().cy, base_y(dialog), 8));
    EXPECT_TRUE(picture_test::looks_as_before(harness, std::string("dialog-") + GetParam().name, dialog));
}

// Each label of the program's templates fits the box it was laid out for, in the dialog's font.
TEST_P(ProgramTemplates, LabelsFitTheirBoxes) {
    w32::testing::Harness harness;
    script = {};
    open_dialog(harness, GetParam().name);
    ASSERT_NE(script.dialog, nullptr);
    for (HWND child = GetWindow(script.dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {}, text[256] = {};
        GetClassNameA(child, cls, sizeof cls);
        int length = GetWindowTextA(child, text, sizeof text);
        bool button = lstrcmpiA(cls, "Button") == 0;
        bool label = lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) <= SS_RIGHT;
        if (length == 0 || !(button || label)) continue;
        RECT box, needed{0, 0, 0, 0};
        GetClientRect(child, &box);
        needed.right = box.right;
        HDC dc = GetDC(child);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
        DrawTextA(dc, text, length, &needed, DT_CALCRECT | (button ? DT_SINGLELINE : DT_WORDBREAK));
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        int frame = button ? 2 * GetSystemMetrics(SM_CXEDGE) : 0;
        EXPECT_LE(needed.right, box.right - frame) << text;
        EXPECT_LE(needed.bottom, box.bottom) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramTemplates,
                         testing::Values(SizeCase{"IDD_AGREEMENT", 240, 217}, SizeCase{"IDD_DIR", 350, 188},
                                         SizeCase{"IDD_COPY", 218, 58}, SizeCase{"IDD_SHORTCUT", 350, 192}),
                         case_name);

TEST(DialogPosition, WithoutDsCenterIsRelativeToTheOwnersClientArea) {
    w32::testing::Harness harness;
    script = {};
    auto t = make_template({item("BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP, {10, 10, 60, 24})}, plain_dialog,
                           RECT{20, 30, 120, 80});
    open_template(harness, t, RECT{100, 50, 700, 550});
    HWND dialog = script.dialog;
    ASSERT_NE(dialog, nullptr);
    POINT owner_origin{0, 0}, client_origin{0, 0};
    ClientToScreen(script.owner, &owner_origin);
    ClientToScreen(dialog, &client_origin);
    EXPECT_EQ(client_origin.x - owner_origin.x, MulDiv(20, base_x(dialog), 4));
    EXPECT_EQ(client_origin.y - owner_origin.y, MulDiv(30, base_y(dialog), 8));
}

// A modeless dialog in the program's own loop, which passes its messages through
// IsDialogMessageA.
TEST(ModelessDialog, RunsInTheProgramsLoop) {
    w32::testing::Harness harness;
    script = {};
    script.on_command = [](HWND dialog, int id) {
        DestroyWindow(dialog);
        PostQuitMessage(id);
    };
    run_over_owner(harness, run_modeless);
    HWND dialog = script.dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(script.owner));
    EXPECT_EQ(harness.focus(), GetDlgItem(dialog, IDOK));
    harness.press(VK_TAB);
    EXPECT_EQ(harness.focus(), GetDlgItem(dialog, IDCANCEL));
    harness.press(VK_RETURN);
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, IDCANCEL);
}

struct FailCase {
    const char* name;
    DWORD extra_style;
    bool created;
};

class MissingControlClass : public testing::TestWithParam<FailCase> {};

TEST_P(MissingControlClass, FailsTheDialogUnlessDsNoFailCreate) {
    w32::testing::Harness harness;
    script = {};
    auto t = make_template({item("BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP, {10, 10, 60, 24}),
                            item("NoSuchClass", "", 100, WS_VISIBLE, {10, 30, 60, 44})},
                           plain_dialog | GetParam().extra_style);
    open_template(harness, t);
    if (GetParam().created) {
        ASSERT_NE(script.dialog, nullptr);
        EXPECT_NE(GetDlgItem(script.dialog, IDOK), nullptr);
        EXPECT_EQ(GetDlgItem(script.dialog, 100), nullptr);
        EXPECT_FALSE(script.returned);
    } else {
        EXPECT_EQ(script.dialog, nullptr);
        ASSERT_TRUE(script.returned);
        EXPECT_EQ(script.result, -1);
        EXPECT_TRUE(script.owner_enabled_after);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MissingControlClass,
                         testing::Values(FailCase{"Plain", 0, false}, FailCase{"NoFailCreate", DS_NOFAILCREATE, true}),
                         case_name);

}  // namespace
