// Sets or clears environment variables for one test and restores them afterwards.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace display_test {

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }
    // nullopt removes the variable.
    void set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        apply(name, value);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The environment of an SDL host on an X display, with none of the caller's display settings.
inline void use_sdl_on(ScopedEnv& env, const std::string& x_display) {
    env.set("DISPLAY", x_display);
    for (const char* name : {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "W32_SCREEN", "W32_SCALE", "GDK_SCALE",
                             "W32_EXIT_AFTER_FIRST_PRESENT"})
        env.set(name, std::nullopt);
    env.set("W32_DISPLAY", "sdl");
}

}  // namespace display_test
