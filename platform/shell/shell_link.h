// The shell link object that CoCreateInstance makes for CLSID_ShellLink.
#pragma once
#include <objbase.h>

namespace w32::shell {

HRESULT create_shell_link(REFIID riid, void** ppv);

}  // namespace w32::shell
