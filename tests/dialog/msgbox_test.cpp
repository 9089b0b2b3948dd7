// MessageBoxA: its buttons and their answers by mouse and keyboard, the caption, the beep, the
// owner it disables, and the classic layout with the icon, the text and the row of buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_support.h"
#include "kernel/trace.h"
#include "picture_check.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override { script = {}; }

    // Opens a box over the owner window; `owner_is_window` false gives it no owner.
    void open(std::string text, const char* caption, UINT type, bool owner_is_window = true,
              RECT owner_at = RECT{0, 0, 1024, 768}) {
        run_over_owner(
            harness,
            [text, caption, type, owner_is_window](HINSTANCE, HWND owner) {
                return MessageBoxA(owner_is_window ? owner : nullptr, text.c_str(), caption, type);
            },
            owner_at);
        for (HWND h : harness.visible_top_level())
            if (h != script.owner) box = h;
    }
    HWND button(int id) const { return GetDlgItem(box, id); }
    std::vector<std::string> button_texts() const {
        std::vector<std::string> texts;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (class_of(c) == "Button") texts.push_back(harness.text(c));
        return texts;
    }
    HWND text_control() const {
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (class_of(c) == "Static") return c;
        return nullptr;
    }

    w32::testing::Harness harness;
    HWND box = nullptr;
};

struct TypeCase {
    const char* name;
    UINT type;
    std::vector<std::string> texts;
    std::vector<int> ids;
};

class MessageBoxButtons : public MessageBoxTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(MessageBoxButtons, ShowTheClassicTextsAndAnswerWithTheClickedOne) {
    const TypeCase& c = GetParam();
    open("Question text", "Caption", c.type);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(button_texts(), c.texts);
    ASSERT_NE(button(c.ids.back()), nullptr);
    harness.click(button(c.ids.back()));
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, c.ids.back());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxButtons,
    testing::Values(TypeCase{"Ok", MB_OK, {"OK"}, {IDOK}},
                    TypeCase{"OkCancel", MB_OKCANCEL, {"OK", "Cancel"}, {IDOK, IDCANCEL}},
                    TypeCase{"AbortRetryIgnore", MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"},
                             {IDABORT, IDRETRY, IDIGNORE}},
                    TypeCase{"YesNoCancel", MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
                    TypeCase{"YesNo", MB_YESNO, {"&Yes", "&No"}, {IDYES, IDNO}},
                    TypeCase{"RetryCancel", MB_RETRYCANCEL, {"&Retry", "Cancel"}, {IDRETRY, IDCANCEL}}),
    case_name);

enum class Action { enter, escape, alt_f4, tab_enter, type };

struct KeyCase {
    const char* name;
    UINT type;
    Action action;
    const char* typed;
    int result;  // 0: the box stays open
};

class MessageBoxKeys : public MessageBoxTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, AnswerAsWindowsDoes) {
    const KeyCase& c = GetParam();
    open("Text", "Keys", c.type | MB_ICONQUESTION);
    ASSERT_NE(box, nullptr);
    switch (c.action) {
    case Action::enter: harness.press(VK_RETURN); break;
    case Action::escape: harness.press(VK_ESCAPE); break;
    case Action::alt_f4: harness.press_with(VK_MENU, VK_F4); break;
    case Action::tab_enter:
        harness.press(VK_TAB);
        harness.press(VK_RETURN);
        break;
    case Action::type: harness.type(c.typed); break;
    }
    EXPECT_EQ(script.returned, c.result != 0);
    if (c.result) EXPECT_EQ(script.result, c.result);
    else EXPECT_TRUE(IsWindowVisible(box));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxKeys,
    testing::Values(KeyCase{"OkEnter", MB_OK, Action::enter, "", IDOK},
                    KeyCase{"OkEscapeIsOk", MB_OK, Action::escape, "", IDOK},
                    KeyCase{"OkAltF4IsOk", MB_OK, Action::alt_f4, "", IDOK},
                    KeyCase{"OkCancelEscape", MB_OKCANCEL, Action::escape, "", IDCANCEL},
                    KeyCase{"OkCancelAltF4", MB_OKCANCEL, Action::alt_f4, "", IDCANCEL},
                    KeyCase{"YesNoEnterIsTheFirst", MB_YESNO, Action::enter, "", IDYES},
                    KeyCase{"YesNoDefaultButtonTwo", MB_YESNO | MB_DEFBUTTON2, Action::enter, "", IDNO},
                    KeyCase{"YesNoTabThenEnter", MB_YESNO, Action::tab_enter, "", IDNO},
                    KeyCase{"YesNoY", MB_YESNO, Action::type, "y", IDYES},
                    KeyCase{"YesNoUpperN", MB_YESNO, Action::type, "N", IDNO},
                    KeyCase{"YesNoOtherLetter", MB_YESNO, Action::type, "x", 0},
                    KeyCase{"YesNoIgnoresEscape", MB_YESNO, Action::escape, "", 0},
                    KeyCase{"YesNoIgnoresAltF4", MB_YESNO, Action::alt_f4, "", 0},
                    KeyCase{"YesNoCancelEscape", MB_YESNOCANCEL, Action::escape, "", IDCANCEL},
                    KeyCase{"AbortRetryIgnoreI", MB_ABORTRETRYIGNORE, Action::type, "i", IDIGNORE},
                    KeyCase{"AbortRetryIgnoreIgnoresEscape", MB_ABORTRETRYIGNORE, Action::escape, "", 0},
                    KeyCase{"RetryCancelR", MB_RETRYCANCEL, Action::type, "r", IDRETRY}),
    case_name);

TEST_F(MessageBoxTest, AltWithTheLetterAnswersToo) {
    open("Text", "Keys", MB_YESNO);
    harness.hold(VK_MENU, true);
    harness.type("n");
    harness.hold(VK_MENU, false);
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, IDNO);
}

// The user channel writes what the box showed and the button the user pressed, by name, once
// the box has closed.
TEST_F(MessageBoxTest, TheUserChannelWritesTheTextCaptionAndAnswer) {
    const std::string log = harness.prefix_dir() + "/trace.log";
    std::string reason;
    ASSERT_TRUE(w32::trace::configure("+user", log, reason)) << reason;
    SetLastError(ERROR_FILE_NOT_FOUND);  // what the program's own calls left
    open("Continue the\ninstallation?", "Question", MB_YESNO | MB_ICONQUESTION);
    ASSERT_NE(box, nullptr);
    harness.click(button(IDNO));
    ASSERT_TRUE(script.returned);
    w32::trace::configure("", "", reason);
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    const std::string ending = ", \"Continue the\\x0ainstallation?\", \"Question\", 0x24) = 7 (IDNO)";
    EXPECT_EQ(line.rfind("user: MessageBoxA(0x", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with(ending)) << line << "\nshould end with\n" << ending;
}

TEST_F(MessageBoxTest, ANullCaptionReadsError) {
    open("Something failed", nullptr, MB_OK);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(harness.text(box), "Error");
    EXPECT_EQ(harness.window("Error"), box);
}

TEST_F(MessageBoxTest, TheTextIsShownAsGivenAmpersandsIncluded) {
    open("Fish & chips\nSecond line", "Menu", MB_OK);
    ASSERT_NE(text_control(), nullptr);
    EXPECT_EQ(harness.text(text_control()), "Fish & chips\nSecond line");
    EXPECT_TRUE(GetWindowLongA(text_control(), GWL_STYLE) & SS_NOPREFIX);
}

TEST_F(MessageBoxTest, WithoutAnIconTheTextStartsAtTheMargin) {
    open("Couldn't create key in registry\nSOFTWARE\\Microsoft\\Windows\\CurrentVersion", nullptr, MB_OK);
    RECT text = rect_in(text_control(), box), ok = rect_in(button(IDOK), box);
    EXPECT_LT(text.left, 32);
    EXPECT_EQ(text.left, text.top);
    EXPECT_GT(ok.top, text.bottom);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "messagebox-none", box));
}

TEST_F(MessageBoxTest, BeepsOnceWhenItOpens) {
    int before = harness.beeps();
    open("Text", "Beep", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(harness.beeps(), before + 1);
}

TEST_F(MessageBoxTest, DisablesItsOwnerWhileOpenAndGivesItBackAfter) {
    open("Text", "Owned", MB_OK);
    EXPECT_EQ(GetWindow(box, GW_OWNER), script.owner);
    EXPECT_FALSE(IsWindowEnabled(script.owner));
    EXPECT_EQ(harness.active(), box);
    EXPECT_EQ(harness.focus(), button(IDOK));
    harness.press(VK_RETURN);
    ASSERT_TRUE(script.returned);
    EXPECT_TRUE(script.owner_enabled_after);
    EXPECT_EQ(harness.active(), script.owner);
}

TEST_F(MessageBoxTest, WithoutAnOwnerDisablesNothing) {
    open("Text", "Alone", MB_OK, false);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_TRUE(IsWindowEnabled(script.owner));
}

TEST_F(MessageBoxTest, AnInvalidOwnerFails) {
    run_over_owner(harness, [](HINSTANCE, HWND) {
        return MessageBoxA(reinterpret_cast<HWND>(0x7FFF0000), "Text", "Caption", MB_OK);
    });
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, 0);
}

TEST_F(MessageBoxTest, IsCentredOnItsOwner) {
    open("Text", "Centred", MB_OK, true, RECT{100, 100, 700, 500});
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_LE(std::abs(r.left + r.right - 800), 1);
    EXPECT_LE(std::abs(r.top + r.bottom - 600), 1);
}

TEST_F(MessageBoxTest, ButtonsAreFiftyByFourteenDialogUnitsCentredInARowAtTheBottom) {
    open("Are you sure you want to cancel the setup?", "Question", MB_YESNO | MB_ICONQUESTION);
    RECT unit{0, 0, 50, 14};
    MapDialogRect(box, &unit);
    EXPECT_EQ(unit.right, 75);
    EXPECT_EQ(unit.bottom, 23);
    RECT yes = rect_in(button(IDYES), box), no = rect_in(button(IDNO), box), client;
    GetClientRect(box, &client);
    EXPECT_EQ(yes.right - yes.left, unit.right);
    EXPECT_EQ(yes.bottom - yes.top, unit.bottom);
    EXPECT_EQ(no.right - no.left, unit.right);
    EXPECT_EQ(yes.top, no.top);
    EXPECT_GT(no.left, yes.right);
    EXPECT_LE(std::abs(yes.left - (client.right - no.right)), 1);  // centred
    RECT text = rect_in(text_control(), box);
    EXPECT_GT(yes.top, text.bottom);
    EXPECT_GT(client.bottom - yes.bottom, 0);
    EXPECT_LT(client.bottom - yes.bottom, unit.bottom);
    EXPECT_GE(text.right, text.left);
    EXPECT_LE(text.right, client.right);
}

TEST_F(MessageBoxTest, LineBreaksMakeLinesOfTheText) {
    run_over_owner(harness, [](HINSTANCE, HWND owner) {
        MessageBoxA(owner, "One", "Lines", MB_OK);
        return static_cast<INT_PTR>(MessageBoxA(owner, "One\nTwo\nThree", "Lines", MB_OK));
    });
    box = harness.window("Lines");
    ASSERT_NE(box, nullptr);
    RECT one = rect_in(text_control(), box), one_box;
    GetWindowRect(box, &one_box);
    harness.press(VK_RETURN);
    box = harness.window("Lines");
    ASSERT_NE(box, nullptr);
    RECT three = rect_in(text_control(), box), three_box;
    GetWindowRect(box, &three_box);
    int line = one.bottom - one.top;
    EXPECT_GT(line, 0);
    EXPECT_EQ(three.bottom - three.top, 3 * line);
    EXPECT_EQ((three_box.bottom - three_box.top) - (one_box.bottom - one_box.top), 2 * line);
}

struct IconCase {
    const char* name;
    UINT type;
    const char* text;
    const char* caption;
};

class MessageBoxIcons : public MessageBoxTest, public testing::WithParamInterface<IconCase> {};

// The icon stands at the left, the text beside it; the screenshots are kept for the README.
TEST_P(MessageBoxIcons, DrawTheIconLeftOfTheText) {
    const IconCase& c = GetParam();
    open(c.text, c.caption, c.type);
    ASSERT_NE(box, nullptr);
    RECT text = rect_in(text_control(), box);
    EXPECT_GE(text.left, 32 + 10);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    uint32_t face = harness.pixel(origin.x + 2, origin.y + 2);
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) drawn += harness.pixel(origin.x + 11 + x, origin.y + 11 + y) != face;
    EXPECT_GT(drawn, 100);
    EXPECT_TRUE(picture_test::looks_as_before(harness, std::string("messagebox-") + c.name, box));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxIcons,
    testing::Values(IconCase{"information", MB_OK | MB_ICONINFORMATION, "Quenvale was successfully installed", "Setup"},
                    IconCase{"exclamation", MB_OK | MB_ICONEXCLAMATION, "Program will exit", "Setup canceled"},
                    IconCase{"question", MB_YESNO | MB_ICONQUESTION, "Are you sure you want to cancel the setup?",
                             "Question"},
                    IconCase{"error", MB_OK | MB_ICONERROR,
                             "Unable to copy a file:\nFrom=C:\\SETUP\\tarvin.vd_\nTo=C:\\Quenvale\\tarvin.vdt\n"
                             "Program will exit",
                             "Error"}),
    case_name);

}  // namespace
