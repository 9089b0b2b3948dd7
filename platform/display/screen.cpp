#include "display/headless_host.h"
#include "display/host.h"

namespace w32::display {
namespace {

std::unique_ptr<Host>& installed_host() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

Screen& screen() {
    static Screen the_screen;
    return the_screen;
}

Host& host() {
    // Code that runs without a started platform (unit tests of other concerns) meets a quiet
    // headless host rather than a null one.
    static HeadlessHost fallback;
    auto& installed = installed_host();
    return installed ? *installed : fallback;
}

void set_host(std::unique_ptr<Host> host, int width, int height) {
    installed_host() = std::move(host);
    Screen& s = screen();
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

}  // namespace w32::display
