// Dialogs from templates in memory (DLGTEMPLATE, or DLGTEMPLATEEX), read by the same parser as
// the ones in resources.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "kernel/trace.h"
#include "user/dialog.h"

namespace w32::user {
namespace {

// A template in memory says nothing of its length: it is read as far as its counts and strings
// take it, up to far more than any dialog needs. Its items are aligned from its start, which
// Windows asks to be on a DWORD boundary.
constexpr size_t longest_template = 16u << 20;

const res::DialogTemplate* read_template(LPCDLGTEMPLATEA in_memory, res::DialogTemplate& storage) {
    if (!in_memory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::optional<res::DialogTemplate> parsed =
        res::parse_dialog(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(in_memory), longest_template));
    if (!parsed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    storage = std::move(*parsed);
    return &storage;
}

INT_PTR dialog_box_indirect(HINSTANCE instance, LPCDLGTEMPLATEA in_memory, HWND owner, DLGPROC proc, LPARAM param) {
    if (!owner_is_valid(owner)) return 0;
    w32::res::DialogTemplate storage;
    return modal_dialog(instance, read_template(in_memory, storage), owner, proc, param);
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" {

// Traced when the dialog has ended, with the result it ended with.
INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    return w32::trace::call<false>(w32::trace::user, "DialogBoxIndirectParamA",
                                   [&] { return dialog_box_indirect(hInstance, hDialogTemplate, hWndParent, lpDialogFunc, dwInitParam); },
                                   hInstance, hDialogTemplate, hWndParent, lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    if (!owner_is_valid(hWndParent)) return nullptr;
    w32::res::DialogTemplate storage;
    return modeless_dialog(hInstance, read_template(lpTemplate, storage), hWndParent, lpDialogFunc, dwInitParam);
}

}  // extern "C"
