#include "input_recorder.h"

#include "display/input_sink.h"

namespace display_test {

std::vector<std::string>& recorded_input() {
    static std::vector<std::string> events;
    return events;
}

namespace {

using w32::display::Button;

void record(std::string event) { recorded_input().push_back(std::move(event)); }

const char* name(Button button) {
    switch (button) {
    case Button::left: return "left";
    case Button::right: return "right";
    case Button::middle: return "middle";
    }
    return "?";
}

std::string at(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }

class Recorder : public w32::display::InputSink {
public:
    void mouse_move(int x, int y) override { record("move" + at(x, y)); }
    void mouse_button(Button button, bool down, int x, int y) override {
        record(std::string("button ") + name(button) + (down ? " down" : " up") + at(x, y));
    }
    void mouse_wheel(int delta, int x, int y) override { record("wheel " + std::to_string(delta) + at(x, y)); }
    void key(UINT vk, bool down) override { record("key " + std::to_string(vk) + (down ? " down" : " up")); }
    void character(unsigned char ch) override { record("char " + std::to_string(ch)); }
    void close_requested() override { record("close"); }
};

Recorder recorder;
const bool installed = (w32::display::set_input_sink(&recorder), true);

}  // namespace

}  // namespace display_test
