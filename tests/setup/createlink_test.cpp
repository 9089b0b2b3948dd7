// CreateLink: one complete shortcut per call, judged by lnkinfo, and COM left as it was found.
#include "lnkinfo.h"
#include "temp_prefix.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "setup.h"

namespace {

class CreateLinkTest : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_dir("Program Files/Quenvale");
        make_file("Program Files/Quenvale/quenvale.exe", "MZ");
        make_file("Program Files/Quenvale/removeapp.exe", "MZ");
        make_dir("WINDOWS/Start Menu/Quenvale");
    }
    std::vector<std::string> names_in(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(c(relative)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

bool com_uninitialised() {
    void* object = nullptr;
    return CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, &object) ==
           CO_E_NOTINITIALIZED;
}

TEST_F(CreateLinkTest, WritesEachShortcutWholeAndLeavesComUninitialised) {
    const struct {
        const char* target;
        const char* link;
        const char* description;
    } links[] = {
        {"C:\\Program Files\\Quenvale\\quenvale.exe", "C:\\WINDOWS\\Start Menu\\Quenvale\\quenvale.lnk", "Quenvale"},
        {"C:\\Program Files\\Quenvale\\removeapp.exe", "C:\\WINDOWS\\Start Menu\\Quenvale\\Uninstall.lnk", "Uninstall"},
        // A target that does not exist is linked all the same.
        {"C:\\Program Files\\Quenvale\\Notes.wri", "C:\\WINDOWS\\Start Menu\\Quenvale\\Readme.lnk", "Readme"},
    };
    for (const auto& l : links) {
        EXPECT_EQ(CreateLink(l.target, l.link, l.description), S_OK) << l.link;
        EXPECT_TRUE(com_uninitialised()) << l.link;
        const std::string host = c("WINDOWS/Start Menu/Quenvale/") + (std::strrchr(l.link, '\\') + 1);
        const LnkInfo info = run_lnkinfo(host);
        EXPECT_TRUE(info.clean()) << info.output;
        EXPECT_EQ(info.field("Local path"), l.target) << info.output;
        EXPECT_EQ(info.field("Description"), l.description) << info.output;
    }
    EXPECT_EQ(names_in("WINDOWS/Start Menu/Quenvale"),
              (std::vector<std::string>{"Readme.lnk", "Uninstall.lnk", "quenvale.lnk"}));
}

TEST_F(CreateLinkTest, RefusesALinkItCannotWriteAndWritesNothing) {
    // So long that a name cut short at MAX_PATH would still be a valid file in the folder.
    const std::string too_long = "C:\\WINDOWS\\Start Menu\\Quenvale\\" + std::string(250, 'q') + ".lnk";
    const struct {
        std::string link;
        HRESULT expected;
    } cases[] = {
        {"C:\\WINDOWS\\Start Menu\\Missing\\quenvale.lnk", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {too_long, HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER)},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(CreateLink("C:\\Program Files\\Quenvale\\quenvale.exe", t.link.c_str(), "Quenvale"), t.expected);
        EXPECT_TRUE(com_uninitialised());
    }
    EXPECT_TRUE(names_in("WINDOWS/Start Menu/Quenvale").empty());
    EXPECT_FALSE(exists("WINDOWS/Start Menu/Missing"));
}

}  // namespace
