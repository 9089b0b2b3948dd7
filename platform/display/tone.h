// The beep of the SDL host: a short tone through SDL audio.
#pragma once
#include <SDL.h>

namespace w32::display {

class Tone {
public:
    Tone() = default;
    Tone(const Tone&) = delete;
    Tone& operator=(const Tone&) = delete;
    ~Tone();
    // False when there is no sound device to play it on.
    bool play();

private:
    bool open();  // on the first beep, so that start-up never waits for the sound system
    bool tried_ = false;
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sample_rate_ = 0;
};

}  // namespace w32::display
