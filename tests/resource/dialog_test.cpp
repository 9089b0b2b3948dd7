// The four dialog templates of setup.rc as the loader reads them, control by control, and the
// template parser on hand-made and cut templates.
#include <gtest/gtest.h>

#include <windows.h>

#include "real_module.h"
#include "res_builder.h"
#include "resource/resources.h"

namespace {

using restest::resource_data;
using restest::Writer;

// Compares parsed dialog templates with a table of what they should hold. Each DialogCase in
// kDialogs carries a header and a list of Control rows, and the parameterised tests fetch the
// resource by the case's name, parse it and compare field by field, then try it again at shorter
// lengths. The later tests check name lookup and then write templates with Writer, in the older
// and the extended layout, to pin down details such as ordinals, creation data and a wrong item
// count.
struct Control {
    int id;
    const char* class_name;
    const char* text;
    int x, y, cx, cy;
    DWORD style;
};

// The name serves both as the resource name to look up and as the suffix of the test's name, so it
// must be unique and fit for an identifier.
struct DialogCase {
    const char* name;
    const char* title;
    int cx, cy;
    DWORD style;
    std::vector<Control> controls;
};

constexpr DWORD kDialogStyle = 0x90C008C4;  // popup, visible, caption, modal frame, 3D look, centred, font
// Child, visible and tab stop in the high word, centred text in the low one; the button type bits
// are zero, which is a push button.
constexpr DWORD kPushButton = 0x50010300;

// Controls are matched by position, not by id, so the rows must stand in the template's order,
// which is also the tab order. An id of -1 occurs twice in some dialogs and could not serve as a
// key.
const DialogCase kDialogs[] = {
    {"IDD_AGREEMENT", "Quenvale - Agreement", 240, 217, kDialogStyle | 0x10 /* DS_NOFAILCREATE */,
     {
         {1, "BUTTON", "I Agree", 60, 196, 50, 14, kPushButton},
         {2, "BUTTON", "Cancel", 128, 196, 50, 14, kPushButton},
         {199, "EDIT", "", 8, 16, 220, 164, 0x50A10844},
         {-1, "STATIC", "To continue with installation you must accept this agreement.", 20, 4, 196, 9, 0x50000000},
     }},
    {"IDD_DIR", "Quenvale - Setup directory", 350, 188, kDialogStyle,
     {
         {1, "BUTTON", "Next", 184, 164, 60, 14, kPushButton},
         {207, "EDIT", "", 164, 14, 176, 14, 0x50810080},
         {213, "COMBOBOX", "", 164, 40, 176, 40, 0x50010002},
         {-1, "STATIC", "Install in path:", 164, 30, 45, 8, 0x50000000},
         {2, "BUTTON", "Cancel", 260, 164, 60, 14, kPushButton},
         {205, "STATIC", "", 4, 4, 152, 176, 0x50001012},
         {209, "SysListView32", "", 164, 52, 176, 88, 0x50800007},
         {208, "EDIT", "", 164, 140, 176, 15, 0x50810880},
         {-1, "STATIC", "Install in directory:", 164, 4, 56, 9, 0x50000000},
     }},
    {"IDD_COPY", "Quenvale - Decompressing status", 218, 58, kDialogStyle,
     {
         {2, "BUTTON", "Cancel", 81, 40, 50, 14, kPushButton},
         {214, "STATIC", "", 4, 20, 208, 12, 0x50001004},
     }},
    {"IDD_SHORTCUT", "Quenvale - Start menu - shortcuts", 350, 192, kDialogStyle,
     {
         {1, "BUTTON", "Finish", 188, 172, 58, 14, kPushButton},
         {211, "EDIT", "", 168, 32, 172, 15, 0x50810880},
         {-1, "STATIC", "Create a shortcuts on the Start menu.", 168, 20, 120, 8, 0x50000000},
         {2, "BUTTON", "Cancel", 260, 172, 60, 14, kPushButton},
         {204, "STATIC", "", 4, 4, 152, 176, 0x50001012},
         {212, "SysListView32", "", 168, 48, 172, 116, 0x50800007},
         {101, "BUTTON", "Open .Gif and .Bmp extensions with Quenvale", 168, 5, 164, 9, 0x50010003},
         {-1, "STATIC", "Frame2", 164, 16, 180, 1, 0x50000012},
     }},
};

class SetupDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(SetupDialog, HeaderIsAsDesigned) {
    const DialogCase& expected = GetParam();
    auto dialog = w32::res::parse_dialog(resource_data(RT_DIALOG, expected.name));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style, expected.style);
    EXPECT_EQ(dialog->ex_style, DWORD{WS_EX_DLGMODALFRAME});
    EXPECT_EQ(dialog->x, 0);
    EXPECT_EQ(dialog->y, 0);
    EXPECT_EQ(dialog->cx, expected.cx);
    EXPECT_EQ(dialog->cy, expected.cy);
    EXPECT_EQ(dialog->title, expected.title);
    EXPECT_EQ(dialog->menu, "");
    EXPECT_EQ(dialog->class_name, "");
    EXPECT_TRUE(dialog->has_font);
    EXPECT_EQ(dialog->point_size, 8);
    EXPECT_EQ(dialog->face, "MS Sans Serif");
    EXPECT_FALSE(dialog->italic);
    // The whole style was compared above, but against kDialogStyle; this line still fails if that
    // constant and the template both gain the bit.
    EXPECT_EQ(dialog->style & WS_SYSMENU, 0u) << "no close box";
}

TEST_P(SetupDialog, ControlsAreAsDesignedInTabOrder) {
    const DialogCase& expected = GetParam();
    auto dialog = w32::res::parse_dialog(resource_data(RT_DIALOG, expected.name));
    ASSERT_TRUE(dialog);
    // Fatal on a mismatch, because the loop indexes the parsed items by the length of the expected
    // list.
    ASSERT_EQ(dialog->items.size(), expected.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const Control& want = expected.controls[i];
        const w32::res::DialogItem& item = dialog->items[i];
        // The position is in the trace because the id alone can be ambiguous: in IDD_DIR both
        // control 4 and control 9 have id -1.
        SCOPED_TRACE(testing::Message() << expected.name << " control " << i + 1 << " (id " << want.id << ")");
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.class_name, want.class_name);
        EXPECT_EQ(item.text, want.text);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.style, want.style) << std::hex << item.style;
        EXPECT_EQ(item.ex_style, 0u);
        EXPECT_TRUE(item.creation_data.empty());
    }
}

// A template cut anywhere is refused, never read past.
TEST_P(SetupDialog, EveryCutTemplateIsRefused) {
    std::span<const uint8_t> data = resource_data(RT_DIALOG, GetParam().name);
    // The uncut template must parse first, or the refusals below would prove nothing.
    ASSERT_TRUE(w32::res::parse_dialog(data));
    for (size_t length = 0; length < data.size(); ++length) {
        // A copy of exactly this length makes the buffer itself end at the cut, whereas a subspan
        // would still have the rest of the template behind it.
        std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(w32::res::parse_dialog(cut)) << "cut at " << length << " of " << data.size();
    }
}

INSTANTIATE_TEST_SUITE_P(SetupRc, SetupDialog, testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogLookup, NamesAreFoundWithoutRegardToCaseButNotAsNumbers) {
    auto upper = w32::res::find(restest::program_instance(), RT_DIALOG, "IDD_COPY");
    auto lower = w32::res::find(restest::program_instance(), RT_DIALOG, "idd_Copy");
    ASSERT_TRUE(upper && lower);
    // Equal pointers show that both spellings reach the same entry, not merely equal bytes.
    EXPECT_EQ(upper->data(), lower->data());
    // A dialog stored under a string has no ordinal, so asking for number 1 finds nothing. The
    // next two lines show that a name must match to its end and that the type counts too.
    EXPECT_FALSE(w32::res::find(restest::program_instance(), RT_DIALOG, MAKEINTRESOURCEA(1)));
    EXPECT_FALSE(w32::res::find(restest::program_instance(), RT_DIALOG, "IDD_COPYX"));
    EXPECT_FALSE(w32::res::find(restest::program_instance(), RT_MENU, "IDD_COPY"));
}

// DLGTEMPLATE, the older form: item ids are WORDs and the creation-data size counts itself.
TEST(PlainDialogTemplate, PredefinedClassAtomsOrdinalTextsAndCreationData) {
    Writer t;
    // After the two style words come the item count, x, y, cx and cy: seven items, at (1, 2), 100
    // by 50. DS_SETFONT is what makes a point size and a face name follow the title.
    t.u32(WS_POPUP | DS_SETFONT).u32(WS_EX_DLGMODALFRAME).u16(7).u16(1).u16(2).u16(100).u16(50);
    t.u16(0).u16(0).utf16z(u"Plain").u16(9).utf16z(u"Tahoma");  // no menu, no class
    const char* const kClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    // The atoms run in the same order as kClasses, so item i has class atom 0x80 + i; the id is
    // given the same value.
    for (uint16_t atom = 0x80; atom <= 0x85; ++atom) {
        // Items start on a four-byte boundary, and the strings before them can end off it, hence
        // the alignment before each one.
        t.align4().u32(WS_CHILD | atom).u32(0).u16(atom).u16(2).u16(3).u16(4).u16(atom);
        t.name(atom).utf16z(u"caf\u00e9 \u4e2d").u16(0);
    }
    t.align4().u32(WS_CHILD).u32(0).u16(1).u16(1).u16(1).u16(1).u16(0xFFFF);
    // The size of 4 includes its own two bytes, which leaves the two data bytes AB and CD. The
    // text is an ordinal, which the parser reports as "#300".
    t.utf16z(u"Custom").name(uint16_t{300}).u16(4).u8(0xAB).u8(0xCD);

    auto dialog = w32::res::parse_dialog(t.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Plain");
    EXPECT_EQ(dialog->face, "Tahoma");
    EXPECT_EQ(dialog->point_size, 9);
    EXPECT_EQ(dialog->cx, 100);
    ASSERT_EQ(dialog->items.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog->items[static_cast<size_t>(i)].class_name, kClasses[i]);
        EXPECT_EQ(dialog->items[static_cast<size_t>(i)].text, "caf\xE9 ?") << "Windows-1252, '?' for the rest";
        EXPECT_EQ(dialog->items[static_cast<size_t>(i)].id, 0x80 + i);
    }
    const w32::res::DialogItem& custom = dialog->items[6];
    EXPECT_EQ(custom.class_name, "Custom");
    EXPECT_EQ(custom.text, "#300");
    // A 16-bit id is widened without its sign, so 0xFFFF stays 65535 here, while the 32-bit id in
    // the extended form below reads as -1.
    EXPECT_EQ(custom.id, 0xFFFF);
    EXPECT_EQ(custom.creation_data, (std::vector<uint8_t>{0xAB, 0xCD}));
}

TEST(ExtendedDialogTemplate, OrdinalMenuAndClassSignedIdsAndCreationData) {
    Writer t;
    // Version 1 and the 0xFFFF signature mark the extended layout. The x of 0xFFF6 is a signed
    // word, 65526 - 65536 = -10.
    t.u16(1).u16(0xFFFF).u32(0).u32(0).u32(WS_POPUP).u16(1).u16(0xFFF6).u16(5).u16(10).u16(20);
    // Menu and class are ordinals; 0x8002 is 32770, hence "#32770". Without DS_SETFONT in the
    // style no font fields follow the empty title.
    t.name(uint16_t{77}).name(uint16_t{0x8002}).utf16z(u"");
    // Here the extended style comes before the style, the reverse of the older form, and the id
    // takes four bytes.
    t.align4().u32(0).u32(WS_EX_CLIENTEDGE).u32(WS_CHILD).u16(1).u16(2).u16(3).u16(4).u32(0xFFFFFFFF);
    // In this layout the creation-data size leaves itself out: 3 means three bytes follow.
    t.name(uint16_t{0x0082}).name(uint16_t{200}).u16(3).u8(1).u8(2).u8(3);

    auto dialog = w32::res::parse_dialog(t.data());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->has_font);
    EXPECT_EQ(dialog->x, -10);
    EXPECT_EQ(dialog->menu, "#77");
    EXPECT_EQ(dialog->class_name, "#32770");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].id, -1);
    EXPECT_EQ(dialog->items[0].ex_style, DWORD{WS_EX_CLIENTEDGE});
    EXPECT_EQ(dialog->items[0].class_name, "STATIC");
    EXPECT_EQ(dialog->items[0].text, "#200");
    EXPECT_EQ(dialog->items[0].creation_data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ExtendedDialogTemplate, MoreItemsAnnouncedThanPresentIsRefused) {
    Writer t;
    // The header promises two items, but the data ends after one complete item, so the parser must
    // refuse the template instead of returning the item it has.
    t.u16(1).u16(0xFFFF).u32(0).u32(0).u32(WS_POPUP).u16(2).u16(0).u16(0).u16(10).u16(10);
    t.u16(0).u16(0).utf16z(u"x");
    t.align4().u32(0).u32(0).u32(WS_CHILD).u16(1).u16(2).u16(3).u16(4).u32(5);
    t.name(uint16_t{0x0080}).utf16z(u"only one").u16(0);
    EXPECT_FALSE(w32::res::parse_dialog(t.data()));
}

}  // namespace
