// The SDL host on a real X server: what it presents is what `import` captures from the root
// window, and what xdotool types arrives as virtual keys and characters.
#include <gtest/gtest.h>
#include <windows.h>
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "display/host.h"
#include "first_present_exit.h"
#include "installed_host.h"
#include "input_recorder.h"
#include "png_reader.h"
#include "scoped_env.h"
#include "xvfb.h"

namespace w32::display {
namespace {

namespace fs = std::filesystem;
using display_test::recorded_input;
using display_test::ScopedEnv;
using gdi::Screen;
using gdi::screen;

constexpr int server_width = 320;
constexpr int server_height = 240;

uint32_t first_frame(int x, int y) { return uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40; }
uint32_t second_frame(int x, int y) { return 0xFFFFFF - first_frame(x, y); }

class SdlHostOnXvfb : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"import", "xdotool", "xprop"})
            if (!display_test::program_installed(tool)) why_not_ = std::string(tool) + " is not installed";
        if (why_not_.empty()) server_ = display_test::Xvfb::start(server_width, server_height, why_not_);
        char folder[] = "/tmp/display-sdl-XXXXXX";
        if (mkdtemp(folder)) dir_ = folder;
    }
    static void TearDownTestSuite() {
        server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void SetUp() override {
        if (!server_) GTEST_SKIP() << why_not_;
        display_test::use_sdl_on(env_, server_->display());
    }
    void TearDown() override { set_host(nullptr, 0, 0); }

    // Opens the host as the screen's, drains its start-up events and forgets them. Whatever the
    // size asked for, the screen fills the server at the scale.
    void open_host(std::optional<std::string> requested_size, int scale = 1) {
        env_.set("W32_SCREEN", requested_size);
        env_.set("W32_SCALE", std::to_string(scale));
        ASSERT_TRUE(display_test::install_host_from_environment());
        ASSERT_EQ(screen().width, server_width / scale);
        ASSERT_EQ(screen().height, server_height / scale);
        recorded_input().clear();
    }

    // Moves the pointer to x,y by way of 1,1, so that it surely moves, until the host says it
    // arrived; forgets what came.
    static void move_pointer(int x, int y, const std::string& arrived) {
        ASSERT_EQ(display_test::run_program({"xdotool", "mousemove", "1", "1", "mousemove", std::to_string(x),
                                             std::to_string(y)}), 0);
        for (int round = 0; round < 100 && (recorded_input().empty() || recorded_input().back() != arrived); ++round)
            host().wait(50);
        ASSERT_EQ(recorded_input().back(), arrived);
        recorded_input().clear();
    }

    // A property of the window whose name matches, as xprop formats it.
    static std::optional<std::string> window_property(const std::string& name, const std::string& property,
                                                      const std::string& format, const std::string& layout) {
        auto window = display_test::program_output({"xdotool", "search", "--name", name});
        if (!window) return std::nullopt;
        window->erase(window->find_last_not_of('\n') + 1);
        return display_test::program_output({"xprop", "-id", *window, "-notype", "-f", property, format, layout, property});
    }

    static void paint(uint32_t (*frame)(int, int)) {
        Screen& s = screen();
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = frame(x, y);
    }
    static void present(const RECT& dirty) { host().present(screen().pixels.data(), screen().width, screen().height, dirty); }

    display_test::Picture root_window() {
        std::string path = dir_ / "root.png";
        display_test::Picture picture;
        EXPECT_EQ(display_test::run_program({"import", "-display", server_->display(), "-window", "root", path}), 0);
        EXPECT_TRUE(display_test::read_png(path, picture));
        return picture;
    }

    // The events of the kinds that `keep` selects, once `count` of them have come (or after a
    // generous while), plus whatever came right behind them.
    static std::vector<std::string> events(size_t count, const std::function<bool(const std::string&)>& keep) {
        std::vector<std::string> kept;
        for (int round = 0; round < 100 && kept.size() < count; ++round) {
            host().wait(50);
            kept = select(keep);
        }
        host().wait(100);
        return select(keep);
    }
    static std::vector<std::string> select(const std::function<bool(const std::string&)>& keep) {
        std::vector<std::string> kept;
        for (const std::string& event : recorded_input())
            if (keep(event)) kept.push_back(event);
        return kept;
    }

    static inline std::unique_ptr<display_test::Xvfb> server_;
    static inline std::string why_not_;
    static inline fs::path dir_;
    ScopedEnv env_;
};

struct Placement {
    const char* name;
    std::optional<std::string> requested_size;
    int scale = 1;
};

void PrintTo(const Placement& placement, std::ostream* os) { *os << placement.name; }

class SdlHostPresents : public SdlHostOnXvfb, public testing::WithParamInterface<Placement> {};

// At a scale every screen pixel is a block of that many server pixels a side; the server pixels
// right of and below the last whole block show nothing of the screen.
TEST_P(SdlHostPresents, TheFramebufferAndThenOnlyTheDirtyRectangle) {
    const int scale = GetParam().scale;
    open_host(GetParam().requested_size, scale);
    const int shown_width = server_width / scale * scale, shown_height = server_height / scale * scale;
    paint(first_frame);
    present(RECT{0, 0, server_width, server_height});
    display_test::Picture shown = root_window();
    ASSERT_EQ(shown.width, server_width);
    ASSERT_EQ(shown.height, server_height);
    for (int y = 0; y < shown_height; ++y)
        for (int x = 0; x < shown_width; ++x)
            ASSERT_EQ(shown.at(x, y), first_frame(x / scale, y / scale)) << x << "," << y;

    RECT dirty{25, 20, 60, 45};
    paint(second_frame);
    present(dirty);
    shown = root_window();
    for (int y = 0; y < shown_height; ++y)
        for (int x = 0; x < shown_width; ++x) {
            const int screen_x = x / scale, screen_y = y / scale;
            bool inside = screen_x >= dirty.left && screen_x < dirty.right && screen_y >= dirty.top && screen_y < dirty.bottom;
            ASSERT_EQ(shown.at(x, y), inside ? second_frame(screen_x, screen_y) : first_frame(screen_x, screen_y))
                << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Placements, SdlHostPresents, testing::Values(
    Placement{"Windowed", "320x240"},
    Placement{"FullScreen", std::nullopt},
    Placement{"LargerThanTheDisplay", "640x480"},  // fitted to it, caption and all on the display
    Placement{"WindowedAtScale2", "160x120", 2},
    Placement{"FullScreenAtScale2", std::nullopt, 2},
    Placement{"FullScreenAtScale3", std::nullopt, 3},  // 106x80, with a margin right of the blocks
    Placement{"LargerThanTheDisplayAtScale2", "200x150", 2}),
    [](const auto& info) { return std::string(info.param.name); });

bool is_keyboard(const std::string& event) { return event.rfind("key ", 0) == 0 || event.rfind("char ", 0) == 0; }

std::string key(UINT vk, bool down) { return "key " + std::to_string(vk) + (down ? " down" : " up"); }
std::string chr(int c) { return "char " + std::to_string(c); }

// A test's name from its case's, with every character but letters and digits made '_'.
template <typename Case>
std::string name_of_case(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct Typing {
    const char* name;
    std::vector<std::string> xdotool;  // arguments after "xdotool"
    std::vector<std::string> expected;
};

class SdlHostKeyboard : public SdlHostOnXvfb, public testing::WithParamInterface<Typing> {};

TEST_P(SdlHostKeyboard, DeliversVirtualKeysAndCharacters) {
    const Typing& t = GetParam();
    open_host("320x240");
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), t.xdotool.begin(), t.xdotool.end());
    ASSERT_EQ(display_test::run_program(command), 0);
    EXPECT_EQ(events(t.expected.size(), is_keyboard), t.expected) << t.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SdlHostKeyboard, testing::Values(
    Typing{"letter", {"key", "a"}, {key('A', true), chr('a'), key('A', false)}},
    Typing{"shifted letter", {"keydown", "shift", "key", "a", "keyup", "shift"},
           {key(VK_SHIFT, true), key('A', true), chr('A'), key('A', false), key(VK_SHIFT, false)}},
    Typing{"digit", {"key", "7"}, {key('7', true), chr('7'), key('7', false)}},
    Typing{"punctuation", {"key", "semicolon"}, {key(VK_OEM_1, true), chr(';'), key(VK_OEM_1, false)}},
    Typing{"enter", {"key", "Return"}, {key(VK_RETURN, true), key(VK_RETURN, false)}},
    Typing{"escape", {"key", "Escape"}, {key(VK_ESCAPE, true), key(VK_ESCAPE, false)}},
    Typing{"backspace", {"key", "BackSpace"}, {key(VK_BACK, true), key(VK_BACK, false)}},
    Typing{"tab", {"key", "Tab"}, {key(VK_TAB, true), key(VK_TAB, false)}},
    Typing{"space", {"key", "space"}, {key(VK_SPACE, true), chr(' '), key(VK_SPACE, false)}},
    Typing{"arrow", {"key", "Left"}, {key(VK_LEFT, true), key(VK_LEFT, false)}},
    Typing{"page down", {"key", "Next"}, {key(VK_NEXT, true), key(VK_NEXT, false)}},
    Typing{"delete", {"key", "Delete"}, {key(VK_DELETE, true), key(VK_DELETE, false)}},
    Typing{"ctrl+c", {"keydown", "ctrl", "key", "c", "keyup", "ctrl"},
           {key(VK_CONTROL, true), key('C', true), key('C', false), key(VK_CONTROL, false)}},
    Typing{"alt+F4", {"keydown", "alt", "key", "F4", "keyup", "alt"},
           {key(VK_MENU, true), key(VK_F4, true), key(VK_F4, false), key(VK_MENU, false)}}),
    name_of_case<Typing>);

bool is_mouse(const std::string& event) {
    return event.rfind("button ", 0) == 0 || event.rfind("wheel ", 0) == 0 || event.rfind("move ", 0) == 0;
}

struct Pointing {
    const char* name;
    std::vector<std::string> xdotool;
    std::vector<std::string> expected;
    int scale = 1;
};

class SdlHostMouse : public SdlHostOnXvfb, public testing::WithParamInterface<Pointing> {};

// At scale 1 in a window of the server's size; at a scale full screen, where a position anywhere
// in a block is that block's pixel and the margin beyond the last block belongs to the last one.
TEST_P(SdlHostMouse, DeliversScreenCoordinates) {
    const Pointing& p = GetParam();
    if (p.scale == 1)
        open_host("320x240");
    else
        open_host(std::nullopt, p.scale);
    ASSERT_NO_FATAL_FAILURE(move_pointer(100, 80, "move " + std::to_string(100 / p.scale) + " " + std::to_string(80 / p.scale)));
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), p.xdotool.begin(), p.xdotool.end());
    ASSERT_EQ(display_test::run_program(command), 0);
    EXPECT_EQ(events(p.expected.size(), is_mouse), p.expected) << p.name;
}

// At scale 3 the screen is 106x80 on the 320x240 server.
INSTANTIATE_TEST_SUITE_P(Table, SdlHostMouse, testing::Values(
    Pointing{"move", {"mousemove", "40", "50"}, {"move 40 50"}},
    Pointing{"left click", {"click", "1"}, {"button left down 100 80", "button left up 100 80"}},
    Pointing{"middle click", {"click", "2"}, {"button middle down 100 80", "button middle up 100 80"}},
    Pointing{"right click", {"click", "3"}, {"button right down 100 80", "button right up 100 80"}},
    Pointing{"wheel away from the user", {"click", "4"}, {"wheel 120 100 80"}},
    Pointing{"wheel towards the user", {"click", "5"}, {"wheel -120 100 80"}},
    Pointing{"scaled block's first pixel", {"mousemove", "99", "60"}, {"move 33 20"}, 3},
    Pointing{"scaled block's last pixel", {"mousemove", "101", "62"}, {"move 33 20"}, 3},
    Pointing{"scaled next block", {"mousemove", "102", "63"}, {"move 34 21"}, 3},
    Pointing{"scaled origin", {"mousemove", "0", "0"}, {"move 0 0"}, 3},
    Pointing{"scaled move inside the block", {"mousemove", "101", "79", "mousemove", "102", "80"}, {"move 34 26"}, 3},
    Pointing{"scaled margin", {"mousemove", "319", "239"}, {"move 105 79"}, 3},
    Pointing{"scaled click", {"click", "1"}, {"button left down 33 26", "button left up 33 26"}, 3},
    Pointing{"scaled wheel", {"click", "4"}, {"wheel 120 33 26"}, 3}),
    name_of_case<Pointing>);

TEST_F(SdlHostOnXvfb, ClipboardTextRoundTripsThroughTheXServer) {
    open_host("320x240");
    host().set_clipboard_text("caf\xE9 \x80\r\nsecond line");
    EXPECT_EQ(host().clipboard_text(), "caf\xE9 \x80\r\nsecond line");
}

// What SDL's text input reports, as it arrives from an input method or a keyboard layout.
struct TextCase {
    const char* utf8;
    std::vector<std::string> expected;
};

class SdlHostText : public SdlHostOnXvfb, public testing::WithParamInterface<TextCase> {};

TEST_P(SdlHostText, ArrivesAsWindows1252Characters) {
    open_host("320x240");
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, GetParam().utf8, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    host().wait(0);
    EXPECT_EQ(select(is_keyboard), GetParam().expected) << GetParam().utf8;
}

INSTANTIATE_TEST_SUITE_P(Table, SdlHostText, testing::Values(
    TextCase{"a", {chr('a')}},
    TextCase{"ab", {chr('a'), chr('b')}},
    TextCase{"\xC3\xA9", {chr(0xE9)}},
    TextCase{"\xE2\x82\xAC", {chr(0x80)}},
    TextCase{"\xC3\x9F\xC3\xBF", {chr(0xDF), chr(0xFF)}},
    TextCase{"\xE6\x97\xA5", {chr('?')}}));

// The close button comes as a window event; a quit request from the system as a quit event.
TEST_F(SdlHostOnXvfb, CloseButtonAndQuitRequestBothAskToClose) {
    open_host("320x240");
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = 1;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    host().wait(0);
    EXPECT_EQ(recorded_input(), std::vector<std::string>{"close"});
    recorded_input().clear();
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    host().wait(0);
    EXPECT_EQ(recorded_input(), std::vector<std::string>{"close"});
}

TEST_F(SdlHostOnXvfb, EndsTheProcessAfterTheFirstPresentWhenAsked) {
    env_.set("W32_EXIT_AFTER_FIRST_PRESENT", "1");
    EXPECT_EQ(display_test::exit_code_after_one_present(), 0);
}

// Until that frame the wrapped host is the one the user looks at, and says so.
TEST_F(SdlHostOnXvfb, IsSeenAsTheSdlHostIsWhenItEndsAfterTheFirstPresent) {
    for (const char* exit_after_first : {"0", "1"}) {
        env_.set("W32_EXIT_AFTER_FIRST_PRESENT", exit_after_first);
        int width = 0, height = 0;
        std::unique_ptr<Host> opened = make_host_from_environment(width, height);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->seen()) << "W32_EXIT_AFTER_FIRST_PRESENT=" << exit_after_first;
    }
}

TEST_F(SdlHostOnXvfb, TitleReachesTheXServerInUtf8) {
    open_host("320x240");
    host().set_title("Setup \xE9t\xE9");
    host().wait(0);
    auto name = window_property("^Setup", "_NET_WM_NAME", "8x", " $0+\n");
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "_NET_WM_NAME 0x53, 0x65, 0x74, 0x75, 0x70, 0x20, 0xc3, 0xa9, 0x74, 0xc3, 0xa9\n");
}

// The icon reaches the window manager as width, height and ARGB rows. This machine has no sound
// device: the beep falls back on the X bell, and no sound library may talk to the user's terminal.
TEST_F(SdlHostOnXvfb, TheIconReachesTheXServerAndTheBeepSaysNothing) {
    open_host("320x240");
    host().set_title("Icon");
    std::vector<uint32_t> icon(32 * 32, 0xFF0000FF);
    icon[1] = 0x80FF0000;
    host().set_icon(32, 32, icon.data());
    testing::internal::CaptureStderr();
    host().beep();
    host().beep();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    host().wait(0);
    auto property = window_property("^Icon$", "_NET_WM_ICON", "32c", " $0 $1 $2 $3\n");
    ASSERT_TRUE(property);
    EXPECT_EQ(*property, "_NET_WM_ICON 32 32 " + std::to_string(0xFF0000FFu) + " " + std::to_string(0x80FF0000u) + "\n");
}

struct Oversize {
    const char* requested_size;
    const char* scale;
    int width, height;
    const char* notice;
};

class SdlHostOversize : public SdlHostOnXvfb, public testing::WithParamInterface<Oversize> {};

// With a button held the window keeps the pointer beyond its edges: a position left of or above
// it is negative in screen pixels too, rounded down to the block it is in, and one beyond the
// right and bottom is beyond the screen. The 100x80 screen at scale 2 is a 200x160 window in the
// middle of the server, from 60,40.
TEST_F(SdlHostOnXvfb, APointerHeldOutsideTheScaledWindowIsOutsideTheScreen) {
    env_.set("W32_SCREEN", "100x80");
    env_.set("W32_SCALE", "2");
    ASSERT_TRUE(display_test::install_host_from_environment());
    ASSERT_NO_FATAL_FAILURE(move_pointer(161, 121, "move 50 40"));
    ASSERT_EQ(display_test::run_program({"xdotool", "mousedown", "1", "mousemove", "59", "37", "mousemove", "300", "230",
                                         "mouseup", "1"}), 0);
    const std::vector<std::string> held{"button left down 50 40", "move -1 -2", "move 120 95", "button left up 120 95"};
    const std::vector<std::string> seen = events(held.size(), is_mouse);
    EXPECT_NE(std::search(seen.begin(), seen.end(), held.begin(), held.end()), seen.end()) << testing::PrintToString(seen);
}

// On a 16-bit server the window surface is not the screen's format: the blocks are made, then
// converted. Colours of full and empty channels only come through 16 bits unchanged.
uint32_t full_or_empty(int x, int y) {
    const int bits = (x + 2 * y) % 8;
    return (bits & 4 ? 0xFF0000u : 0) | (bits & 2 ? 0x00FF00u : 0) | (bits & 1 ? 0x0000FFu : 0);
}
uint32_t inverted(int x, int y) { return 0xFFFFFF - full_or_empty(x, y); }

TEST(SdlHostOnSixteenBitXvfb, ConvertsTheBlocksOfWholeAndPartialUpdates) {
    std::string why_not;
    for (const char* tool : {"import"})
        if (!display_test::program_installed(tool)) GTEST_SKIP() << tool << " is not installed";
    auto server = display_test::Xvfb::start(server_width, server_height, why_not, 16);
    if (!server) GTEST_SKIP() << why_not;
    ScopedEnv env;
    display_test::use_sdl_on(env, server->display());
    env.set("W32_SCALE", "2");
    ASSERT_TRUE(display_test::install_host_from_environment());
    Screen& s = screen();
    auto paint_with = [&](uint32_t (*frame)(int, int)) {
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = frame(x, y);
    };
    paint_with(full_or_empty);
    host().present(s.pixels.data(), s.width, s.height, RECT{0, 0, s.width, s.height});
    const RECT dirty{25, 20, 60, 45};
    paint_with(inverted);
    host().present(s.pixels.data(), s.width, s.height, dirty);

    char folder[] = "/tmp/display-16-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string path = std::string(folder) + "/root.png";
    ASSERT_EQ(display_test::run_program({"import", "-display", server->display(), "-window", "root", path}), 0);
    display_test::Picture shown;
    ASSERT_TRUE(display_test::read_png(path, shown));
    fs::remove_all(folder);
    set_host(nullptr, 0, 0);
    for (int y = 0; y < server_height; ++y)
        for (int x = 0; x < server_width; ++x) {
            const int screen_x = x / 2, screen_y = y / 2;
            bool inside = screen_x >= dirty.left && screen_x < dirty.right && screen_y >= dirty.top && screen_y < dirty.bottom;
            ASSERT_EQ(shown.at(x, y), inside ? inverted(screen_x, screen_y) : full_or_empty(screen_x, screen_y))
                << x << "," << y;
        }
}

// The pointer's picture as the X server holds it: ARGB rows and the hot spot.
struct PointerPicture {
    int width = 0, height = 0;
    POINT hot_spot{0, 0};
    std::vector<uint32_t> argb;
};

std::optional<PointerPicture> pointer_picture(const std::string& x_display) {
    Display* connection = XOpenDisplay(x_display.c_str());
    if (!connection) return std::nullopt;
    std::optional<PointerPicture> picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(connection)) {
        picture = PointerPicture{image->width, image->height, POINT{image->xhot, image->yhot}, {}};
        for (size_t i = 0; i < size_t(image->width) * image->height; ++i)
            picture->argb.push_back(static_cast<uint32_t>(image->pixels[i]));
        XFree(image);
    }
    XCloseDisplay(connection);
    return picture;
}

class SdlHostPointer : public SdlHostOnXvfb, public testing::WithParamInterface<int> {};

// The pointer over the screen is the picture it was given, every pixel a block at the scale,
// and its hot spot on the block of the picture's.
TEST_P(SdlHostPointer, IsThePictureAtTheScreensScale) {
    const int scale = GetParam();
    open_host(std::nullopt, scale);
    constexpr int width = 3, height = 2;
    const uint32_t picture[width * height] = {0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    host().set_cursor(width, height, picture, POINT{2, 1});
    ASSERT_EQ(display_test::run_program({"xdotool", "mousemove", "1", "1", "mousemove", "100", "80"}), 0);
    std::optional<PointerPicture> shown;
    for (int round = 0; round < 100 && (!shown || shown->width != width * scale); ++round) {
        host().wait(20);
        shown = pointer_picture(server_->display());
    }
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->width, width * scale);
    ASSERT_EQ(shown->height, height * scale);
    EXPECT_EQ(shown->hot_spot.x, 2 * scale);
    EXPECT_EQ(shown->hot_spot.y, 1 * scale);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            EXPECT_EQ(shown->argb[size_t(y) * width * scale + x], picture[y / scale * width + x / scale]) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlHostPointer, testing::Values(1, 2, 3));

// A screen larger than the display is fitted to it in whole blocks, so that the caption stays in
// reach.
TEST_P(SdlHostOversize, AScreenLargerThanTheDisplayIsFittedToItAndSaysSo) {
    env_.set("W32_SCREEN", GetParam().requested_size);
    env_.set("W32_SCALE", GetParam().scale);
    int width = 0, height = 0;
    testing::internal::CaptureStderr();
    std::unique_ptr<Host> opened = make_host_from_environment(width, height);
    const std::string notice = testing::internal::GetCapturedStderr();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(height, GetParam().height);
    EXPECT_EQ(notice, GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(Table, SdlHostOversize, testing::Values(
    Oversize{"640x200", "1", 320, 200,
             "w32: W32_SCREEN=640x200 is larger than the display, which shows 320x240: the screen is 320x200\n"},
    Oversize{"100x150", "2", 100, 120,
             "w32: W32_SCREEN=100x150 at W32_SCALE=2 is larger than the display, which shows 320x240: the screen is 100x120\n"},
    Oversize{"160x120", "3", 106, 80,
             "w32: W32_SCREEN=160x120 at W32_SCALE=3 is larger than the display, which shows 320x240: the screen is 106x80\n"}));

}  // namespace
}  // namespace w32::display
