#include "input_recorder.h"

#include "user/input.h"

namespace display_test {

std::vector<std::string>& recorded_input() {
    static std::vector<std::string> events;
    return events;
}

}  // namespace display_test

namespace w32::input {
namespace {

void record(std::string event) { display_test::recorded_input().push_back(std::move(event)); }

const char* name(Button button) {
    switch (button) {
    case Button::left: return "left";
    case Button::right: return "right";
    case Button::middle: return "middle";
    }
    return "?";
}

std::string at(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }

}  // namespace

void mouse_move(int x, int y) { record("move" + at(x, y)); }
void mouse_button(Button button, bool down, int x, int y) {
    record(std::string("button ") + name(button) + (down ? " down" : " up") + at(x, y));
}
void mouse_wheel(int delta, int x, int y) { record("wheel " + std::to_string(delta) + at(x, y)); }
void key(UINT vk, bool down) { record("key " + std::to_string(vk) + (down ? " down" : " up")); }
void character(unsigned char ch) { record("char " + std::to_string(ch)); }
void close_requested() { record("close"); }

}  // namespace w32::input
