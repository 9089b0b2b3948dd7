#include "display/tone.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/hostfile.h"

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

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool has_alsa_playback() {
    const kernel::HostDir dir = kernel::open_host_dir("/dev/snd");
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.starts_with("pcmC") && name.ends_with('p')) return true;
    }
    return false;
}

// SDL's audio drivers that have a sound system to talk to. Probing one that has none makes its
// library complain on stderr (ALSA without a sound card), so those are never tried.
std::string drivers_with_a_sound_system() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime_dir = runtime && *runtime ? runtime : "";
    std::string drivers;
    const auto add = [&](const char* driver) { drivers += (drivers.empty() ? "" : ",") + std::string(driver); };
    if (!runtime_dir.empty() && exists(runtime_dir + "/pipewire-0")) add("pipewire");
    if (std::getenv("PULSE_SERVER") || (!runtime_dir.empty() && exists(runtime_dir + "/pulse/native"))) add("pulseaudio");
    if (has_alsa_playback()) add("alsa");
    return drivers;
}

}  // namespace

Tone::~Tone() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Tone::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    if (!std::getenv("SDL_AUDIODRIVER")) {
        const std::string drivers = drivers_with_a_sound_system();
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    sample_rate_ = wanted.freq;
    return device_ != 0;
}

bool Tone::play() {
    if (!open()) return false;
    std::vector<float> samples = tone_samples(sample_rate_);
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float))) != 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

}  // namespace w32::display
