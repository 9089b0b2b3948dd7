// Dialogs from templates a program builds in memory, as DLGTEMPLATE or DLGTEMPLATEEX records:
// the same dialog as from a resource, modeless or modal; and the message-filter hooks that the
// dialog, message box and menu loops call for each message.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "dialog_support.h"
#include "template_writer.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

constexpr WORD button_atom = 0x0080, edit_atom = 0x0081;
constexpr int edit_id = 100;
constexpr DWORD memory_dialog = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;

struct Control {
    WORD atom;
    const char* text;
    WORD id;
    DWORD style;
    RECT du;
};

const Control controls[] = {
    {edit_atom, "typed", edit_id, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 24}},
    {button_atom, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, {120, 40, 170, 54}},
    {button_atom, "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, {120, 60, 170, 74}},
};

// The plain form: DLGTEMPLATE, the menu, class and title, the font, then each DLGITEMTEMPLATE
// on a DWORD boundary with its class, text and creation data.
const DLGTEMPLATE* plain_template(TemplateWriter& w) {
    DLGTEMPLATE header{memory_dialog, 0, static_cast<WORD>(std::size(controls)), 20, 10, 180, 84};
    w.record(&header, sizeof header);
    w.word(0);
    w.word(0);
    w.text("From memory");
    w.word(8);
    w.text("MS Sans Serif");
    for (const Control& c : controls) {
        w.align();
        DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | c.style, 0, static_cast<short>(c.du.left), static_cast<short>(c.du.top),
                             static_cast<short>(c.du.right - c.du.left), static_cast<short>(c.du.bottom - c.du.top), c.id};
        w.record(&item, sizeof item);
        w.atom(c.atom);
        w.text(c.text);
        w.word(0);
    }
    return w.finish();
}

// The extended form, DLGTEMPLATEEX, which has no declared record: its fields one by one.
const DLGTEMPLATE* extended_template(TemplateWriter& w) {
    w.word(1);
    w.word(0xFFFF);
    w.dword(0);  // help id
    w.dword(0);  // extended style
    w.dword(memory_dialog);
    w.word(static_cast<WORD>(std::size(controls)));
    for (short v : {20, 10, 180, 84}) w.word(static_cast<WORD>(v));
    w.word(0);
    w.word(0);
    w.text("From memory");
    w.word(8);
    w.word(FW_NORMAL);
    w.word(0);  // italic and character set
    w.text("MS Sans Serif");
    for (const Control& c : controls) {
        w.align();
        w.dword(0);  // help id
        w.dword(0);
        w.dword(WS_CHILD | WS_VISIBLE | c.style);
        for (LONG v : {c.du.left, c.du.top, c.du.right - c.du.left, c.du.bottom - c.du.top}) w.word(static_cast<WORD>(v));
        w.dword(c.id);
        w.atom(c.atom);
        w.text(c.text);
        w.word(0);
    }
    return w.finish();
}

static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18, "the records are packed as Windows lays them out");

struct FormCase {
    const char* name;
    const DLGTEMPLATE* (*build)(TemplateWriter&);
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class MemoryTemplate : public testing::TestWithParam<FormCase> {
protected:
    void SetUp() override { script = {}; }

    w32::testing::Harness harness;
    TemplateWriter writer;
};

std::string class_of(HWND hwnd) {
    char name[32] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

TEST_P(MemoryTemplate, MakesAModelessDialogWithItsControls) {
    const DLGTEMPLATE* tmpl = GetParam().build(writer);
    HWND dialog = nullptr;
    run_over_owner(harness, [&](HINSTANCE instance, HWND owner) {
        dialog = CreateDialogIndirectParamA(instance, tmpl, owner, recording_proc, 42);
        return w32::testing::run_message_loop();
    });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.window("From memory"), dialog);
    EXPECT_EQ(script.init_param, 42);
    for (const Control& c : controls) {
        SCOPED_TRACE(c.text);
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(harness.text(control), c.text);
        EXPECT_EQ(lstrcmpiA(class_of(control).c_str(), c.atom == edit_atom ? "Edit" : "Button"), 0);
        // Place and size are each turned into pixels, as CreateWindowEx is given them.
        RECT expected{c.du.left, c.du.top, c.du.right - c.du.left, c.du.bottom - c.du.top}, actual{};
        MapDialogRect(dialog, &expected);
        GetWindowRect(control, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        EXPECT_EQ(actual.right - actual.left, expected.right);
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
    }
    EXPECT_EQ(harness.focus(), GetDlgItem(dialog, edit_id));
}

INSTANTIATE_TEST_SUITE_P(Forms, MemoryTemplate,
                         testing::Values(FormCase{"Plain", plain_template}, FormCase{"Extended", extended_template}),
                         [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Enter presses the default button, Escape means Cancel.
struct EndingCase {
    const char* name;
    UINT key;
    INT_PTR result;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class ModalMemoryTemplate : public testing::TestWithParam<std::tuple<FormCase, EndingCase>> {
protected:
    void SetUp() override { script = {}; }

    w32::testing::Harness harness;
    TemplateWriter writer;
};

TEST_P(ModalMemoryTemplate, RunsToItsEnd) {
    const auto& [form, ending] = GetParam();
    const DLGTEMPLATE* tmpl = form.build(writer);
    run_over_owner(harness, [&](HINSTANCE instance, HWND owner) { return DialogBoxIndirect(instance, tmpl, owner, recording_proc); });
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(script.dialog));
    harness.press(ending.key);
    EXPECT_TRUE(script.returned);
    EXPECT_EQ(script.result, ending.result);
    EXPECT_FALSE(script.dialog_alive_after);
}

INSTANTIATE_TEST_SUITE_P(FormsAndKeys, ModalMemoryTemplate,
                         testing::Combine(testing::Values(FormCase{"Plain", plain_template}, FormCase{"Extended", extended_template}),
                                          testing::Values(EndingCase{"Enter", VK_RETURN, IDOK},
                                                          EndingCase{"Escape", VK_ESCAPE, IDCANCEL})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST(MemoryTemplateErrors, NoTemplateIsAnError) {
    w32::testing::Harness harness;
    INT_PTR modal = 0;
    HWND modeless = reinterpret_cast<HWND>(1);
    DWORD modal_error = 0;
    run_over_owner(harness, [&](HINSTANCE instance, HWND owner) {
        modal = DialogBoxIndirectParamA(instance, nullptr, owner, recording_proc, 0);
        modal_error = GetLastError();
        modeless = CreateDialogIndirect(instance, nullptr, owner, recording_proc);
        return INT_PTR{0};
    });
    EXPECT_EQ(modal, -1);
    EXPECT_EQ(modal_error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(modeless, nullptr);
}

// The message-filter hooks hear each message of a loop with the loop's code; a message they
// take is not handled further.
std::vector<std::pair<int, UINT>> filtered;  // code and message of each key press
bool eat_escape = false;

LRESULT CALLBACK filter_hook(int code, WPARAM wp, LPARAM lp) {
    const MSG* msg = reinterpret_cast<const MSG*>(lp);
    if (msg->message == WM_KEYDOWN) filtered.emplace_back(code, static_cast<UINT>(msg->wParam));
    if (eat_escape && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

struct LoopCase {
    const char* name;
    INT_PTR (*open)(HINSTANCE, HWND);
    int code;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

TemplateWriter loop_writer;

INT_PTR open_modal(HINSTANCE instance, HWND owner) {
    return DialogBoxIndirectParamA(instance, plain_template(loop_writer), owner, recording_proc, 0);
}
INT_PTR open_message_box(HINSTANCE, HWND owner) { return MessageBoxA(owner, "Filtered", "Box", MB_OKCANCEL); }
INT_PTR open_menu(HINSTANCE, HWND owner) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Item");
    BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner, nullptr);
    DestroyMenu(menu);
    return chosen;
}

class MessageFilter : public testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override {
        script = {};
        filtered.clear();
        eat_escape = false;
    }
    void open() {
        const LoopCase& loop = GetParam();
        run_over_owner(harness, [&loop](HINSTANCE instance, HWND owner) {
            SetWindowsHookExA(WH_MSGFILTER, filter_hook, nullptr, GetCurrentThreadId());
            return loop.open(instance, owner);
        });
    }

    w32::testing::Harness harness;
};

TEST_P(MessageFilter, HearsTheLoopsKeysWithItsCode) {
    open();
    harness.press(VK_ESCAPE);
    EXPECT_TRUE(script.returned);
    EXPECT_EQ(filtered, (std::vector<std::pair<int, UINT>>{{GetParam().code, VK_ESCAPE}}));
}

TEST_P(MessageFilter, AKeyItTakesDoesNothing) {
    eat_escape = true;
    open();
    harness.press(VK_ESCAPE);
    EXPECT_FALSE(script.returned);
    eat_escape = false;
    harness.press(VK_ESCAPE);
    EXPECT_TRUE(script.returned);
}

INSTANTIATE_TEST_SUITE_P(Loops, MessageFilter,
                         testing::Values(LoopCase{"DialogBox", open_modal, MSGF_DIALOGBOX},
                                         LoopCase{"MessageBox", open_message_box, MSGF_MESSAGEBOX},
                                         LoopCase{"PopupMenu", open_menu, MSGF_MENU}),
                         [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

}  // namespace
