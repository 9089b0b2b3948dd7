#include "kernel/trace.h"

#include <winbase.h>
#include <winreg.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "kernel/error_names.h"
#include "kernel/paths.h"

namespace w32::trace {

unsigned enabled = 0;

namespace {

constexpr const char* channel_names[channel_count] = {"file", "registry", "profile", "lz", "shell", "user", "message"};
constexpr unsigned all_channels = (1u << channel_count) - 1;
// What each line may start with, named in W32_DEBUG as the channels are and not part of +all.
constexpr unsigned timestamp_bit = 1u << channel_count;
constexpr unsigned pid_bit = 1u << (channel_count + 1);

std::FILE* output = stderr;
unsigned prefixes = 0;
std::chrono::steady_clock::time_point started;

// The bits a channel name stands for; 0 for a name that is none.
unsigned bits_of(std::string_view name) {
    if (name == "all") return all_channels;
    if (name == "timestamp") return timestamp_bit;
    if (name == "pid") return pid_bit;
    for (unsigned c = 0; c < channel_count; ++c)
        if (name == channel_names[c]) return 1u << c;
    return 0;
}

bool parse(std::string_view text, unsigned& bits, std::string& reason) {
    bits = 0;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty()) continue;
        bool drop = item.front() == '-';
        if (item.front() == '+' || drop) item.remove_prefix(1);
        unsigned named = bits_of(item);
        if (!named) {
            reason = std::string(item);
            reason.insert(reason.begin(), '"');
            reason += "\" is not a channel: give +file, +registry, +profile, +lz, +shell, +user, +message or "
                      "+all, -name to drop one, and +timestamp or +pid to start each line with them";
            return false;
        }
        bits = drop ? bits & ~named : bits | named;
    }
    return true;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"') {
            out += "\\\"";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool configure(std::string_view channels, std::string_view file, std::string& reason) {
    unsigned bits = 0;
    if (!parse(channels, bits, reason)) {
        reason = "W32_DEBUG: " + reason;
        return false;
    }
    std::FILE* out = stderr;
    const unsigned channels_on = bits & all_channels;
    if (channels_on && !file.empty()) {
        out = std::fopen(std::string(file).c_str(), "w");
        if (!out) {
            reason = "W32_DEBUG_FILE=\"" + std::string(file) + "\" cannot be written";
            return false;
        }
        std::setvbuf(out, nullptr, _IOLBF, 0);  // each line is there even if the program dies
    }
    if (output != stderr) std::fclose(output);
    output = out;
    enabled = channels_on;
    prefixes = bits & (timestamp_bit | pid_bit);
    started = std::chrono::steady_clock::now();
    return true;
}

bool start_from_environment() {
    std::string reason;
    if (configure(variable("W32_DEBUG"), variable("W32_DEBUG_FILE"), reason)) return true;
    std::fprintf(stderr, "w32: %s\n", reason.c_str());
    return false;
}

std::string describe(const char* text) { return text ? quoted(text) : "NULL"; }

std::string describe(Path path) {
    std::string out = describe(path.windows);
    if (!path.windows) return out;
    kernel::WindowsPath resolved;
    std::string host;
    DWORD error = 0;
    return out + (kernel::resolve_path(path.windows, resolved, host, error) ? " (" + host + ")" : " (unresolved)");
}

std::string describe(Pattern pattern) {
    std::string out = describe(pattern.windows);
    if (!pattern.windows) return out;
    std::string text = pattern.windows;
    size_t cut = text.find_last_of("\\/:");
    std::string folder = cut == std::string::npos ? "." : text.substr(0, cut + 1);
    kernel::WindowsPath resolved;
    std::string host;
    DWORD error = 0;
    if (!kernel::resolve_path(folder.c_str(), resolved, host, error)) return out + " (unresolved)";
    return out + " (" + host + (host.empty() || host.back() == '/' ? "" : "/") + text.substr(cut + 1) + ")";
}

std::string describe(WidePath path) {
    if (!path.windows) return "NULL";
    char windows[MAX_PATH];
    if (!WideCharToMultiByte(CP_ACP, 0, path.windows, -1, windows, sizeof windows, nullptr, nullptr))
        return "(a path too long)";
    return describe(Path{windows});
}

std::string describe(Hex value) {
    char text[2 + 16 + 1];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value.value));
    return text;
}

std::string describe(HResult result) { return describe(Hex{static_cast<ULONG>(result.value)}); }

std::string describe(ErrorCode code) {
    const char* name = code.value ? kernel::error_name(static_cast<DWORD>(code.value)) : nullptr;
    return std::to_string(code.value) + (name ? std::string(" (") + name + ")" : "");
}

std::string describe(ValueType type) {
    static constexpr const char* names[] = {"REG_NONE", "REG_SZ", "REG_EXPAND_SZ", "REG_BINARY", "REG_DWORD"};
    return type.type < std::size(names) ? names[type.type] : std::to_string(type.type);
}

// Text up to its terminator, a REG_DWORD as its number, anything else as its bytes in hex.
std::string describe(ValueData data) {
    if (!data.bytes) return "NULL";
    const std::string_view text(reinterpret_cast<const char*>(data.bytes), data.size);
    if (data.type == REG_SZ || data.type == REG_EXPAND_SZ) return quoted(text.substr(0, text.find('\0')));
    if (data.type == REG_DWORD && data.size == sizeof(DWORD)) {
        DWORD number;
        std::memcpy(&number, data.bytes, sizeof number);
        return std::to_string(number);
    }
    std::string out = "{";
    for (DWORD i = 0; i < data.size; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%s%02x", i ? " " : "", data.bytes[i]);
        out += byte;
    }
    return out + "}";
}

std::string describe(long long value) { return std::to_string(value); }
std::string describe(unsigned long long value) { return std::to_string(value); }

namespace {

// "  12.345678 " seconds since the trace started, "4711: " the process: as W32_DEBUG asks.
std::string line_start() {
    std::string start;
    char text[48];
    if (prefixes & timestamp_bit) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        std::snprintf(text, sizeof text, "%11.6f ", elapsed.count());
        start += text;
    }
    if (prefixes & pid_bit) {
        std::snprintf(text, sizeof text, "%ld: ", static_cast<long>(::getpid()));
        start += text;
    }
    return start;
}

std::string error_text(DWORD error) { return ", error " + describe(ErrorCode{static_cast<LONG>(error)}); }

}  // namespace

void write(Channel channel, const char* function, const std::string& arguments, const std::string& result,
           bool error_set) {
    const std::string error = error_set ? error_text(GetLastError()) : "";
    std::fprintf(output, "%s%s: %s(%s)%s%s%s\n", line_start().c_str(), channel_names[channel], function,
                 arguments.c_str(), result.empty() ? "" : " = ", result.c_str(), error.c_str());
}

}  // namespace w32::trace
