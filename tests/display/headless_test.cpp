#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "display/headless_host.h"
#include "display/host.h"
#include "first_present_exit.h"
#include "scoped_env.h"

namespace w32::display {
namespace {

using display_test::ScopedEnv;
using gdi::screen;
using std::nullopt;

struct EnvironmentCase {
    const char* name;
    std::optional<std::string> display;
    std::optional<std::string> screen;
    bool opens;
    int width;
    int height;
    const char* complaint;  // what stderr must name when it does not open, on one line
    std::optional<std::string> x_display = nullopt;
    std::optional<std::string> wayland_display = nullopt;
    std::optional<std::string> exit_switch = nullopt;
    std::optional<std::string> scale = nullopt;
};

class HostFromEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(HostFromEnvironment, OpensOrExplainsWhyNot) {
    const EnvironmentCase& c = GetParam();
    ScopedEnv env;
    env.set("W32_DISPLAY", c.display);
    env.set("W32_SCREEN", c.screen);
    // Whatever display the machine has, SDL must find none here.
    env.set("DISPLAY", c.x_display);
    env.set("WAYLAND_DISPLAY", c.wayland_display);
    env.set("XDG_RUNTIME_DIR", nullopt);
    env.set("SDL_VIDEODRIVER", nullopt);
    env.set("W32_EXIT_AFTER_FIRST_PRESENT", c.exit_switch);
    env.set("W32_SCALE", c.scale);
    env.set("GDK_SCALE", nullopt);
    int width = -1, height = -1;
    testing::internal::CaptureStderr();
    std::unique_ptr<Host> host = make_host_from_environment(width, height);
    std::string complaint = testing::internal::GetCapturedStderr();
    if (c.opens) {
        ASSERT_NE(host, nullptr) << c.name << ": " << complaint;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(complaint, "") << c.name;
    } else {
        EXPECT_EQ(host, nullptr) << c.name;
        EXPECT_NE(complaint.find(c.complaint), std::string::npos) << c.name << ": " << complaint;
        EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1) << c.name << ": " << complaint;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostFromEnvironment, testing::Values(
    EnvironmentCase{"headless, default size", "headless", nullopt, true, 1024, 768, ""},
    EnvironmentCase{"headless, empty size", "headless", "", true, 1024, 768, ""},
    EnvironmentCase{"headless, given size", "headless", "800x600", true, 800, 600, ""},
    EnvironmentCase{"headless, bad size", "headless", "800by600", false, 0, 0, "W32_SCREEN=\"800by600\""},
    EnvironmentCase{"sdl, bad size", "sdl", "0x0", false, 0, 0, "W32_SCREEN"},
    EnvironmentCase{"unknown display", "vnc", nullopt, false, 0, 0, "W32_DISPLAY=\"vnc\""},
    EnvironmentCase{"display names are lower case", "Headless", nullopt, false, 0, 0, "W32_DISPLAY"},
    EnvironmentCase{"sdl without a display", "sdl", "800x600", false, 0, 0, "W32_DISPLAY=headless"},
    EnvironmentCase{"default is sdl", nullopt, nullopt, false, 0, 0, "cannot find a display"},
    EnvironmentCase{"empty is the default", "", nullopt, false, 0, 0, "neither DISPLAY nor WAYLAND_DISPLAY"},
    EnvironmentCase{"an X display nobody serves", "sdl", nullopt, false, 0, 0, "the display DISPLAY=\":4242\": x11", ":4242"},
    EnvironmentCase{"a malformed X display", "sdl", nullopt, false, 0, 0, "the display DISPLAY=\"not a display\"", "not a display"},
    EnvironmentCase{"Wayland without its runtime folder", "sdl", nullopt, false, 0, 0,
                    "the display WAYLAND_DISPLAY=\"wayland-0\": XDG_RUNTIME_DIR", nullopt, "wayland-0"},
    // Headless nothing is presented: the scale leaves the screen in screen pixels.
    EnvironmentCase{"headless at scale 2", "headless", nullopt, true, 1024, 768, "", nullopt, nullopt, nullopt, "2"},
    EnvironmentCase{"headless at scale 3, given size", "headless", "800x600", true, 800, 600, "", nullopt, nullopt, nullopt, "3"},
    EnvironmentCase{"headless, automatic scale", "headless", nullopt, true, 1024, 768, "", nullopt, nullopt, nullopt, "auto"},
    EnvironmentCase{"headless, empty scale", "headless", nullopt, true, 1024, 768, "", nullopt, nullopt, nullopt, ""},
    EnvironmentCase{"headless, bad scale", "headless", nullopt, false, 0, 0,
                    "W32_SCALE=\"1.5\" is not a scale", nullopt, nullopt, nullopt, "1.5"},
    EnvironmentCase{"sdl, bad scale before any display", "sdl", nullopt, false, 0, 0,
                    "W32_SCALE=\"0\"", nullopt, nullopt, nullopt, "0"},
    EnvironmentCase{"exit switch on", "headless", nullopt, true, 1024, 768, "", nullopt, nullopt, "1"},
    EnvironmentCase{"exit switch off", "headless", nullopt, true, 1024, 768, "", nullopt, nullopt, "0"},
    EnvironmentCase{"exit switch unknown", "headless", nullopt, false, 0, 0, "W32_EXIT_AFTER_FIRST_PRESENT=\"yes\"",
                    nullopt, nullopt, "yes"}));

// The start-up benchmark and scripted runs end with the first frame on either host.
TEST(HeadlessHost, EndsTheProcessAfterTheFirstPresentWhenAsked) {
    ScopedEnv env;
    env.set("W32_DISPLAY", "headless");
    env.set("W32_SCREEN", nullopt);
    env.set("W32_EXIT_AFTER_FIRST_PRESENT", "1");
    EXPECT_EQ(display_test::exit_code_after_one_present(), 0);
}

TEST(Screen, SetHostInstallsTheHostAndSizesABlackFramebuffer) {
    auto installed = std::make_unique<HeadlessHost>();
    Host* expected = installed.get();
    screen().pixels.assign(3, 0xFFFFFF);
    set_host(std::move(installed), 320, 200);
    EXPECT_EQ(&host(), expected);
    EXPECT_EQ(screen().width, 320);
    EXPECT_EQ(screen().height, 200);
    ASSERT_EQ(screen().pixels.size(), 320u * 200u);
    EXPECT_EQ(std::count(screen().pixels.begin(), screen().pixels.end(), 0u), 320 * 200);
}

TEST(HeadlessHost, PresentLeavesTheFramebufferAlone) {
    HeadlessHost host;
    std::vector<uint32_t> pixels{1, 2, 3, 4};
    host.present(pixels.data(), 2, 2, RECT{0, 0, 2, 2});
    EXPECT_EQ(pixels, (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(HeadlessHost, ClipboardKeepsTheProgramsText) {
    HeadlessHost host;
    EXPECT_EQ(host.clipboard_text(), "");
    host.set_clipboard_text("caf\xE9\r\nline two");
    EXPECT_EQ(host.clipboard_text(), "caf\xE9\r\nline two");
}

// A timed wait sleeps its time out in silence: no input can arrive headless, and it is not the
// endless wait that gets a warning.
TEST(HeadlessHost, ATimedWaitSleepsItsTimeOutSilently) {
    HeadlessHost host;
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    host.wait(0);
    host.wait(30);
    const auto slept = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GE(slept, std::chrono::milliseconds(30));
}

void ignore_signal(int) {}

// SIGUSR1 to the calling thread every 10 ms while it lives. A signal arriving just before a wait
// started would be lost, so it comes again until the wait has ended.
class RepeatedSignal {
public:
    RepeatedSignal() {
        struct sigaction action {};
        action.sa_handler = ignore_signal;
        installed_ = sigaction(SIGUSR1, &action, &previous_) == 0;
        signaller_ = std::thread([this, waiter = pthread_self()] {
            while (!done_) {
                pthread_kill(waiter, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~RepeatedSignal() {
        done_ = true;
        signaller_.join();
        sigaction(SIGUSR1, &previous_, nullptr);
    }
    RepeatedSignal(const RepeatedSignal&) = delete;
    RepeatedSignal& operator=(const RepeatedSignal&) = delete;
    bool installed() const { return installed_; }

private:
    struct sigaction previous_ {};
    bool installed_ = false;
    std::atomic<bool> done_{false};
    std::thread signaller_;
};

TEST(HeadlessHost, EndlessWaitEndsOnASignalAndSaysSoOnce) {
    HeadlessHost host;
    std::string notice;
    {
        RepeatedSignal signal;
        ASSERT_TRUE(signal.installed());
        testing::internal::CaptureStderr();
        host.wait(-1);
        host.wait(-1);
        notice = testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(notice.find("SIGTERM"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("SIGTERM"), notice.rfind("SIGTERM")) << notice;
}

// The caller looks at its timers again after a signal, so a timed wait ends on one too.
TEST(HeadlessHost, ATimedWaitEndsEarlyOnASignal) {
    HeadlessHost host;
    RepeatedSignal signal;
    ASSERT_TRUE(signal.installed());
    const auto start = std::chrono::steady_clock::now();
    host.wait(10000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace w32::display
