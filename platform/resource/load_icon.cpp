// LoadIconA and LoadCursorA. As in Windows, an icon is loaded once per module and name and the
// same handle is returned afterwards; a null instance means the platform's own pictures.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "gdi/surface.h"
#include "resource/icons.h"
#include "resource/module.h"
#include "resource/reset.h"
#include "resource/system_module.h"

namespace {

using w32::res::IconKind;
using w32::res::ResName;

struct Loaded {
    HINSTANCE module;
    IconKind kind;
    ResName name;
    HICON handle;
};

std::vector<Loaded>& loaded() {
    static std::vector<Loaded> icons;
    return icons;
}

HICON load_shared(HINSTANCE module, const char* name, IconKind kind) {
    std::optional<ResName> key = w32::res::name_from_argument(name);
    if (!key) return nullptr;
    auto& icons = loaded();
    auto found = std::find_if(icons.begin(), icons.end(), [&](const Loaded& icon) {
        return icon.module == module && icon.kind == kind && icon.name == *key;
    });
    if (found != icons.end()) return found->handle;
    std::optional<w32::res::IconImage> image = w32::res::load_group_image(module, name, kind);
    if (!image) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HICON handle = w32::gdi::create_icon(image->width, image->height, image->argb.data());
    if (handle) icons.push_back({module, kind, *key, handle});
    return handle;
}

// The host draws its own mouse pointer, so every standard cursor is the arrow picture: all that
// matters to a program is a valid handle.
bool is_standard_cursor(const char* name) {
    static const char* const kStandard[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZEALL, IDC_HAND};
    return std::find(std::begin(kStandard), std::end(kStandard), name) != std::end(kStandard);
}

}  // namespace

void w32::res::reset_loaded_icons() { loaded().clear(); }

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    return load_shared(hInstance ? hInstance : w32::res::system_module(), lpIconName, IconKind::icon);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance) return load_shared(hInstance, lpCursorName, IconKind::cursor);
    if (!is_standard_cursor(lpCursorName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return load_shared(w32::res::system_module(), IDC_ARROW, IconKind::cursor);
}
