// The host that the environment asks for, installed as the screen's for a test.
#pragma once
#include <memory>

#include "display/host.h"

namespace display_test {

// Opens the host, sizes the screen for it and lets it take in its start-up events; false when
// the host cannot be opened.
inline bool install_host_from_environment() {
    int width = 0, height = 0;
    std::unique_ptr<w32::display::Host> opened = w32::display::make_host_from_environment(width, height);
    if (!opened) return false;
    w32::display::set_host(std::move(opened), width, height);
    w32::display::host().wait(100);
    return true;
}

}  // namespace display_test
