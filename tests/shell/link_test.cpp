// Shell links as the object writes them, judged by lnkinfo and by their bytes, and the saves it
// refuses.
#include "c_caller.h"
#include "lnkinfo.h"
#include "temp_prefix.h"

#include <shlobj.h>
#include <winuser.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

namespace {

std::vector<WCHAR> wide(const std::string& ansi) {
    std::vector<WCHAR> out(ansi.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string read_bytes(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

DWORD u32_at(const std::string& bytes, size_t offset) {
    DWORD v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

class ShellLink : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_dir("Program Files/Quenvale");
        make_file("Program Files/Quenvale/quenvale.exe", "MZ12345");
        make_file("Program Files/Quenvale/notes.wri", "notes");
        make_dir("Program Files/Caf\xC3\xA9");
        make_file("Program Files/Caf\xC3\xA9/menu.txt");
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)),
                  S_OK);
        ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    }
    void TearDown() override {
        file->Release();
        link->Release();
        CoUninitialize();
        TempPrefix::TearDown();
    }

    HRESULT save(const std::string& windows_path, BOOL remember = TRUE) {
        return file->Save(wide(windows_path).data(), remember);
    }
    std::set<std::string> start_menu() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(c("WINDOWS/Start Menu")))
            names.insert(entry.path().filename().string());
        return names;
    }

    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
};

TEST_F(ShellLink, LnkinfoReadsTargetAndDescription) {
    const struct {
        const char* target;
        const char* description;
        const char* local_path;
        const char* shown_description;  // as lnkinfo prints it, in UTF-8
        const char* items;
    } cases[] = {
        {"C:\\Program Files\\Quenvale\\quenvale.exe", "Quenvale", "C:\\Program Files\\Quenvale\\quenvale.exe",
         "Quenvale", "5"},
        // The file system's spelling wins, as in the shell's item list.
        {"c:\\PROGRAM FILES\\quenvale\\NOTES.WRI", "Readme", "C:\\Program Files\\Quenvale\\notes.wri", "Readme",
         "5"},
        {"..\\Program Files\\Quenvale", "Folder", "C:\\Program Files\\Quenvale", "Folder", "4"},
        {"C:\\Program Files\\Quenvale\\missing.exe", "Missing", "C:\\Program Files\\Quenvale\\missing.exe",
         "Missing", "5"},
        {"C:\\Gone\\Away\\app.exe", "Gone", "C:\\Gone\\Away\\app.exe", "Gone", "5"},
        {"C:\\Program Files\\Quenvale\\quenvale.exe", "Caf\xE9 \x80 5", "C:\\Program Files\\Quenvale\\quenvale.exe",
         "Caf\xC3\xA9 \xE2\x82\xAC 5", "5"},
        // A host name in UTF-8 is an ANSI name in the link.
        {"C:\\Program Files\\Caf\xE9\\menu.txt", "Menu", "C:\\Program Files\\Caf\xC3\xA9\\menu.txt", "Menu", "5"},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(link->SetPath(t.target), S_OK) << t.target;
        EXPECT_EQ(link->SetDescription(t.description), S_OK);
        ASSERT_EQ(save("C:\\WINDOWS\\Start Menu\\test.lnk"), S_OK) << t.target;
        const LnkInfo info = run_lnkinfo(c("WINDOWS/Start Menu/test.lnk"));
        EXPECT_TRUE(info.clean()) << info.output;
        EXPECT_EQ(info.field("Local path"), t.local_path) << info.output;
        EXPECT_EQ(info.field("Description"), t.shown_description) << info.output;
        EXPECT_EQ(info.field("Number of items"), t.items) << info.output;
        EXPECT_EQ(info.field("Drive type"), "Fixed (3)") << info.output;
    }
}

TEST_F(ShellLink, HeaderCarriesTheTargetsAttributesSizeAndTimes) {
    ASSERT_EQ(link->SetPath("C:\\Program Files\\Quenvale\\quenvale.exe"), S_OK);
    ASSERT_EQ(save("C:\\WINDOWS\\Start Menu\\test.lnk"), S_OK);
    WIN32_FIND_DATAA found;
    FindClose(FindFirstFileA("C:\\Program Files\\Quenvale\\quenvale.exe", &found));
    std::string bytes = read_bytes(c("WINDOWS/Start Menu/test.lnk"));
    ASSERT_GE(bytes.size(), 0x4Cu);
    EXPECT_EQ(u32_at(bytes, 0), 0x4Cu);
    EXPECT_EQ(u32_at(bytes, 0x18), found.dwFileAttributes);
    EXPECT_EQ(u32_at(bytes, 0x2C), found.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(u32_at(bytes, 0x30), found.ftLastWriteTime.dwHighDateTime);
    EXPECT_EQ(u32_at(bytes, 0x34), 7u);

    // A missing target leaves all of them zero.
    ASSERT_EQ(link->SetPath("C:\\Program Files\\Quenvale\\missing.exe"), S_OK);
    ASSERT_EQ(save("C:\\WINDOWS\\Start Menu\\test.lnk"), S_OK);
    bytes = read_bytes(c("WINDOWS/Start Menu/test.lnk"));
    EXPECT_EQ(bytes.substr(0x18, 0x34 + 4 - 0x18), std::string(0x34 + 4 - 0x18, '\0'));
}

TEST_F(ShellLink, KeepsArgumentsWorkingDirectoryIconAndShowCommand) {
    ASSERT_EQ(link->SetPath("C:\\Program Files\\Quenvale\\quenvale.exe"), S_OK);
    EXPECT_EQ(link->SetArguments("/s picture.bmp"), S_OK);
    EXPECT_EQ(link->SetWorkingDirectory("C:\\Program Files\\Quenvale"), S_OK);
    EXPECT_EQ(link->SetIconLocation("C:\\Program Files\\Quenvale\\quenvale.exe", 2), S_OK);
    const struct {
        int show;
        DWORD stored;
    } shows[] = {{SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED}, {SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
                 {SW_SHOWNOACTIVATE, SW_SHOWNORMAL}, {SW_HIDE, SW_SHOWNORMAL}};
    for (const auto& s : shows) {
        EXPECT_EQ(link->SetShowCmd(s.show), S_OK);
        ASSERT_EQ(save("C:\\WINDOWS\\Start Menu\\test.lnk"), S_OK);
        const std::string bytes = read_bytes(c("WINDOWS/Start Menu/test.lnk"));
        EXPECT_EQ(u32_at(bytes, 0x3C), s.stored) << s.show;
        EXPECT_EQ(u32_at(bytes, 0x38), 2u);
    }
    const LnkInfo info = run_lnkinfo(c("WINDOWS/Start Menu/test.lnk"));
    EXPECT_TRUE(info.clean()) << info.output;
    EXPECT_EQ(info.field("Command line arguments"), "/s picture.bmp") << info.output;
    EXPECT_EQ(info.field("Working directory"), "C:\\Program Files\\Quenvale") << info.output;
    EXPECT_EQ(info.field("Icon location"), "C:\\Program Files\\Quenvale\\quenvale.exe") << info.output;
}

TEST_F(ShellLink, RefusedSavesWriteNothing) {
    make_file("WINDOWS/Start Menu/locked.lnk", "kept");
    std::filesystem::permissions(c("WINDOWS/Start Menu/locked.lnk"), std::filesystem::perms::owner_read);
    ASSERT_EQ(link->SetPath("C:\\Program Files\\Quenvale\\quenvale.exe"), S_OK);
    const std::string long_name = "C:\\WINDOWS\\Start Menu\\" + std::string(240, 'q') + ".lnk";
    const struct {
        std::string path;
        HRESULT expected;
    } cases[] = {
        {"C:\\WINDOWS\\Start Menu\\Missing\\test.lnk", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {"Q:\\test.lnk", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {"C:\\WINDOWS\\Start Menu\\Programs", E_ACCESSDENIED},
        {"C:\\WINDOWS\\Start Menu\\locked.lnk", E_ACCESSDENIED},
        {"C:\\", E_ACCESSDENIED},
        {"C:\\WINDOWS\\Start Menu\\bad|name.lnk", HRESULT_FROM_WIN32(ERROR_INVALID_NAME)},
        {long_name, HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)},
        {long_name.substr(0, MAX_PATH), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)},
    };
    const std::set<std::string> before = start_menu();
    for (const auto& t : cases) EXPECT_EQ(save(t.path), t.expected) << t.path;
    EXPECT_EQ(start_menu(), before);
    EXPECT_EQ(read_bytes(c("WINDOWS/Start Menu/locked.lnk")), "kept");
    // One character less fits.
    EXPECT_EQ(save(long_name.substr(0, MAX_PATH - 1)), S_OK);
}

TEST_F(ShellLink, SaveReplacesTheFileWholeAndRemembersIt) {
    EXPECT_EQ(file->IsDirty(), S_FALSE);
    EXPECT_EQ(file->Save(nullptr, TRUE), E_INVALIDARG);  // no current file yet
    ASSERT_EQ(link->SetPath("C:\\Program Files\\Quenvale\\quenvale.exe"), S_OK);
    EXPECT_EQ(file->IsDirty(), S_OK);
    ASSERT_EQ(save("C:\\WINDOWS\\Start Menu\\a.lnk"), S_OK);
    EXPECT_EQ(file->IsDirty(), S_FALSE);

    link->SetDescription("second");
    ASSERT_EQ(save("C:\\WINDOWS\\Start Menu\\b.lnk", FALSE), S_OK);  // a copy: a.lnk stays current
    EXPECT_EQ(file->IsDirty(), S_OK);
    ASSERT_EQ(file->Save(nullptr, FALSE), S_OK);
    EXPECT_EQ(file->IsDirty(), S_FALSE);
    EXPECT_EQ(run_lnkinfo(c("WINDOWS/Start Menu/a.lnk")).field("Description"), "second");
    EXPECT_EQ(start_menu(), (std::set<std::string>{"Programs", "a.lnk", "b.lnk"}));
}

TEST_F(ShellLink, GettersKeepToTheirBuffers) {
    char text[8] = "unset";
    WIN32_FIND_DATAA data;
    std::memset(&data, 0x55, sizeof data);
    EXPECT_EQ(link->GetPath(text, sizeof text, &data, 0), S_FALSE);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(data.dwFileAttributes, 0u);

    ASSERT_EQ(link->SetPath("C:\\Program Files\\Quenvale\\quenvale.exe"), S_OK);
    EXPECT_EQ(link->SetPath("C:\\a|b"), HRESULT_FROM_WIN32(ERROR_INVALID_NAME));  // the target stays
    EXPECT_EQ(link->SetPath(("C:\\" + std::string(MAX_PATH, 'a')).c_str()), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(link->GetPath(text, sizeof text, &data, 0), S_OK);
    EXPECT_STREQ(text, "C:\\Prog");
    EXPECT_STREQ(data.cFileName, "quenvale.exe");
    EXPECT_EQ(data.nFileSizeLow, 7u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_EQ(link->SetDescription("Quenvale"), S_OK);
    EXPECT_EQ(link->GetDescription(text, 4), S_OK);
    EXPECT_STREQ(text, "Que");
    EXPECT_EQ(link->GetDescription(text, 0), E_INVALIDARG);
    EXPECT_EQ(link->SetDescription(nullptr), E_INVALIDARG);
    EXPECT_EQ(link->SetPath(nullptr), E_INVALIDARG);
    EXPECT_EQ(link->SetDescription(std::string(0x10000, 'x').c_str()), E_INVALIDARG);
    char whole[16];
    EXPECT_EQ(link->GetDescription(whole, sizeof whole), S_OK);
    EXPECT_STREQ(whole, "Quenvale");
}

TEST_F(ShellLink, CallersInCReachTheSameObject) {
    char read_back[32] = "";
    ASSERT_EQ(SaveLinkFromC("C:\\Program Files\\Quenvale\\notes.wri", wide("C:\\WINDOWS\\Start Menu\\c.lnk").data(),
                            "From C", read_back, sizeof read_back),
              S_OK);
    EXPECT_STREQ(read_back, "From C");
    const LnkInfo info = run_lnkinfo(c("WINDOWS/Start Menu/c.lnk"));
    EXPECT_TRUE(info.clean()) << info.output;
    EXPECT_EQ(info.field("Local path"), "C:\\Program Files\\Quenvale\\notes.wri");
    EXPECT_EQ(info.field("Description"), "From C");
}

}  // namespace
