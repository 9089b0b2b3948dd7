// CoInitialize, CoUninitialize and CoCreateInstance for in-process classes on apartment-threaded
// threads: each thread counts its own initialisations.
#include "shell/shell_link.h"

#include <shlobj.h>

#include "kernel/trace.h"

namespace w32::shell {
namespace {

thread_local int initialisations = 0;

struct Class {
    const CLSID& clsid;
    HRESULT (*create)(REFIID riid, void** ppv);
};
const Class classes[] = {
    {CLSID_ShellLink, create_shell_link},
};

const Class* find_class(REFCLSID clsid) {
    for (const Class& c : classes)
        if (IsEqualGUID(c.clsid, clsid)) return &c;
    return nullptr;
}

HRESULT initialize(LPVOID pvReserved) {
    if (pvReserved) return E_INVALIDARG;
    return initialisations++ == 0 ? S_OK : S_FALSE;
}

// Each successful CoInitialize needs one; more do nothing.
void uninitialize() {
    if (initialisations > 0) --initialisations;
}

HRESULT create_instance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (initialisations == 0) return CO_E_NOTINITIALIZED;
    const Class* found = find_class(rclsid);
    if (!found || !(dwClsContext & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    return found->create(riid, ppv);
}

}  // namespace
}  // namespace w32::shell

using namespace w32::shell;

extern "C" {

HRESULT STDAPICALLTYPE CoInitialize(LPVOID pvReserved) {
    return w32::trace::com_call(w32::trace::shell, "CoInitialize", [&] { return initialize(pvReserved); }, pvReserved);
}

void STDAPICALLTYPE CoUninitialize(void) { w32::trace::call(w32::trace::shell, "CoUninitialize", uninitialize); }

HRESULT STDAPICALLTYPE CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                                        LPVOID* ppv) {
    return w32::trace::com_call(
        w32::trace::shell, "CoCreateInstance",
        [&] { return create_instance(rclsid, pUnkOuter, dwClsContext, riid, ppv); }, rclsid, pUnkOuter,
        w32::trace::Hex{dwClsContext}, riid, ppv);
}
}
