// The identifiers of the interfaces and classes the platform provides.
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "kernel/trace.h"

extern "C" {
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}

namespace w32::trace {

// The name of an identifier the platform knows; the others in registry form.
std::string describe(const GUID& id) {
    static const struct {
        const GUID& id;
        const char* name;
    } names[] = {{IID_IUnknown, "IID_IUnknown"},
                 {IID_IPersistFile, "IID_IPersistFile"},
                 {CLSID_ShellLink, "CLSID_ShellLink"},
                 {IID_IShellLinkA, "IID_IShellLinkA"}};
    for (const auto& known : names)
        if (IsEqualGUID(known.id, id)) return known.name;
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

}  // namespace w32::trace
