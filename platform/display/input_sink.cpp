#include "display/input_sink.h"

namespace w32::display {
namespace {

class DroppedInput : public InputSink {
public:
    void mouse_move(int, int) override {}
    void mouse_button(Button, bool, int, int) override {}
    void mouse_wheel(int, int, int) override {}
    void key(UINT, bool) override {}
    void character(unsigned char) override {}
    void close_requested() override {}
};

InputSink*& installed_sink() {
    static InputSink* sink = nullptr;
    return sink;
}

}  // namespace

void set_input_sink(InputSink* sink) { installed_sink() = sink; }

InputSink& input_sink() {
    static DroppedInput dropped;
    InputSink* sink = installed_sink();
    return sink ? *sink : dropped;
}

}  // namespace w32::display
