// Runs a program's WinMain on the headless screen with the virtual clock and drives it through
// the same input path as the real display: mouse and key events into the installed input
// sink, which the window manager implements. The program runs on a thread of its own, but never
// at the same time as the test: control passes back and forth, and the program runs until it
// is idle, that is, until its message loop would wait.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace w32::testing {

struct Options {
    int width = 1024;
    int height = 768;
    // The prefix folder; empty: a fresh one in a temporary folder, removed with the harness.
    std::string prefix_dir;
    // The program's current directory on drive C:, created when missing.
    std::string current_dir = "SETUP";
};

// One harness at a time: its end stops the program and empties the platform's tables, so
// that the next harness in the process starts afresh.
class Harness {
public:
    explicit Harness(Options options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Starts the platform on the headless screen with program_res (a .res image) as the
    // program's module, then the program's entry point, and runs it until idle.
    void start(std::function<int(HINSTANCE)> entry, std::span<const uint8_t> program_res);
    void start_winmain(int(WINAPI* winmain)(HINSTANCE, HINSTANCE, LPSTR, int), std::span<const uint8_t> program_res);
    void run_until_idle();
    // Moves the virtual clock on, stopping at every timer that falls due on the way.
    void advance(uint64_t ms);

    bool finished() const;
    int exit_code() const;

    // Finding windows and reading them.
    HWND window(const std::string& title) const;  // a visible top-level window, or null
    HWND window_of_class(const std::string& class_name) const;  // the same, by its class
    HWND control(HWND dialog, int id) const;
    std::string text(HWND hwnd) const;
    std::vector<HWND> visible_top_level() const;
    HWND active() const;
    HWND focus() const;

    // Input, each followed by running the program until idle.
    void click(HWND hwnd);  // left click at the centre of the window
    void click_at(int x, int y);
    void click_client(HWND hwnd, int x, int y);
    void double_click_client(HWND hwnd, int x, int y);
    void mouse_down_at(int x, int y);
    void mouse_move_to(int x, int y);
    void mouse_up_at(int x, int y);
    void wheel_at(int x, int y, int delta);
    void press(UINT vk);                            // a key down and up
    void hold(UINT vk, bool down);                  // a key held across other input: Shift while clicking
    void press_with(UINT modifier, UINT vk);        // e.g. press_with(VK_MENU, VK_F4)
    void type(const std::string& text_1252);         // keys and characters, as typed text arrives

    int beeps() const;
    int host_minimized() const;  // how often the program asked the host window to minimise
    std::string host_title() const;  // the caption the host window shows
    bool host_has_icon() const;
    bool screenshot(const std::string& png_path, HWND hwnd = nullptr) const;
    uint32_t pixel(int x, int y) const;  // 0x00RRGGBB of the screen

    // The host folder of drive C: in the prefix in use, and the prefix itself.
    std::string drive_c() const;
    const std::string& prefix_dir() const { return prefix_dir_; }

    struct Shared;  // the state both threads share

private:
    // Unwinds a program that is still running and waits for its thread to end.
    void stop_program();

    std::shared_ptr<Shared> shared_;
    std::thread program_;
    int width_;
    int height_;
    std::string temporary_root_;
    std::string prefix_dir_;
};

}  // namespace w32::testing
