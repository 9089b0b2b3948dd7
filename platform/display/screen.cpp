#include "display/headless_host.h"
#include "display/host.h"
#include "display/input_sink.h"
#include "display/reset.h"
#include "gdi/screen.h"

namespace w32::display {
namespace {

std::unique_ptr<Host>& installed_host() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

Host& host() {
    // Code that runs without a started platform (unit tests of other concerns) meets a quiet
    // headless host rather than a null one.
    static HeadlessHost fallback;
    auto& installed = installed_host();
    return installed ? *installed : fallback;
}

void set_host(std::unique_ptr<Host> host, int width, int height) {
    installed_host() = std::move(host);
    gdi::resize_screen(width, height);
}

void reset() {
    set_input_sink(nullptr);
    set_host(nullptr, 0, 0);
}

}  // namespace w32::display
