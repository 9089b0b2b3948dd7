#include "testing/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "display/host.h"
#include "display/input_sink.h"
#include "gdi/screen.h"
#include "kernel/curdir.h"
#include "kernel/prefix.h"
#include "start/start.h"
#include "user/beep.h"
#include "user/clock.h"
#include "user/queue.h"
#include "user/window.h"

namespace w32::testing {
namespace {

// How long the test waits for the program to hand control back before it counts as hung.
constexpr auto patience = std::chrono::seconds(30);

// Thrown on the program's thread when the harness ends first: the program unwinds, and its
// thread ends with the test.
struct ProgramStopped {};

// The platform serves one program at a time.
std::atomic<bool> harness_alive{false};

}  // namespace

// The baton that the test thread and the program thread pass to each other.
struct Harness::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool program_turn = false;
    bool running = false;
    bool finished = false;
    bool stopping = false;
    int exit_code = 0;
    std::string clipboard;
    int minimized = 0;
    std::string title;
    bool icon = false;

    // Program side: hands control to the test and waits to get it back.
    void yield_to_test() {
        std::unique_lock lock(mutex);
        program_turn = false;
        changed.notify_all();
        changed.wait(lock, [&] { return program_turn; });
        if (stopping) throw ProgramStopped{};
    }

    // Test side: waits for the program to become idle or end; a program that does neither
    // would leave the test running beside it.
    void await_program(std::unique_lock<std::mutex>& lock) {
        if (!changed.wait_for(lock, patience, [&] { return !program_turn; })) {
            ADD_FAILURE() << "the program did not become idle within 30 seconds";
            std::abort();
        }
    }

    // Test side: lets the program run until it is idle again or has ended.
    void resume_program() {
        std::unique_lock lock(mutex);
        if (finished || !running) return;
        program_turn = true;
        changed.notify_all();
        await_program(lock);
    }
};

namespace {

class HarnessHost : public display::Host {
public:
    explicit HarnessHost(std::shared_ptr<Harness::Shared> shared) : shared_(std::move(shared)) {}
    void present(const uint32_t*, int, int, const RECT&) override {}
    void wait(int timeout_ms) override {
        // A poll has nothing to collect: the test queues its input before it resumes us.
        if (timeout_ms == 0) return;
        shared_->yield_to_test();
    }
    void set_title(const std::string& text) override { shared_->title = text; }
    void set_icon(int width, int height, const uint32_t* argb) override {
        shared_->icon = width > 0 && height > 0 && argb;
    }
    void set_cursor(int, int, const uint32_t*, POINT) override {}
    void beep() override {}
    void minimize() override { ++shared_->minimized; }
    bool seen() const override { return false; }
    std::string clipboard_text() override { return shared_->clipboard; }
    void set_clipboard_text(const std::string& text) override { shared_->clipboard = text; }

private:
    std::shared_ptr<Harness::Shared> shared_;
};

POINT centre_of(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

UINT vk_for_character(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    return 0;
}

}  // namespace

Harness::Harness(Options options)
    : shared_(std::make_shared<Shared>()), width_(options.width), height_(options.height) {
    if (harness_alive.exchange(true)) {
        std::fprintf(stderr, "w32::testing::Harness: a second harness while one is alive; the platform runs one "
                             "program at a time\n");
        std::abort();
    }
    prefix_dir_ = options.prefix_dir;
    if (prefix_dir_.empty()) {
        char pattern[] = "/tmp/w32-harness-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        temporary_root_ = pattern;
        prefix_dir_ = temporary_root_ + "/prefix";
    }
    std::string reason;
    if (!kernel::use_prefix(prefix_dir_, &reason)) ADD_FAILURE() << "prefix: " << reason;
    std::filesystem::path current = std::filesystem::path(drive_c()) / options.current_dir;
    std::filesystem::create_directories(current);
    if (!kernel::use_current_directory(current.string(), &reason)) ADD_FAILURE() << "current directory: " << reason;
    clock::use_virtual(true);
}

Harness::~Harness() {
    stop_program();
    stop_platform();
    clock::use_virtual(false);
    harness_alive = false;
    if (!temporary_root_.empty()) {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(temporary_root_, ignored);
    }
}

std::string Harness::drive_c() const {
    const kernel::Drive* c = kernel::find_drive('C');
    return c ? c->host_root : prefix_dir_ + "/drive_c";
}

void Harness::stop_program() {
    if (!program_.joinable()) return;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->program_turn = true;
        shared_->changed.notify_all();
        if (!shared_->changed.wait_for(lock, patience, [&] { return shared_->finished; })) {
            std::fprintf(stderr, "w32::testing::Harness: the program did not end within 30 seconds of the test\n");
            std::abort();
        }
    }
    program_.join();
}

void Harness::start(std::function<int(HINSTANCE)> entry, std::span<const uint8_t> program_res) {
    HINSTANCE instance = start_platform(std::make_unique<HarnessHost>(shared_), width_, height_, program_res);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->running = true;
        shared_->program_turn = true;
    }
    auto shared = shared_;
    program_ = std::thread([shared, entry, instance] {
        {
            std::unique_lock lock(shared->mutex);
            shared->changed.wait(lock, [&] { return shared->program_turn; });
        }
        int code = 0;
        try {
            code = entry(instance);
        } catch (const ProgramStopped&) {
        }
        std::lock_guard lock(shared->mutex);
        shared->exit_code = code;
        shared->finished = true;
        shared->program_turn = false;
        shared->changed.notify_all();
    });
    std::unique_lock lock(shared_->mutex);
    shared_->await_program(lock);
}

void Harness::start_winmain(int(WINAPI* winmain)(HINSTANCE, HINSTANCE, LPSTR, int),
                            std::span<const uint8_t> program_res) {
    start(
        [winmain](HINSTANCE instance) {
            char command_line[1] = {0};
            return winmain(instance, nullptr, command_line, SW_SHOWDEFAULT);
        },
        program_res);
}

void Harness::run_until_idle() { shared_->resume_program(); }

void Harness::advance(uint64_t ms) {
    uint64_t target = clock::now_ms() + ms;
    for (;;) {
        std::optional<uint64_t> next = user::next_deadline();
        if (finished() || !next || *next > target) break;
        if (*next > clock::now_ms()) clock::advance(*next - clock::now_ms());
        run_until_idle();
    }
    if (target > clock::now_ms()) clock::advance(target - clock::now_ms());
    run_until_idle();
}

bool Harness::finished() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->finished;
}

int Harness::exit_code() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->exit_code;
}

HWND Harness::window(const std::string& title) const {
    for (HWND h : visible_top_level())
        if (text(h) == title) return h;
    return nullptr;
}

HWND Harness::window_of_class(const std::string& class_name) const {
    for (HWND h : visible_top_level()) {
        char name[256] = {};
        GetClassNameA(h, name, sizeof name);
        if (lstrcmpiA(class_name.c_str(), name) == 0) return h;
    }
    return nullptr;
}

HWND Harness::control(HWND dialog, int id) const { return GetDlgItem(dialog, id); }

std::string Harness::text(HWND hwnd) const {
    user::Window* w = user::find_window_quiet(hwnd);
    if (!w) return {};
    int length = static_cast<int>(w->proc ? SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0) : 0);
    std::string s(static_cast<size_t>(length) + 1, '\0');
    int got = static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())));
    s.resize(static_cast<size_t>(got));
    return s;
}

std::vector<HWND> Harness::visible_top_level() const {
    std::vector<HWND> out;
    for (HWND h : user::top_level_windows())
        if (IsWindowVisible(h)) out.push_back(h);
    return out;
}

HWND Harness::active() const { return GetActiveWindow(); }
HWND Harness::focus() const { return GetFocus(); }

void Harness::mouse_down_at(int x, int y) {
    display::input_sink().mouse_move(x, y);
    display::input_sink().mouse_button(display::Button::left, true, x, y);
    run_until_idle();
}

void Harness::mouse_move_to(int x, int y) {
    display::input_sink().mouse_move(x, y);
    run_until_idle();
}

void Harness::mouse_up_at(int x, int y) {
    display::input_sink().mouse_button(display::Button::left, false, x, y);
    run_until_idle();
}

void Harness::click_at(int x, int y) {
    display::input_sink().mouse_move(x, y);
    display::input_sink().mouse_button(display::Button::left, true, x, y);
    display::input_sink().mouse_button(display::Button::left, false, x, y);
    run_until_idle();
}

void Harness::click(HWND hwnd) {
    POINT p = centre_of(hwnd);
    click_at(p.x, p.y);
}

void Harness::click_client(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    click_at(p.x, p.y);
}

void Harness::double_click_client(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    display::input_sink().mouse_move(p.x, p.y);
    for (int i = 0; i < 2; ++i) {
        display::input_sink().mouse_button(display::Button::left, true, p.x, p.y);
        display::input_sink().mouse_button(display::Button::left, false, p.x, p.y);
    }
    run_until_idle();
}

void Harness::wheel_at(int x, int y, int delta) {
    display::input_sink().mouse_move(x, y);
    display::input_sink().mouse_wheel(delta, x, y);
    run_until_idle();
}

void Harness::press(UINT vk) {
    display::input_sink().key(vk, true);
    display::input_sink().key(vk, false);
    run_until_idle();
}

void Harness::hold(UINT vk, bool down) {
    display::input_sink().key(vk, down);
    run_until_idle();
}

// As the display host delivers it: with Shift or Alt held, a letter or digit also comes as
// text input; with Ctrl it does not.
void Harness::press_with(UINT modifier, UINT vk) {
    bool printable = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE;
    display::input_sink().key(modifier, true);
    display::input_sink().key(vk, true);
    if (modifier != VK_CONTROL && (printable || vk == VK_OEM_MINUS)) {
        bool lower = modifier != VK_SHIFT && vk >= 'A' && vk <= 'Z';
        display::input_sink().character(static_cast<unsigned char>(vk == VK_OEM_MINUS ? '-' : lower ? vk - 'A' + 'a' : vk));
    }
    display::input_sink().key(vk, false);
    display::input_sink().key(modifier, false);
    run_until_idle();
}

void Harness::type(const std::string& text_1252) {
    for (unsigned char c : text_1252) {
        UINT vk = vk_for_character(c);
        if (vk) display::input_sink().key(vk, true);
        display::input_sink().character(c);
        if (vk) display::input_sink().key(vk, false);
    }
    run_until_idle();
}

int Harness::beeps() const { return user::beep_count(); }

int Harness::host_minimized() const { return shared_->minimized; }

std::string Harness::host_title() const { return shared_->title; }

bool Harness::host_has_icon() const { return shared_->icon; }

bool Harness::screenshot(const std::string& png_path, HWND hwnd) const {
    RECT area;
    if (hwnd && GetWindowRect(hwnd, &area)) return display::save_png(png_path, gdi::screen(), &area);
    return display::save_png(png_path, gdi::screen());
}

uint32_t Harness::pixel(int x, int y) const {
    const gdi::Screen& s = gdi::screen();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    return s.pixels[static_cast<size_t>(y) * s.width + x];
}

}  // namespace w32::testing
