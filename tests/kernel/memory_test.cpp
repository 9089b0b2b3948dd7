#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace {

TEST(GlobalMemory, AMovableBlockIsReachedThroughLocks) {
    HGLOBAL handle = GlobalAlloc(GHND, 16);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GlobalSize(handle), 16u);
    auto* first = static_cast<unsigned char*>(GlobalLock(handle));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(static_cast<void*>(first), handle);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(first[i], 0) << i;
    std::memcpy(first, "text", 5);
    EXPECT_EQ(GlobalLock(handle), first);
    EXPECT_TRUE(GlobalUnlock(handle));  // one lock left
    SetLastError(0xDEAD);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_STREQ(static_cast<char*>(GlobalLock(handle)), "text");
    GlobalUnlock(handle);
    EXPECT_EQ(GlobalFree(handle), nullptr);
}

TEST(GlobalMemory, AFixedBlockIsItsOwnAddress) {
    HLOCAL handle = LocalAlloc(LPTR, 8);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(LocalLock(handle), handle);
    EXPECT_EQ(static_cast<char*>(handle)[7], 0);
    EXPECT_FALSE(LocalUnlock(handle));
    EXPECT_EQ(LocalFree(handle), nullptr);
}

TEST(GlobalMemory, UnknownAndFreedHandlesAreRefused) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(GlobalFree(handle), nullptr);
    EXPECT_EQ(GlobalFree(handle), handle);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemory, AnEmptyBlockHasAnAddressOfItsOwn) {
    HGLOBAL a = GlobalAlloc(GMEM_FIXED, 0);
    HGLOBAL b = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(GlobalSize(a), 0u);
    GlobalFree(a);
    GlobalFree(b);
}

}  // namespace
