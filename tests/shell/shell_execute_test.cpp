// ShellExecuteA through the opener that W32_OPENER names, a script here that records its
// arguments; the tests wait for its record, never a fixed time.
#include "display/host.h"
#include "scoped_env.h"
#include "temp_prefix.h"
#include "trace_log.h"

#include <shellapi.h>
#include <shlobj.h>
#include <winuser.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using display_test::ScopedEnv;

class Opener : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_dir("WINDOWS/Start Menu/Quenvale");
        make_file("WINDOWS/Start Menu/Quenvale/quenvale.lnk");
        std::filesystem::create_directories(root_ + "/bin");
        recorder_ = root_ + "/bin/xdg-open";
        std::ofstream(recorder_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$0.log\"\n";
        std::filesystem::permissions(recorder_, std::filesystem::perms::owner_all);
        env_.set("W32_OPENER", recorder_);
    }

    INT_PTR open(const char* path, const char* verb = nullptr) {
        return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, path, nullptr, nullptr, SW_SHOWNOACTIVATE));
    }
    // Waits for the record of `calls` calls of one argument each: the count, then the argument.
    std::string record(int calls) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(recorder_ + ".log");
            text.assign(std::istreambuf_iterator<char>(in), {});
            if (std::count(text.begin(), text.end(), '\n') >= 2 * calls) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return text;
    }

    std::string recorder_;
    ScopedEnv env_;
};

TEST_F(Opener, HandsTheHostPathToTheOpenerAsOneArgument) {
    make_dir("WINDOWS/Start Menu/it's $(touch pwned); `touch pwned` & more");
    const struct {
        const char* path;
        const char* verb;
        std::string host;
    } cases[] = {
        {"C:\\WINDOWS\\Start Menu\\Quenvale", nullptr, c("WINDOWS/Start Menu/Quenvale")},
        {"c:\\windows\\start menu\\quenvale\\QUENVALE.LNK", "open", c("WINDOWS/Start Menu/Quenvale/quenvale.lnk")},
        {"C:\\WINDOWS\\Start Menu\\it's $(touch pwned); `touch pwned` & more", "Open",
         c("WINDOWS/Start Menu/it's $(touch pwned); `touch pwned` & more")},
    };
    std::string expected;
    int calls = 0;
    for (const auto& t : cases) {
        EXPECT_GT(open(t.path, t.verb), 32) << t.path;
        expected += "1\n" + t.host + "\n";
        EXPECT_EQ(record(++calls), expected);
    }
    EXPECT_FALSE(exists("setup/pwned"));
}

TEST_F(Opener, ReportsWhatItCannotOpenAsWindowsDoes) {
    const struct {
        const char* path;
        const char* verb;
        const char* opener;
        INT_PTR expected;
    } cases[] = {
        {"C:\\WINDOWS\\Start Menu\\Quenvale\\missing.lnk", nullptr, nullptr, SE_ERR_FNF},
        {"C:\\WINDOWS\\Gone\\Quenvale", nullptr, nullptr, SE_ERR_PNF},
        {nullptr, nullptr, nullptr, SE_ERR_FNF},
        {"C:\\WINDOWS\\Start Menu\\Quenvale", "print", nullptr, SE_ERR_NOASSOC},
        {"C:\\WINDOWS\\Start Menu\\Quenvale", nullptr, "/nowhere/opener", SE_ERR_NOASSOC},
        {"C:\\WINDOWS\\Start Menu\\Quenvale", nullptr, "no-such-opener-on-path", SE_ERR_NOASSOC},
    };
    for (const auto& t : cases) {
        ScopedEnv env;
        if (t.opener) env.set("W32_OPENER", std::string(t.opener));
        EXPECT_EQ(open(t.path, t.verb), t.expected) << (t.path ? t.path : "null") << " " << (t.verb ? t.verb : "");
    }
    // Nothing was started: the first record is the next call's.
    EXPECT_GT(open("C:\\WINDOWS"), 32);
    EXPECT_EQ(record(1), "1\n" + c("WINDOWS") + "\n");
}

// A host window that someone looks at, as the SDL host's.
class SeenHost : public w32::display::Host {
public:
    void present(const uint32_t*, int, int, const RECT&) override {}
    void wait(int) override {}
    void set_title(const std::string&) override {}
    void set_icon(int, int, const uint32_t*) override {}
    void set_cursor(int, int, const uint32_t*, POINT) override {}
    void beep() override {}
    void minimize() override {}
    std::string clipboard_text() override { return {}; }
    void set_clipboard_text(const std::string&) override {}
    bool seen() const override { return true; }
};

TEST_F(Opener, OpensNothingWithNoneOrOnAScreenNobodySeesAndXdgOpenOtherwise) {
    env_.set("PATH", root_ + "/bin:" + std::getenv("PATH"));
    const struct {
        std::optional<std::string> opener;
        bool seen;
        const char* path;
    } cases[] = {
        {"none", true, "C:\\WINDOWS\\Start Menu"},
        {std::nullopt, false, "C:\\WINDOWS\\Start Menu\\Programs"},
        {"", false, "C:\\WINDOWS\\Start Menu\\Quenvale"},
        {std::nullopt, true, "C:\\WINDOWS"},  // the default opener, found on PATH
    };
    for (const auto& t : cases) {
        ScopedEnv env;
        env.set("W32_OPENER", t.opener);
        if (t.seen) w32::display::set_host(std::make_unique<SeenHost>(), 1, 1);
        EXPECT_GT(open(t.path), 32) << t.path;
        w32::display::set_host(nullptr, 0, 0);
    }
    EXPECT_EQ(record(1), "1\n" + c("WINDOWS") + "\n");
}

// With the shell channel on, each call is one line: classes and interfaces by name, paths with
// the host paths they became (a target in a folder not made yet has none), COM results in hex,
// and the opener that ShellExecuteA starts on a line of its own. With it off, none.
TEST_F(Opener, TheShellChannelWritesEachCall) {
    const GUID unknown = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    void* object = nullptr;
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    const auto* name = reinterpret_cast<const WCHAR*>(u"C:\\WINDOWS\\Start Menu\\Quenvale.lnk");
    expect_trace(root_ + "/trace.log", "shell", {
        {[&] { CoInitialize(nullptr); }, "shell: CoInitialize(0x0) = 0x0"},
        {[&] { CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, unknown, &object); },
         "shell: CoCreateInstance(CLSID_ShellLink, 0x0, 0x1, {12345678-9ABC-DEF0-0102-030405060708}, ADDR) = "
         "0x80004002"},
        {[&] {
             CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link));
         },
         "shell: CoCreateInstance(CLSID_ShellLink, 0x0, 0x1, IID_IShellLinkA, ADDR) = 0x0"},
        {[&] { link->SetPath("C:\\Program Files\\Quenvale\\quenvale.exe"); },
         R"(shell: IShellLinkA::SetPath("C:\Program Files\Quenvale\quenvale.exe" (unresolved)) = 0x0)"},
        {[&] { link->SetDescription("Quenvale"); }, R"(shell: IShellLinkA::SetDescription("Quenvale") = 0x0)"},
        {[&] { link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)); },
         "shell: IUnknown::QueryInterface(IID_IPersistFile, ADDR) = 0x0"},
        {[&] { file->Save(name, TRUE); },
         R"(shell: IPersistFile::Save("C:\WINDOWS\Start Menu\Quenvale.lnk" ()" + c("WINDOWS/Start Menu/Quenvale.lnk") +
             "), 1) = 0x0"},
        {[&] { open("C:\\WINDOWS\\Start Menu\\Quenvale"); },
         R"(shell: posix_spawnp(")" + recorder_ + R"(", ")" + c("WINDOWS/Start Menu/Quenvale") + "\") = 0\n" +
             R"(shell: ShellExecuteA(0x0, NULL, "C:\WINDOWS\Start Menu\Quenvale" ()" + c("WINDOWS/Start Menu/Quenvale") +
             "), NULL, NULL, 4) = 0x21"},
        {[&] {
             file->Release();
             link->Release();
             CoUninitialize();
         },
         "shell: CoUninitialize()"},
    });
}

}  // namespace
