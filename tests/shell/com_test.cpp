// COM's per-thread start and end, object creation and the shell link's identity and lifetime.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <thread>

namespace {

// CoCreateInstance of the shell link for `iid`, with the pointer it leaves.
HRESULT create(REFIID iid, void** out, DWORD context = CLSCTX_INPROC_SERVER, LPUNKNOWN outer = nullptr,
               REFCLSID clsid = CLSID_ShellLink) {
    return CoCreateInstance(clsid, outer, context, iid, out);
}

TEST(Com, InitialisationIsCountedPerThread) {
    void* object = &object;
    EXPECT_EQ(create(IID_IShellLinkA, &object), CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);

    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    HRESULT other_thread = S_OK;
    std::thread([&] { other_thread = create(IID_IShellLinkA, &object); }).join();
    EXPECT_EQ(other_thread, CO_E_NOTINITIALIZED);

    CoUninitialize();
    ASSERT_EQ(create(IID_IShellLinkA, &object), S_OK);  // one initialisation is still in force
    static_cast<IShellLinkA*>(object)->Release();
    CoUninitialize();
    EXPECT_EQ(create(IID_IShellLinkA, &object), CO_E_NOTINITIALIZED);
    CoUninitialize();  // one too many does nothing
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

class ComObject : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(ComObject, CreationRefusesWhatItCannotGive) {
    const IID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    int outer_object = 0;  // never called: the refusal comes first
    const LPUNKNOWN outer = reinterpret_cast<LPUNKNOWN>(&outer_object);
    const struct {
        const char* what;
        REFCLSID clsid;
        REFIID iid;
        DWORD context;
        LPUNKNOWN outer;
        HRESULT expected;
    } cases[] = {
        {"unknown class", unknown, IID_IShellLinkA, CLSCTX_INPROC_SERVER, nullptr, REGDB_E_CLASSNOTREG},
        {"out-of-process only", CLSID_ShellLink, IID_IShellLinkA, CLSCTX_LOCAL_SERVER, nullptr, REGDB_E_CLASSNOTREG},
        {"aggregation", CLSID_ShellLink, IID_IUnknown, CLSCTX_INPROC_SERVER, outer, CLASS_E_NOAGGREGATION},
        {"unknown interface", CLSID_ShellLink, unknown, CLSCTX_INPROC_SERVER, nullptr, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        void* object = &object;
        EXPECT_EQ(create(c.iid, &object, c.context, c.outer, c.clsid), c.expected) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }
    EXPECT_EQ(create(IID_IShellLinkA, nullptr), E_POINTER);
}

TEST_F(ComObject, InterfacesShareOneIdentityAndOneCount) {
    IShellLinkA* link = nullptr;
    ASSERT_EQ(create(IID_IShellLinkA, reinterpret_cast<void**>(&link)), S_OK);
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    EXPECT_NE(static_cast<void*>(file), static_cast<void*>(link));

    IUnknown* from_link = nullptr;
    IUnknown* from_file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&from_link)), S_OK);
    ASSERT_EQ(file->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&from_file)), S_OK);
    EXPECT_EQ(from_link, from_file);
    IShellLinkA* back = nullptr;
    ASSERT_EQ(file->QueryInterface(IID_IShellLinkA, reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(back, link);

    void* none = &none;
    EXPECT_EQ(file->QueryInterface(CLSID_ShellLink, &none), E_NOINTERFACE);  // a class is no interface
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(link->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // Five references now; each Release reports what is left.
    EXPECT_EQ(link->AddRef(), 6u);
    for (ULONG left = 5; left > 0; --left) EXPECT_EQ(file->Release(), left);
    EXPECT_EQ(link->Release(), 0u);

    CLSID clsid{};
    IPersistFile* another = nullptr;
    ASSERT_EQ(create(IID_IPersistFile, reinterpret_cast<void**>(&another)), S_OK);
    EXPECT_EQ(another->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualGUID(clsid, CLSID_ShellLink));
    EXPECT_EQ(another->Release(), 0u);
}

}  // namespace
