// Times three traced calls, each in a loop: GetFileAttributesA on a file of a fresh prefix (the
// file channel), RegQueryValueExA of a value in an open key (the registry channel) and SendMessageA
// to a window (the message channel), on the headless screen. Uses only what every build has, so
// the same program measures a build without tracing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kernel/prefix.h"
#include "kernel/trace.h"
#include "start/start.h"
#include "timing.h"

namespace {

constexpr int file_calls = 20000;
constexpr int registry_calls = 200000;
constexpr int message_calls = 1000000;

LRESULT CALLBACK answer(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return message == WM_USER ? LRESULT(wparam + 1) : DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND make_window() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = answer;
    wc.lpszClassName = "Bench";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "Bench", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main() {
    setenv("W32_DISPLAY", "headless", 1);
    char folder[] = "/tmp/trace-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::string prefix = std::string(folder) + "/prefix", reason;
    if (!w32::trace::start_from_environment()) return 1;
    if (!w32::kernel::use_prefix(prefix, &reason)) {
        std::fprintf(stderr, "trace_bench: %s\n", reason.c_str());
        return 1;
    }
    int width = 0, height = 0;
    std::unique_ptr<w32::display::Host> host = w32::display::make_host_from_environment(width, height);
    if (!host) return 1;
    w32::start_platform(std::move(host), width, height, {});
    std::ofstream(prefix + "/drive_c/file.txt") << "x";
    HWND window = make_window();

    DWORD attributes = 0;
    double file_ms = bench::best_ms([&] {
        for (int i = 0; i < file_calls; ++i) attributes |= GetFileAttributesA("C:\\file.txt");
    });
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, "Value", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    DWORD sizes = 0;
    double registry_ms = bench::best_ms([&] {
        for (int i = 0; i < registry_calls; ++i) {
            DWORD size = 0;
            RegQueryValueExA(key, "Value", nullptr, nullptr, nullptr, &size);
            sizes += size;
        }
    });
    RegCloseKey(key);
    LRESULT sum = 0;
    double message_ms = bench::best_ms([&] {
        for (int i = 0; i < message_calls; ++i) sum += SendMessageA(window, WM_USER, WPARAM(i), 0);
    });
    std::printf("GetFileAttributesA: %.1f ns a call\n", file_ms * 1e6 / file_calls);
    std::printf("RegQueryValueExA:   %.1f ns a call\n", registry_ms * 1e6 / registry_calls);
    std::printf("SendMessageA:       %.2f ns a call\n", message_ms * 1e6 / message_calls);
    std::filesystem::remove_all(folder);
    return attributes == 0 || sizes == 0 || sum == 0;
}
