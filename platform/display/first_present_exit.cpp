#include "display/first_present_exit.h"

#include <cstdio>
#include <cstdlib>

namespace w32::display {
namespace {

class FirstPresentExit final : public Host {
public:
    explicit FirstPresentExit(std::unique_ptr<Host> shown) : shown_(std::move(shown)) {}

    void present(const uint32_t* pixels, int width, int height, const RECT& dirty) override {
        shown_->present(pixels, width, height, dirty);
        std::fflush(nullptr);
        std::_Exit(0);
    }
    void wait(int timeout_ms) override { shown_->wait(timeout_ms); }
    void set_title(const std::string& text_1252) override { shown_->set_title(text_1252); }
    void set_icon(int width, int height, const uint32_t* argb) override { shown_->set_icon(width, height, argb); }
    void set_cursor(int width, int height, const uint32_t* argb, POINT hot_spot) override {
        shown_->set_cursor(width, height, argb, hot_spot);
    }
    void beep() override { shown_->beep(); }
    void minimize() override { shown_->minimize(); }
    bool seen() const override { return shown_->seen(); }
    std::string clipboard_text() override { return shown_->clipboard_text(); }
    void set_clipboard_text(const std::string& text_1252) override { shown_->set_clipboard_text(text_1252); }

private:
    std::unique_ptr<Host> shown_;
};

}  // namespace

std::unique_ptr<Host> exit_after_first_present(std::unique_ptr<Host> shown) {
    return std::make_unique<FirstPresentExit>(std::move(shown));
}

}  // namespace w32::display
