#include "display/tone.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace w32::display {
namespace {

constexpr double tone_hz = 750.0;
constexpr double tone_seconds = 0.12;
constexpr double fade_seconds = 0.005;  // softens the edges, which would click otherwise

std::vector<float> tone_samples(int sample_rate) {
    int count = static_cast<int>(sample_rate * tone_seconds);
    int fade = static_cast<int>(sample_rate * fade_seconds);
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i) {
        double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        samples[i] = static_cast<float>(
            0.3 * envelope * std::sin(2.0 * std::numbers::pi * tone_hz * i / sample_rate));
    }
    return samples;
}

void ring_terminal_bell() {
    if (isatty(STDERR_FILENO)) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
}

}  // namespace

Tone::~Tone() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Tone::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    sample_rate_ = wanted.freq;
    return device_ != 0;
}

void Tone::play() {
    if (!open()) {
        ring_terminal_bell();
        return;
    }
    std::vector<float> samples = tone_samples(sample_rate_);
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float))) != 0) {
        ring_terminal_bell();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

}  // namespace w32::display
