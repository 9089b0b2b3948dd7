// Messages dispatched per second with the accessibility bridge on and off, side by side in one
// run: a window's posted messages pumped the way a program's loop does, emptying the queue and
// looking once more (which is when the loop gives the bridge its turn). Needs a running
// accessibility bus; bridge_bench.sh provides a private one.
//
//   a11y_dispatch_bench [MESSAGES-PER-ROUND]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "a11y/bridge.h"
#include "display/headless_host.h"
#include "start/start.h"
#include "timing.h"

namespace {

constexpr double ratio_target = 1.1;
constexpr int rounds = 11;

LRESULT CALLBACK counting_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    static volatile long counted = 0;
    if (msg == WM_USER) {
        counted = counted + 1;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND make_window() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = counting_proc;
    wc.lpszClassName = "DispatchBench";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "DispatchBench", "Dispatch bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 240,
                           nullptr, nullptr, nullptr, nullptr);
}

// Starts the bridge and lets the loop take over its connection, outside the figures.
bool join(HWND hwnd) {
    if (!w32::a11y::start_bridge("a11y_dispatch_bench")) return false;
    MSG msg;
    for (DWORD start = GetTickCount(); !w32::a11y::bridge_connected() && GetTickCount() - start < 5000;) {
        PostMessageA(hwnd, WM_USER, 0, 0);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return w32::a11y::bridge_connected();
}

void pump(HWND hwnd, int messages) {
    MSG msg;
    for (int i = 0; i < messages; ++i) {
        PostMessageA(hwnd, WM_USER, 0, 0);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int messages = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (messages < 1) {
        std::fprintf(stderr, "usage: %s [MESSAGES-PER-ROUND]\n", argv[0]);
        return 1;
    }
    w32::start_platform(std::make_unique<w32::display::HeadlessHost>(), 640, 480, {});
    HWND hwnd = make_window();
    pump(hwnd, 1000);  // the first paint and activation, outside the figures
    if (!join(hwnd)) {
        std::fprintf(stderr, "no accessibility bus to join: run this under bench/a11y/bridge_bench.sh\n");
        return 1;
    }
    w32::a11y::stop_bridge();
    double on_ms = 1e30, off_ms = 1e30;
    for (int round = 0; round < rounds; ++round) {
        off_ms = std::min(off_ms, bench::best_ms([] {}, [&] { pump(hwnd, messages); }, 1));
        join(hwnd);
        on_ms = std::min(on_ms, bench::best_ms([] {}, [&] { pump(hwnd, messages); }, 1));
        w32::a11y::stop_bridge();
    }
    double ratio = on_ms / off_ms;
    std::printf("messages dispatched per second, best of %d rounds of %d:\n", rounds, messages);
    std::printf("  bridge off  %12.0f\n  bridge on   %12.0f\n", messages / off_ms * 1e3, messages / on_ms * 1e3);
    std::printf("  time on/off %.3fx (target at most %.2fx): %s\n", ratio, ratio_target,
                ratio <= ratio_target ? "met" : "MISSED");
    DestroyWindow(hwnd);
    w32::stop_platform();
    return 0;
}
