// Menu items described by MENUITEMINFOA: what InsertMenuItemA makes is what GetMenuItemInfoA
// reads back and what the older calls see; SetMenuItemInfoA changes only what fMask names, and
// changes nothing when it fails; text comes out cut to the caller's buffer, never past its end.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

constexpr UINT all_parts = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;

MENUITEMINFOA info(UINT mask) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = mask;
    return mi;
}

MENUITEMINFOA text_item(UINT id, const char* text, UINT type = MFT_STRING, UINT state = 0) {
    MENUITEMINFOA mi = info(MIIM_TYPE | MIIM_ID | MIIM_STATE);
    mi.fType = type;
    mi.fState = state;
    mi.wID = id;
    mi.dwTypeData = const_cast<LPSTR>(text);
    return mi;
}

struct Read {
    MENUITEMINFOA mi;
    std::string text;
};

Read read(HMENU menu, UINT item, BOOL by_position, UINT mask = all_parts) {
    Read r{info(mask), std::string(64, '\0')};
    r.mi.dwTypeData = r.text.data();
    r.mi.cch = static_cast<UINT>(r.text.size());
    EXPECT_TRUE(GetMenuItemInfoA(menu, item, by_position, &r.mi));
    r.text.resize(std::strlen(r.text.c_str()));
    return r;
}

class MenuItemInfo : public ::testing::Test {
protected:
    void SetUp() override {
        message_log::start(harness);
        menu = CreatePopupMenu();
        ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, ptr(text_item(10, "&Open\tCtrl+O"))));
        ASSERT_TRUE(InsertMenuItemA(menu, 1, TRUE, ptr(text_item(0, nullptr, MFT_SEPARATOR))));
        ASSERT_TRUE(InsertMenuItemA(menu, 2, TRUE, ptr(text_item(11, "E&xit"))));
    }
    void TearDown() override { DestroyMenu(menu); }
    static const MENUITEMINFOA* ptr(const MENUITEMINFOA& mi) {
        static MENUITEMINFOA kept;
        kept = mi;
        return &kept;
    }

    w32::testing::Harness harness;
    HMENU menu = nullptr;
};

// Each kind of item as InsertMenuItemA is given it, read back whole and through the older calls.
struct KindCase {
    const char* name;
    UINT type, state;
    const char* text;
    UINT menu_state;  // what GetMenuState reports of it
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ItemKinds : public MenuItemInfo, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ItemKinds, ReadBackAsTheyWereMade) {
    const KindCase& c = GetParam();
    MENUITEMINFOA mi = text_item(42, c.text, c.type, c.state);
    mi.fMask |= MIIM_DATA;
    mi.dwItemData = 0xC0FFEE;
    ASSERT_TRUE(InsertMenuItemA(menu, 1, TRUE, &mi));
    Read r = read(menu, 1, TRUE);
    EXPECT_EQ(r.mi.fType, c.type);
    EXPECT_EQ(r.mi.fState, c.state);
    EXPECT_EQ(r.mi.wID, 42u);
    EXPECT_EQ(r.mi.hSubMenu, nullptr);
    EXPECT_EQ(r.mi.dwItemData, 0xC0FFEEu);
    EXPECT_EQ(r.text, c.type & MFT_SEPARATOR ? "" : c.text);
    EXPECT_EQ(r.mi.cch, r.text.size());
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), c.menu_state);
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 2), 0u) << "the separator moved down one";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemKinds,
    ::testing::Values(KindCase{"plain", MFT_STRING, MFS_ENABLED, "&Save", 0},
                      KindCase{"greyed_checked", MFT_STRING, MFS_GRAYED | MFS_CHECKED, "Save", MF_GRAYED | MF_DISABLED | MF_CHECKED},
                      KindCase{"radio_default", MFT_RADIOCHECK, MFS_CHECKED | MFS_DEFAULT, "One", MF_CHECKED | MF_DEFAULT},
                      KindCase{"separator", MFT_SEPARATOR, 0, "", MF_SEPARATOR},
                      KindCase{"new_column", MFT_MENUBREAK, 0, "Next", MF_MENUBREAK},
                      KindCase{"new_column_with_bar", MFT_MENUBARBREAK, 0, "Next", MF_MENUBARBREAK},
                      KindCase{"right_justified", MFT_RIGHTJUSTIFY, 0, "&Help", MF_RIGHTJUSTIFY}),
    [](const auto& info) { return std::string(info.param.name); });

// The caller's buffer holds cch characters: the text comes cut to fit with its terminator and
// cch comes back as what was written; with no buffer (or no room) cch is the whole length.
struct BufferCase {
    const char* name;
    bool buffer;
    UINT cch;
    const char* written;  // what the buffer holds afterwards
    UINT cch_after;
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

class TextBuffers : public MenuItemInfo, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(TextBuffers, AreNeverWrittenPastTheirEnd) {
    const BufferCase& c = GetParam();
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    MENUITEMINFOA mi = info(MIIM_TYPE);
    mi.dwTypeData = c.buffer ? buffer : nullptr;
    mi.cch = c.cch;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 10, FALSE, &mi));
    EXPECT_EQ(mi.cch, c.cch_after);
    EXPECT_EQ(mi.fType, static_cast<UINT>(MFT_STRING));
    std::string expected = std::string(c.written) + std::string(sizeof buffer - 1 - std::strlen(c.written), '#');
    if (c.buffer && c.cch) expected[std::strlen(c.written)] = '\0';
    EXPECT_EQ(std::string(buffer, sizeof buffer - 1), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TextBuffers,
    ::testing::Values(BufferCase{"no_buffer", false, 5, "", 12}, BufferCase{"no_room", true, 0, "", 12},
                      BufferCase{"room_for_the_terminator_only", true, 1, "", 0},
                      BufferCase{"cut", true, 4, "&Op", 3}, BufferCase{"exact", true, 13, "&Open\tCtrl+O", 12},
                      BufferCase{"ample", true, 31, "&Open\tCtrl+O", 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuItemInfo, ASeparatorReportsNoText) {
    Read r = read(menu, 1, TRUE, MIIM_TYPE);
    EXPECT_EQ(r.mi.fType, static_cast<UINT>(MFT_SEPARATOR));
    EXPECT_EQ(r.mi.cch, 0u);
}

TEST_F(MenuItemInfo, SetChangesOnlyTheMaskedParts) {
    MENUITEMINFOA mi = info(MIIM_STATE);
    mi.fState = MFS_CHECKED;
    mi.wID = 99;  // not in the mask: left alone
    mi.dwTypeData = const_cast<LPSTR>("ignored");
    ASSERT_TRUE(SetMenuItemInfoA(menu, 11, FALSE, &mi));
    Read r = read(menu, 2, TRUE);
    EXPECT_EQ(r.mi.wID, 11u);
    EXPECT_EQ(r.text, "E&xit");
    EXPECT_EQ(r.mi.fState, static_cast<UINT>(MFS_CHECKED));

    mi = text_item(12, "&Quit");
    mi.fMask = MIIM_TYPE | MIIM_ID;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 2, TRUE, &mi));
    r = read(menu, 2, TRUE);
    EXPECT_EQ(r.mi.wID, 12u);
    EXPECT_EQ(r.text, "&Quit");
    EXPECT_EQ(r.mi.fState, static_cast<UINT>(MFS_CHECKED)) << "the state stays";
    char text[16];
    EXPECT_EQ(GetMenuStringA(menu, 12, text, sizeof text, MF_BYCOMMAND), 5);
}

TEST_F(MenuItemInfo, ASubmenuComesAndGoesWithMiimSubmenu) {
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 20, "&Inner");
    MENUITEMINFOA mi = info(MIIM_SUBMENU);
    mi.hSubMenu = sub;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &mi));
    EXPECT_EQ(GetSubMenu(menu, 0), sub);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_POPUP | (1u << 8));
    EXPECT_EQ(read(menu, 0, TRUE).mi.wID, 10u) << "the item keeps its command";
    // Commands are found through the submenu, and the popup answers to its own.
    EXPECT_EQ(read(menu, 20, FALSE).text, "&Inner");
    EXPECT_EQ(read(menu, 10, FALSE).text, "&Open\tCtrl+O");

    mi.hSubMenu = nullptr;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &mi));
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
    DestroyMenu(sub);
}

TEST_F(MenuItemInfo, CheckMarkBitmapsAreKept) {
    HBITMAP on = CreateBitmap(13, 13, 1, 1, nullptr), off = CreateBitmap(13, 13, 1, 1, nullptr);
    MENUITEMINFOA mi = info(MIIM_CHECKMARKS);
    mi.hbmpChecked = on;
    mi.hbmpUnchecked = off;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 10, FALSE, &mi));
    Read r = read(menu, 10, FALSE);
    EXPECT_EQ(r.mi.hbmpChecked, on);
    EXPECT_EQ(r.mi.hbmpUnchecked, off);
    DeleteObject(on);
    DeleteObject(off);
}

TEST_F(MenuItemInfo, InsertingByCommandGoesBeforeThatItemInItsSubmenu) {
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 30, "Thirty");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    ASSERT_TRUE(InsertMenuItemA(menu, 30, FALSE, ptr(text_item(29, "Twenty-nine"))));
    EXPECT_EQ(GetMenuItemCount(sub), 2);
    EXPECT_EQ(GetMenuItemID(sub, 0), 29u);
    // A position past the end appends.
    ASSERT_TRUE(InsertMenuItemA(menu, 77, TRUE, ptr(text_item(13, "Last"))));
    EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 13u);
}

// A refused call leaves the menu as it was and says why.
struct RefusalCase {
    const char* name;
    UINT cb_size, mask, type;
    bool submenu_is_own_parent;
    UINT command, position;  // of the item to change
    DWORD error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public MenuItemInfo, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ChangeNothing) {
    const RefusalCase& c = GetParam();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    MENUITEMINFOA mi = text_item(50, "Changed", c.type);
    mi.cbSize = c.cb_size;
    mi.fMask = c.mask;
    mi.hSubMenu = c.submenu_is_own_parent ? menu : sub;
    for (BOOL by_position : {FALSE, TRUE}) {
        SetLastError(0);
        EXPECT_FALSE(SetMenuItemInfoA(menu, by_position ? c.position : c.command, by_position, &mi));
        EXPECT_EQ(GetLastError(), c.error);
    }
    if (c.error != ERROR_MENU_ITEM_NOT_FOUND) {
        SetLastError(0);
        EXPECT_FALSE(InsertMenuItemA(sub, 0, TRUE, &mi));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(GetMenuItemCount(sub), 0);
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(read(menu, 10, FALSE).text, "&Open\tCtrl+O");
    MENUITEMINFOA bad = info(MIIM_TYPE);
    bad.cbSize = c.cb_size;
    EXPECT_EQ(GetMenuItemInfoA(menu, 10, FALSE, &bad), c.cb_size == sizeof(MENUITEMINFOA));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"short_size", sizeof(MENUITEMINFOA) - 4, MIIM_TYPE, MFT_STRING, false, 10, 0, ERROR_INVALID_PARAMETER},
        RefusalCase{"no_size", 0, MIIM_ID, MFT_STRING, false, 10, 0, ERROR_INVALID_PARAMETER},
        RefusalCase{"unknown_part", sizeof(MENUITEMINFOA), MIIM_ID | 0x800, MFT_STRING, false, 10, 0, ERROR_INVALID_PARAMETER},
        RefusalCase{"bitmap_and_owner_drawn", sizeof(MENUITEMINFOA), MIIM_TYPE, MFT_OWNERDRAW | MFT_BITMAP, false, 10, 0,
                    ERROR_INVALID_PARAMETER},
        RefusalCase{"submenu_holding_its_parent", sizeof(MENUITEMINFOA), MIIM_SUBMENU | MIIM_TYPE, MFT_STRING, true, 10, 0,
                    ERROR_INVALID_PARAMETER},
        RefusalCase{"no_such_item", sizeof(MENUITEMINFOA), MIIM_ID, MFT_STRING, false, 777, 9, ERROR_MENU_ITEM_NOT_FOUND}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuItemInfo, CheckMenuRadioItemMarksWithABullet) {
    ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 11, 11, MF_BYCOMMAND));
    EXPECT_EQ(read(menu, 11, FALSE).mi.fType, static_cast<UINT>(MFT_RADIOCHECK));
    EXPECT_EQ(read(menu, 11, FALSE).mi.fState, static_cast<UINT>(MFS_CHECKED));
    ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 11, 10, MF_BYCOMMAND));
    EXPECT_EQ(read(menu, 11, FALSE).mi.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(read(menu, 11, FALSE).mi.fState, 0u);
    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
}

}  // namespace
