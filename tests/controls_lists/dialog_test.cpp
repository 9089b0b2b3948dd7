// The list controls inside a real dialog (the directory template of the embedded resources):
// the dialog manager's keys must not take what the dropped list needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists_program.h"
#include "setup_resources.h"

namespace {

constexpr int kDriveCombo = 213;
constexpr int kFolderList = 209;

struct DialogLog {
    HWND dialog = nullptr;
    std::vector<std::string> events;
};

DialogLog& log() {
    static DialogLog l;
    return l;
}

INT_PTR CALLBACK directory_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        log().dialog = dlg;
        for (const char* drive : {"C:\\", "D:\\", "Z:\\"})
            SendDlgItemMessageA(dlg, kDriveCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
        SendDlgItemMessageA(dlg, kDriveCombo, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == kDriveCombo) {
            log().events.push_back(lists_test::combo_code_name(HIWORD(wp)));
        } else if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            log().events.push_back(LOWORD(wp) == IDOK ? "IDOK" : "IDCANCEL");
        }
        return TRUE;
    default: return FALSE;
    }
}

class ListsInDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start([](HINSTANCE inst) {
            return static_cast<int>(DialogBoxParamA(inst, "IDD_DIR", nullptr, directory_proc, 0));
        }, setup_resources());
        ASSERT_NE(log().dialog, nullptr);
        combo = GetDlgItem(log().dialog, kDriveCombo);
        SetFocus(GetDlgItem(combo, 1001));
        harness.run_until_idle();
        log().events.clear();
    }
    bool dropped() const { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

    w32::testing::Harness harness;
    HWND combo = nullptr;
};

TEST_F(ListsInDialogTest, EnterInTheDroppedListChoosesInsteadOfPressingTheDefaultButton) {
    harness.press(VK_F4);
    harness.press(VK_DOWN);
    harness.press(VK_RETURN);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(log().events, (std::vector<std::string>{"DROPDOWN", "SELCHANGE", "SELENDOK", "CLOSEUP"}));
    EXPECT_TRUE(IsWindow(log().dialog));
}

TEST_F(ListsInDialogTest, EscapeClosesTheListFirstAndTheDialogOnlyAfterwards) {
    harness.press_with(VK_MENU, VK_DOWN);
    ASSERT_TRUE(dropped());
    harness.press(VK_ESCAPE);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(log().events, (std::vector<std::string>{"DROPDOWN", "SELENDCANCEL", "CLOSEUP"}));
    harness.press(VK_ESCAPE);
    EXPECT_EQ(log().events.back(), "IDCANCEL");
}

TEST_F(ListsInDialogTest, ArrowsStayWithTheComboBoxAndTheTemplateHeightHoldsTheList) {
    harness.press(VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(combo, 1001)) << "arrows do not move the focus to another control";
    EXPECT_EQ(log().events, (std::vector<std::string>{"SELENDOK", "SELCHANGE"}));
    RECT field, dropped_rect, unit{0, 0, 4, 40};
    GetWindowRect(combo, &field);
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped_rect));
    MapDialogRect(log().dialog, &unit);
    EXPECT_LE(dropped_rect.bottom - field.top, unit.bottom) << "the field and the list share the template's height";
    EXPECT_GT(dropped_rect.bottom - dropped_rect.top, (unit.bottom - (field.bottom - field.top)) / 2);
    HWND list = GetDlgItem(log().dialog, kFolderList);
    EXPECT_TRUE(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << "the border became a sunken edge";
}

}  // namespace
