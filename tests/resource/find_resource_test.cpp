// FindResourceA, LoadResource, LockResource, SizeofResource, GetModuleHandleA and
// LoadAcceleratorsA over the program's resources.
#include <gtest/gtest.h>

#include <windows.h>

#include "real_module.h"
#include "res_builder.h"
#include "resource/resources.h"

namespace {

using restest::program_instance;

// Exercises the Windows resource functions on the program's own resources. The usual path finds an
// entry, asks its size, loads it and locks it, and the outcome is compared with the bytes the test
// helper gives for the same name and type. The remaining tests check the null results and error
// codes for absent names, foreign handles and other modules.
TEST(FindResourceA, FoundResourcesLoadToTheirData) {
    struct Case {
        const char* name;
        const char* type;
    };
    // Three ways to name a resource: a string, an ordinal packed into the pointer, and "#200",
    // which means ordinal 200.
    const Case kCases[] = {{"IDD_DIR", RT_DIALOG}, {MAKEINTRESOURCEA(206), RT_BITMAP}, {"#200", RT_GROUP_ICON}};
    for (HMODULE module : {program_instance(), static_cast<HMODULE>(nullptr)})
        for (const Case& c : kCases) {
            HRSRC found = FindResourceA(module, c.name, c.type);
            ASSERT_TRUE(found);
            std::span<const uint8_t> data = restest::resource_data(c.type, c.name);
            EXPECT_EQ(SizeofResource(module, found), data.size());
            HGLOBAL loaded = LoadResource(module, found);
            ASSERT_TRUE(loaded);
            // The addresses are compared, so locking must give the resource's own bytes and not a
            // copy.
            EXPECT_EQ(LockResource(loaded), data.data());
        }
}

TEST(FindResourceA, MissingResourcesSayWhatIsMissing) {
    // Cleared first so that an error left by an earlier call cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(FindResourceA(program_instance(), "IDD_NONE", RT_DIALOG));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});
    SetLastError(0);
    // There are no menus at all, so the type is reported as missing rather than the name.
    EXPECT_FALSE(FindResourceA(program_instance(), "SETUP", RT_MENU));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_TYPE_NOT_FOUND});
}

TEST(LoadResource, ForeignHandlesLoadNothing) {
    // A readable address that is not a resource entry: it has to be rejected by where it points,
    // not by being null.
    int not_an_entry = 0;
    HRSRC bogus = reinterpret_cast<HRSRC>(&not_an_entry);
    EXPECT_FALSE(LoadResource(program_instance(), bogus));
    EXPECT_EQ(SizeofResource(program_instance(), bogus), 0u);
    EXPECT_FALSE(LoadResource(nullptr, nullptr));

    restest::Bytes image = restest::build_res({{uint16_t{10}, uint16_t{1}, {1}}});
    HINSTANCE other = w32::res::register_module(image.data(), image.size());
    ASSERT_TRUE(other);
    HRSRC dialog = FindResourceA(program_instance(), "IDD_COPY", RT_DIALOG);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(LoadResource(other, dialog)) << "the entry belongs to another module";
    EXPECT_EQ(SizeofResource(other, dialog), 0u);
}

TEST(GetModuleHandleA, NullIsTheProgram) {
    EXPECT_EQ(GetModuleHandleA(nullptr), program_instance());
    EXPECT_FALSE(GetModuleHandleA("setup.exe"));
}

TEST(LoadAcceleratorsA, TheProgramHasNoTable) {
    EXPECT_FALSE(LoadAcceleratorsA(program_instance(), "SETUP"));
}

}  // namespace
