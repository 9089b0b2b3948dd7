// The controls inside the real agreement template, run by the dialog manager: the keyboard a
// user of that dialog expects, and its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"
#include "picture_check.h"

namespace {

constexpr int kText = 199;
constexpr int kStringAgreement = 189;

struct Run {
    HWND dialog = nullptr;
    std::vector<int> commands;
    std::string loaded;
};

Run run;

INT_PTR CALLBACK agreement_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        run.dialog = dialog;
        char text[5000];
        LoadStringA(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), kStringAgreement, text,
                    sizeof text);
        run.loaded = text;
        SendDlgItemMessageA(dialog, kText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) != kText) run.commands.push_back(LOWORD(wparam));
        return TRUE;
    default: return FALSE;
    }
}

class AgreementDialog : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start([](HINSTANCE instance) {
            w32::testing::register_window_class(instance, "Backdrop", DefWindowProcA,
                                                reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1));
            HWND owner = CreateWindowExA(0, "Backdrop", "Backdrop", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                         nullptr, instance, nullptr);
            DialogBoxParamA(instance, "IDD_AGREEMENT", owner, agreement_proc, 0);
            return 0;
        }, setup_resources());
        ASSERT_NE(run.dialog, nullptr);
        text = GetDlgItem(run.dialog, kText);
    }
    HWND button(int id) { return GetDlgItem(run.dialog, id); }
    bool is_default(int id) { return (GetWindowLongA(button(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }
    w32::testing::Harness harness;
    HWND text = nullptr;
};

TEST_F(AgreementDialog, TheWholeTextIsInTheReadOnlyBox) {
    ASSERT_GT(run.loaded.size(), 4000u);
    EXPECT_EQ(harness.text(text), run.loaded);
    EXPECT_TRUE(GetWindowLongA(text, GWL_STYLE) & ES_READONLY);
}

TEST_F(AgreementDialog, TabReachesTheTextWhichSelectsAllAndKeepsItsView) {
    EXPECT_EQ(GetFocus(), button(IDOK));
    harness.press(VK_TAB);
    EXPECT_EQ(GetFocus(), button(IDCANCEL));
    harness.press(VK_TAB);
    EXPECT_EQ(GetFocus(), text);
    EXPECT_EQ(SendMessageA(text, EM_GETSEL, 0, 0), MAKELONG(0, run.loaded.size()));
    EXPECT_EQ(SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_TRUE(is_default(IDOK)) << "with the text focused the default button is I Agree again";
    harness.press(VK_TAB);
    EXPECT_EQ(GetFocus(), button(IDOK)) << "and Tab moves on, round to the first button";
}

TEST_F(AgreementDialog, InTheTextEnterAgreesAndEscapeCancels) {
    harness.click(text);
    ASSERT_EQ(GetFocus(), text);
    harness.press(VK_RETURN);
    harness.press(VK_ESCAPE);
    EXPECT_EQ(run.commands, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(harness.text(text), run.loaded);
}

TEST_F(AgreementDialog, TheTextScrollsByKeysWhileFocused) {
    harness.click(text);
    harness.press(VK_NEXT);
    EXPECT_GT(SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    harness.press_with(VK_CONTROL, VK_END);
    EXPECT_EQ(SendMessageA(text, EM_GETSEL, 0, 0), MAKELONG(run.loaded.size(), run.loaded.size()));
}

TEST_F(AgreementDialog, Picture) {
    EXPECT_TRUE(picture_test::looks_as_before(harness, "agreement_dialog", run.dialog));
    harness.press(VK_TAB);
    harness.press(VK_TAB);
    harness.press(VK_NEXT);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "agreement_dialog_text_focused", run.dialog));
}

}  // namespace
