// The host of tests and of runs without a display: the screen stays in memory, no input ever
// arrives, the clipboard lives in the process.
#pragma once
#include "display/host.h"

namespace w32::display {

class HeadlessHost final : public Host {
public:
    void present(const uint32_t* pixels, int width, int height, const RECT& dirty) override {}
    // Sleeps for the timeout. With no timeout nothing but a signal can end the wait, as on a
    // Windows machine that nobody sits at: SIGINT and SIGTERM end the process as usual.
    void wait(int timeout_ms) override;
    void set_title(const std::string& text_1252) override {}
    void set_icon(int width, int height, const uint32_t* argb) override {}
    void set_cursor(int width, int height, const uint32_t* argb, POINT hot_spot) override {}
    void beep() override {}
    void minimize() override {}
    bool seen() const override { return false; }
    std::string clipboard_text() override { return clipboard_; }
    void set_clipboard_text(const std::string& text_1252) override { clipboard_ = text_1252; }

private:
    std::string clipboard_;
    bool told_about_endless_wait_ = false;
};

}  // namespace w32::display
