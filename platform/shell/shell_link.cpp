// IShellLinkA and IPersistFile on one object. The path is examined when it is set, as the shell
// builds its item list then; Save writes what the object holds.
#include "shell/shell_link.h"

#include "kernel/atomic_file.h"
#include "kernel/bounded_copy.h"
#include "kernel/errors.h"
#include "kernel/hostfile.h"
#include "kernel/paths.h"
#include "kernel/trace.h"
#include "shell/link_file.h"
#include "shell/link_target.h"

#include <shlobj.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace w32::shell {
namespace {

using trace::Hex;
using trace::Path;
using trace::WidePath;

// Copies as much as fits with its terminator, as the shell's Get methods do.
HRESULT copy_out(const std::string& text, LPSTR out, int cch) {
    if (!out || cch <= 0) return E_INVALIDARG;
    kernel::copy_bounded(text, out, cch);
    return S_OK;
}

// The Windows name of a save, or the error that refuses it. The ANSI path services take at most
// MAX_PATH characters, so a longer name is refused rather than cut short into another name.
HRESULT ansi_file_name(LPCOLESTR wide, std::string& name) {
    char buffer[MAX_PATH];
    if (WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, MAX_PATH, nullptr, nullptr) == 0)
        return HRESULT_FROM_WIN32(GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ERROR_FILENAME_EXCED_RANGE
                                                                             : GetLastError());
    name = buffer;
    return S_OK;
}

// Writes the link file whole. A folder or a read-only file of that name stays as it is, as
// Windows refuses to open either for writing.
HRESULT write_link(const std::string& name, const Link& link) {
    kernel::WindowsPath resolved;
    std::string host;
    DWORD error = ERROR_SUCCESS;
    if (!kernel::resolve_path(name.c_str(), resolved, host, error)) return HRESULT_FROM_WIN32(error);
    struct stat st;
    const bool exists = ::stat(host.c_str(), &st) == 0;
    if (resolved.names.empty() || (exists && (S_ISDIR(st.st_mode) || kernel::is_read_only(host))))
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    if (const int failure = kernel::write_file_atomically(host, encode_link(link)))
        return HRESULT_FROM_WIN32(failure == ENOENT ? ERROR_PATH_NOT_FOUND : kernel::error_from_errno(failure));
    return S_OK;
}

class ShellLink final : public IShellLinkA, public IPersistFile {
public:
    // IUnknown, for both interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return traced("IUnknown::QueryInterface", [&] { return query_interface(riid, ppv); }, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IShellLinkA
    HRESULT STDMETHODCALLTYPE GetPath(LPSTR pszFile, int cch, WIN32_FIND_DATAA* pfd, DWORD fFlags) override {
        return traced("IShellLinkA::GetPath", [&] { return get_path(pszFile, cch, pfd); }, pszFile, cch, pfd,
                      Hex{fFlags});
    }
    HRESULT STDMETHODCALLTYPE GetIDList(LPITEMIDLIST* ppidl) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIDList(LPCITEMIDLIST pidl) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDescription(LPSTR pszName, int cch) override {
        return traced("IShellLinkA::GetDescription", [&] { return copy_out(link_.description, pszName, cch); },
                      pszName, cch);
    }
    HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR pszName) override {
        return traced("IShellLinkA::SetDescription", [&] { return set(link_.description, pszName); }, pszName);
    }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR pszDir, int cch) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR pszDir) override {
        return traced("IShellLinkA::SetWorkingDirectory", [&] { return set(link_.working_directory, pszDir); },
                      Path{pszDir});
    }
    HRESULT STDMETHODCALLTYPE GetArguments(LPSTR pszArgs, int cch) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR pszArgs) override {
        return traced("IShellLinkA::SetArguments", [&] { return set(link_.arguments, pszArgs); }, pszArgs);
    }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD* pwHotkey) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD wHotkey) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int* piShowCmd) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int iShowCmd) override {
        return traced("IShellLinkA::SetShowCmd", [&] { return set_show_command(iShowCmd); }, iShowCmd);
    }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR pszIconPath, int cch, int* piIcon) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR pszIconPath, int iIcon) override {
        return traced("IShellLinkA::SetIconLocation", [&] { return set_icon_location(pszIconPath, iIcon); },
                      Path{pszIconPath}, iIcon);
    }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR pszPathRel, DWORD dwReserved) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resolve(HWND hwnd, DWORD fFlags) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPath(LPCSTR pszFile) override {
        return traced("IShellLinkA::SetPath", [&] { return set_path(pszFile); }, Path{pszFile});
    }

    // IPersistFile
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClassID) override {
        if (!pClassID) return E_POINTER;
        *pClassID = CLSID_ShellLink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR pszFileName, DWORD dwMode) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR pszFileName, BOOL fRemember) override {
        return traced("IPersistFile::Save", [&] { return save(pszFileName, fRemember); }, WidePath{pszFileName},
                      fRemember);
    }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR pszFileName) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* ppszFileName) override { return E_NOTIMPL; }

    // QueryInterface for the platform's own calls, which the trace does not show.
    HRESULT query_interface(REFIID riid, void** ppv) {
        if (!ppv) return E_POINTER;
        if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IShellLinkA))
            *ppv = static_cast<IShellLinkA*>(this);
        else if (IsEqualGUID(riid, IID_IPersistFile))
            *ppv = static_cast<IPersistFile*>(this);
        else
            *ppv = nullptr;
        if (!*ppv) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

private:
    template <class F, class... Args>
    static HRESULT traced(const char* method, F&& make_call, const Args&... args) {
        return trace::com_call(trace::shell, method, make_call, args...);
    }

    HRESULT get_path(LPSTR pszFile, int cch, WIN32_FIND_DATAA* pfd) {
        const HRESULT copied = copy_out(link_.target ? link_.target->path() : "", pszFile, cch);
        if (FAILED(copied)) return copied;
        if (pfd) *pfd = link_.target ? link_.target->data : WIN32_FIND_DATAA{};
        if (pfd && link_.target && !link_.target->items.empty())
            copy_out(link_.target->items.back().name, pfd->cFileName, MAX_PATH);
        return link_.target ? S_OK : S_FALSE;
    }
    HRESULT set_show_command(int iShowCmd) {
        link_.show_command = iShowCmd;
        dirty_ = true;
        return S_OK;
    }
    HRESULT set_icon_location(LPCSTR pszIconPath, int iIcon) {
        const HRESULT stored = set(link_.icon_location, pszIconPath);
        if (SUCCEEDED(stored)) link_.icon_index = iIcon;
        return stored;
    }
    // A target that does not exist is linked all the same.
    HRESULT set_path(LPCSTR pszFile) {
        if (!pszFile) return E_INVALIDARG;
        const auto cwd = kernel::current_windows_directory();
        kernel::WindowsPath path;
        DWORD error = ERROR_SUCCESS;
        if (!kernel::parse_windows_path(pszFile, cwd ? &*cwd : nullptr, path, error)) return HRESULT_FROM_WIN32(error);
        link_.target = describe_target(path);
        dirty_ = true;
        return S_OK;
    }
    // Without a name, the object's current file.
    HRESULT save(LPCOLESTR pszFileName, BOOL fRemember) {
        std::string name = current_file_;
        if (pszFileName) {
            const HRESULT converted = ansi_file_name(pszFileName, name);
            if (FAILED(converted)) return converted;
        }
        if (name.empty()) return E_INVALIDARG;
        const HRESULT written = write_link(name, link_);
        if (SUCCEEDED(written) && (fRemember || !pszFileName)) {
            current_file_ = name;
            dirty_ = false;
        }
        return written;
    }
    HRESULT set(std::string& field, LPCSTR text) {
        if (!text) return E_INVALIDARG;
        if (std::strlen(text) > max_link_string) return E_INVALIDARG;
        field = text;
        dirty_ = true;
        return S_OK;
    }

    ULONG references_ = 1;
    Link link_;
    std::string current_file_;
    bool dirty_ = false;
};

}  // namespace

HRESULT create_shell_link(REFIID riid, void** ppv) {
    auto* link = new ShellLink;
    const HRESULT result = link->query_interface(riid, ppv);
    link->Release();
    return result;
}

}  // namespace w32::shell
