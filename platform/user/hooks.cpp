// The hook chains. A hook taken out while a call of it is under way (also by itself) stays in
// its chain, skipped, until that call has returned, so that CallNextHookEx still finds its place.
#include "user/hooks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kernel/trace.h"
#include "user/reset.h"

namespace w32::user {
namespace {

constexpr int first_kind = WH_MSGFILTER;
constexpr int last_kind = WH_CALLWNDPROCRET;

struct Hook {
    HHOOK handle = nullptr;
    int kind = 0;
    HOOKPROC proc = nullptr;
    int running = 0;         // calls of it under way
    bool unhooked = false;   // taken out while running
};

using Chain = std::vector<std::unique_ptr<Hook>>;

struct Chains {
    std::array<Chain, last_kind - first_kind + 1> by_kind;
    std::vector<Hook*> calling;  // the hooks being called, the innermost last
    uintptr_t next_handle = 0x30010;
};

Chains& chains() {
    static Chains c;
    return c;
}

bool supported(int kind) {
    switch (kind) {
    case WH_MSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CBT:
    case WH_MOUSE:
    case WH_CALLWNDPROCRET: return true;
    default: return false;
    }
}

Chain& chain_of(int kind) { return chains().by_kind[static_cast<size_t>(kind - first_kind)]; }

void drop(const Hook& hook) {
    std::erase_if(chain_of(hook.kind), [&](const std::unique_ptr<Hook>& h) { return h.get() == &hook; });
}

// The first hook from `from` on that can be called. One that is running already is passed over,
// so that a hook that sends a message or moves the focus does not call itself without end.
Hook* callable_from(Chain& chain, size_t from) {
    for (size_t i = from; i < chain.size(); ++i)
        if (!chain[i]->unhooked && !chain[i]->running) return chain[i].get();
    return nullptr;
}

LRESULT run(Hook& hook, int code, WPARAM wparam, LPARAM lparam) {
    ++hook.running;
    chains().calling.push_back(&hook);
    LRESULT result = hook.proc(code, wparam, lparam);
    chains().calling.pop_back();
    if (--hook.running == 0 && hook.unhooked) drop(hook);
    return result;
}

// The hook after the one being called, in its chain.
Hook* next_after(const Hook& current) {
    Chain& chain = chain_of(current.kind);
    auto at = std::find_if(chain.begin(), chain.end(), [&](const std::unique_ptr<Hook>& h) { return h.get() == &current; });
    if (at == chain.end()) return nullptr;
    return callable_from(chain, static_cast<size_t>(at - chain.begin()) + 1);
}

Hook* find_hook(HHOOK handle) {
    for (Chain& chain : chains().by_kind)
        for (auto& hook : chain)
            if (hook->handle == handle && !hook->unhooked) return hook.get();
    return nullptr;
}

// A hook for this thread, or for every thread of the program: with one thread, the same.
HHOOK install(int kind, HOOKPROC proc, DWORD thread) {
    if (!supported(kind)) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    if (thread != 0 && thread != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto hook = std::make_unique<Hook>();
    hook->handle = reinterpret_cast<HHOOK>(chains().next_handle);
    chains().next_handle += 4;  // never given twice
    hook->kind = kind;
    hook->proc = proc;
    HHOOK handle = hook->handle;
    Chain& chain = chain_of(kind);
    chain.insert(chain.begin(), std::move(hook));
    return handle;
}

BOOL uninstall(HHOOK handle) {
    Hook* hook = find_hook(handle);
    if (!hook) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    if (hook->running)
        hook->unhooked = true;
    else
        drop(*hook);
    return TRUE;
}

LRESULT call_next(int code, WPARAM wparam, LPARAM lparam) {
    if (chains().calling.empty()) return 0;
    Hook* next = next_after(*chains().calling.back());
    return next ? run(*next, code, wparam, lparam) : 0;
}

// A kind of hook, traced by name.
struct HookKind {
    int kind;
};

std::string describe(HookKind k) {
    switch (k.kind) {
    case WH_MSGFILTER: return "WH_MSGFILTER";
    case WH_KEYBOARD: return "WH_KEYBOARD";
    case WH_GETMESSAGE: return "WH_GETMESSAGE";
    case WH_CALLWNDPROC: return "WH_CALLWNDPROC";
    case WH_CBT: return "WH_CBT";
    case WH_MOUSE: return "WH_MOUSE";
    case WH_CALLWNDPROCRET: return "WH_CALLWNDPROCRET";
    default: return std::to_string(k.kind);
    }
}

}  // namespace

void reset_hooks() { chains() = Chains{}; }

bool has_hooks(int kind) {
    if (!supported(kind)) return false;
    const Chain& chain = chain_of(kind);
    return std::any_of(chain.begin(), chain.end(), [](const std::unique_ptr<Hook>& h) { return !h->unhooked; });
}

LRESULT call_hooks(int kind, int code, WPARAM wparam, LPARAM lparam) {
    if (!supported(kind)) return 0;
    Hook* first = callable_from(chain_of(kind), 0);
    return first ? run(*first, code, wparam, lparam) : 0;
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
    return w32::trace::call(w32::trace::message, "SetWindowsHookExA", [&] { return install(idHook, lpfn, dwThreadId); },
                            HookKind{idHook}, lpfn, hmod, dwThreadId);
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
    return w32::trace::call(w32::trace::message, "UnhookWindowsHookEx", [&] { return uninstall(hhk); }, hhk);
}

// The chain goes on from the hook being called; as in Windows, the handle passed is not needed.
LRESULT WINAPI CallNextHookEx(HHOOK, int nCode, WPARAM wParam, LPARAM lParam) { return call_next(nCode, wParam, lParam); }

}  // extern "C"
