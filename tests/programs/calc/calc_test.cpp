// The calculator, a C program whose main window is a dialog template of its own class: buttons
// clicked and characters typed go through the real input path, Enter reaches the default button
// through IsDialogMessage, Escape clears through the accelerator table, and faults show "Error".
#include <windows.h>

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "picture_check.h"
#include "testing/harness.h"

extern "C" const unsigned char w32_module_res[];
extern "C" const size_t w32_module_res_size;

namespace {

constexpr int display_id = 100;

class Calc : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start_winmain(WinMain, std::span<const uint8_t>(w32_module_res, w32_module_res_size));
        window = harness.window("Calculator");
        ASSERT_NE(window, nullptr);
    }
    std::string display() const { return harness.text(harness.control(window, display_id)); }
    void click(char button) { harness.click(harness.control(window, button)); }

    w32::testing::Harness harness;
    HWND window = nullptr;
};

TEST_F(Calc, IsADialogOfItsOwnClass) {
    char name[16];
    GetClassNameA(window, name, sizeof name);
    EXPECT_STREQ(name, "Calc");
    EXPECT_EQ(display(), "0");
    EXPECT_EQ(harness.focus(), window);
}

TEST_F(Calc, ClickedButtonsCalculate) {
    for (char c : std::string("12+3=")) click(c);
    EXPECT_EQ(display(), "15");
    EXPECT_TRUE(picture_test::looks_as_before(harness, "calc", window));
}

// Typed text, with Enter for "=" and Escape for "C"; each row starts from a cleared calculator.
TEST_F(Calc, TypedKeysCalculate) {
    struct {
        const char* typed;
        UINT last_key;  // pressed after the text, or 0
        const char* shown;
    } cases[] = {
        {"7*6", VK_RETURN, "42"},
        {"100-250=", 0, "-150"},
        {"9/2=", 0, "4"},
        {"2+3*4=", 0, "20"},  // from left to right, as a pocket calculator
        {"123", VK_ESCAPE, "0"},
        {"45", VK_DELETE, "0"},
        {"8/0=", 0, "Error"},
        {"8/0=5", 0, "5"},  // a digit starts afresh after an error
        {"99999*99999=", 0, "Error"},
        {"1234567890", 0, "123456789"},  // nine digits at most
        {"007", 0, "7"},
    };
    for (const auto& c : cases) {
        harness.press(VK_ESCAPE);
        harness.type(c.typed);
        if (c.last_key) harness.press(c.last_key);
        EXPECT_EQ(display(), c.shown) << c.typed;
    }
}

TEST_F(Calc, BackspaceButtonTakesTheLastDigit) {
    for (char c : std::string("987")) click(c);
    click('\b');
    EXPECT_EQ(display(), "98");
}

TEST_F(Calc, ClosingEndsTheProgram) {
    harness.press_with(VK_MENU, VK_F4);
    EXPECT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

}  // namespace
