// Where a host delivers the user's input, in screen coordinates. It is the display's one way up:
// the window manager implements the sink and installs it when the platform starts.
#pragma once
#include <windef.h>

namespace w32::display {

enum class Button { left, right, middle };

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void mouse_move(int x, int y) = 0;
    virtual void mouse_button(Button button, bool down, int x, int y) = 0;
    // delta in WHEEL_DELTA units, positive away from the user
    virtual void mouse_wheel(int delta, int x, int y) = 0;
    // A key by its virtual-key code; modifier keys (VK_SHIFT, VK_CONTROL, VK_MENU) come as keys too.
    virtual void key(UINT vk, bool down) = 0;
    virtual void character(unsigned char ch) = 0;  // typed text, Windows-1252
    virtual void close_requested() = 0;            // the host window's close button
};

// Installs the sink; without one, input is dropped.
void set_input_sink(InputSink* sink);
InputSink& input_sink();

}  // namespace w32::display
