// Trace channels: W32_DEBUG names the areas whose Win32 calls are written, one line a call with
// the arguments as passed, the result and the error the call set, if it set one, to stderr or
// W32_DEBUG_FILE. A call on a channel that is off costs the test of one bit; its arguments are
// described only when on.
#pragma once
#include <windef.h>

#include "kernel/errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

struct _GUID;

namespace w32::trace {

// `user` is what the user is shown and answers: message boxes and dialogs.
enum Channel : unsigned { file, registry, profile, lz, shell, user, message, channel_count };

extern unsigned enabled;  // one bit a channel

inline bool on(Channel channel) { return (enabled >> channel) & 1u; }

// Sets the channels from a W32_DEBUG value ("+file,+lz", "+all,-message") and the output from a
// W32_DEBUG_FILE value (empty: stderr). False, with the reason, for an unknown channel or a file
// that cannot be written.
bool configure(std::string_view channels, std::string_view file, std::string& reason);
// configure() from the environment; prints the reason and returns false for a bad setting.
bool start_from_environment();

// Arguments that are described otherwise than their type says.
struct Path {  // a Windows path, shown with the host path it resolves to
    const char* windows;
};
struct Pattern {  // a search's Windows path and pattern, shown with its folder's host path
    const char* windows;
};
struct WidePath {  // a Windows path in UTF-16, as the COM interfaces take it
    const WCHAR* windows;
};
struct Hex {  // flags and handles
    uintptr_t value;
};
struct HResult {  // a COM result, shown as Windows prints it
    HRESULT value;
};
struct ErrorCode {  // a result that is a Win32 error code, shown with its name
    LONG value;
};
struct ValueType {  // a registry value's type, REG_SZ and the rest by name
    DWORD type;
};
struct ValueData {  // a registry value's data: text for the string types, a number for REG_DWORD
    DWORD type;
    const BYTE* bytes;
    DWORD size;
};

std::string describe(const char* text);  // quoted, or NULL
std::string describe(Path path);
std::string describe(Pattern pattern);
std::string describe(WidePath path);
std::string describe(Hex value);
std::string describe(HResult result);
std::string describe(ErrorCode code);
std::string describe(ValueType type);
std::string describe(ValueData data);
std::string describe(HKEY key);         // its root's name and the path below it (defined by the registry)
std::string describe(const _GUID& id);  // the interface or class by name (defined by the shell)
std::string describe(long long value);
std::string describe(unsigned long long value);

// A char* is a buffer that the call fills, shown by its address as other pointers are.
template <class T>
std::string describe_value(const T& value) {
    if constexpr (!std::is_same_v<T, char*> && requires { describe(value); })
        return describe(value);
    else if constexpr (std::is_pointer_v<T>)
        return describe(Hex{reinterpret_cast<uintptr_t>(value)});
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return describe(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>)
        return describe(static_cast<unsigned long long>(value));
    else
        static_assert(sizeof(T) == 0, "an argument of a kind that has no describe()");
}

// `error_set`: whether the call set the thread's last error, which the line then shows.
void write(Channel channel, const char* function, const std::string& arguments, const std::string& result,
           bool error_set);

// Makes the call; with the channel on, writes it with its arguments, its result and the error it set:
//   return trace::call(trace::registry, "RegCloseKey", [&] { return close_key(hKey); }, hKey);
template <class F, class... Args>
auto call(Channel channel, const char* function, F&& make_call, const Args&... args) {
    if (!on(channel)) [[likely]]
        return make_call();
    std::string arguments;  // before the call, so that a path shows as it resolved then
    ((arguments += (arguments.empty() ? "" : ", ") + describe_value(args)), ...);
    const unsigned long settings_before = kernel::last_error_settings();
    if constexpr (std::is_void_v<decltype(make_call())>) {
        make_call();
        write(channel, function, arguments, "", kernel::last_error_settings() != settings_before);
    } else {
        auto result = make_call();
        const bool error_set = kernel::last_error_settings() != settings_before;
        write(channel, function, arguments, describe_value(result), error_set);
        return result;
    }
}

// The same for a COM method or function, its HRESULT shown as Windows prints it.
template <class F, class... Args>
HRESULT com_call(Channel channel, const char* function, F&& make_call, const Args&... args) {
    return call(channel, function, [&] { return HResult{make_call()}; }, args...).value;
}

// The same for a call that answers a Win32 error code, as the registry's do.
template <class F, class... Args>
LONG error_call(Channel channel, const char* function, F&& make_call, const Args&... args) {
    return call(channel, function, [&] { return ErrorCode{make_call()}; }, args...).value;
}

}  // namespace w32::trace
