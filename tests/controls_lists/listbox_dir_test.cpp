// A list box as a folder browser: LB_DIR over real files in the prefix, DlgDirListA changing
// the current directory and showing it, DlgDirSelectExA handing back the chosen name; and a
// combo box doing the same with CB_DIR, DlgDirListComboBoxA and DlgDirSelectComboBoxExA.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "lists_program.h"

using namespace lists_test;

namespace {

using Names = std::vector<std::string>;

class ListBoxDirectoryTest : public ::testing::Test {
protected:
    // C:\SETUP holds readme.txt, notes.doc, a read-only ro.txt, a hidden .hidden and the folder
    // Docs with guide.txt.
    void SetUp() override {
        Layout layout;
        layout.list_box_style = LBS_NOTIFY | WS_VSCROLL;
        layout.combo_style = CBS_DROPDOWNLIST;
        layout.path_label = true;
        start(harness, layout);
        list = program().list_box;
        combo = program().combo;
        std::filesystem::path setup = harness.drive_c() + "/SETUP";
        for (const char* name : {"readme.txt", "notes.doc", "ro.txt", ".hidden", "Docs/guide.txt"}) {
            std::filesystem::create_directories((setup / name).parent_path());
            std::ofstream(setup / name) << "x";
        }
        ::chmod((setup / "ro.txt").c_str(), 0444);
    }
    // The list's items in a fixed order: the host lists a folder in an order of its own.
    Names items() const { return sorted_items(list, LB_GETCOUNT, LB_GETTEXT); }
    Names combo_items() const { return sorted_items(combo, CB_GETCOUNT, CB_GETLBTEXT); }
    static Names sorted_items(HWND window, UINT get_count, UINT get_text) {
        Names out;
        for (int i = 0; i < SendMessageA(window, get_count, 0, 0); ++i) {
            char text[MAX_PATH] = {};
            SendMessageA(window, get_text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string current_directory() const {
        char path[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof path, path);
        return path;
    }

    w32::testing::Harness harness;
    HWND list = nullptr;
    HWND combo = nullptr;
};

struct ListingCase {
    const char* name;
    UINT file_types;
    const char* path_spec;
    Names listed;  // sorted
};

class ListBoxListingTest : public ListBoxDirectoryTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListBoxListingTest, TheFileTypesChooseTheEntries) {
    const ListingCase& c = GetParam();
    LRESULT last = SendMessageA(list, LB_DIR, c.file_types, reinterpret_cast<LPARAM>(c.path_spec));
    EXPECT_EQ(items(), c.listed);
    EXPECT_EQ(last, c.listed.empty() ? LB_ERR : static_cast<LRESULT>(c.listed.size()) - 1)
        << "the index of the last name added";
}

INSTANTIATE_TEST_SUITE_P(
    Listings, ListBoxListingTest,
    ::testing::Values(
        ListingCase{"plain_files", DDL_READWRITE, "*.*", {"notes.doc", "readme.txt", "ro.txt"}},
        ListingCase{"hidden_files_when_asked", DDL_HIDDEN, "*.*", {".hidden", "notes.doc", "readme.txt", "ro.txt"}},
        ListingCase{"a_pattern", DDL_READWRITE, "*.txt", {"readme.txt", "ro.txt"}},
        ListingCase{"folders_in_brackets", DDL_DIRECTORY, "*.*", {"[..]", "[Docs]", "notes.doc", "readme.txt", "ro.txt"}},
        ListingCase{"only_folders", DDL_DIRECTORY | DDL_EXCLUSIVE, "*.*", {"[..]", "[Docs]"}},
        ListingCase{"only_read_only_files", DDL_READONLY | DDL_EXCLUSIVE, "*.*", {"ro.txt"}},
        ListingCase{"drives_alone", DDL_DRIVES, "*.*", {"[-c-]", "[-z-]"}},
        ListingCase{"folders_and_drives", DDL_DRIVES | DDL_DIRECTORY, "*.*", {"[-c-]", "[-z-]", "[..]", "[Docs]"}},
        ListingCase{"another_folder", DDL_DIRECTORY, "Docs\\*.*", {"[..]", "guide.txt"}},
        ListingCase{"a_drive_root_has_no_parent", DDL_DIRECTORY | DDL_EXCLUSIVE, "C:\\*.*",
                    {"[Program Files]", "[SETUP]", "[WINDOWS]"}},
        ListingCase{"nothing_matches", DDL_READWRITE, "*.none", {}},
        ListingCase{"a_missing_folder", DDL_DIRECTORY, "Missing\\*.*", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxDirectoryTest, DlgDirListGoesIntoTheFolderAndShowsIt) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    char path_spec[MAX_PATH] = "Docs\\*.txt";
    EXPECT_TRUE(DlgDirListA(program().main, path_spec, kListBoxId, kPathId, DDL_DIRECTORY));
    EXPECT_EQ(current_directory(), "C:\\SETUP\\Docs");
    EXPECT_EQ(harness.text(program().path_label), "C:\\SETUP\\Docs");
    EXPECT_EQ(items(), (Names{"guide.txt"})) << "the old items are gone";
    EXPECT_STREQ(path_spec, "*.txt") << "the caller keeps the pattern without its folder";
}

TEST_F(ListBoxDirectoryTest, AComboBoxListsAFolderAsTheListBoxDoes) {
    EXPECT_EQ(SendMessageA(combo, CB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*")), 1);
    EXPECT_EQ(combo_items(), (Names{"[..]", "[Docs]"}));
    EXPECT_EQ(SendMessageA(combo, CB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("*.none")), CB_ERR);
    char path_spec[MAX_PATH] = "Docs\\*.txt";
    EXPECT_TRUE(DlgDirListComboBoxA(program().main, path_spec, kComboId, kPathId, DDL_DIRECTORY));
    EXPECT_EQ(current_directory(), "C:\\SETUP\\Docs");
    EXPECT_EQ(harness.text(program().path_label), "C:\\SETUP\\Docs");
    EXPECT_EQ(combo_items(), (Names{"guide.txt"})) << "the old items are gone";
    EXPECT_STREQ(path_spec, "*.txt");
    char missing[MAX_PATH] = "Missing\\*.*";
    EXPECT_FALSE(DlgDirListComboBoxA(program().main, missing, kComboId, kPathId, DDL_DIRECTORY));
    EXPECT_EQ(current_directory(), "C:\\SETUP\\Docs") << "a missing folder changes nothing";
    EXPECT_EQ(combo_items(), (Names{"guide.txt"}));
}

struct SpecCase {
    const char* name;
    const char* path_spec;
    const char* directory;  // the current directory after
    const char* left;       // what the caller's string holds after: never more than it held
};

class DlgDirListSpecTest : public ListBoxDirectoryTest, public ::testing::WithParamInterface<SpecCase> {};

TEST_P(DlgDirListSpecTest, AFolderWithoutPatternListsEverything) {
    const SpecCase& c = GetParam();
    char path_spec[MAX_PATH] = {};
    lstrcpynA(path_spec, c.path_spec, sizeof path_spec);
    EXPECT_TRUE(DlgDirListA(program().main, path_spec, kListBoxId, kPathId, DDL_DIRECTORY | DDL_EXCLUSIVE));
    EXPECT_EQ(current_directory(), c.directory);
    EXPECT_STREQ(path_spec, c.left);
}

INSTANTIATE_TEST_SUITE_P(Specs, DlgDirListSpecTest,
                         ::testing::Values(SpecCase{"a_folder", "Docs", "C:\\SETUP\\Docs", "*.*"},
                                           SpecCase{"the_parent_leaves_no_room", "..", "C:\\", ".."},
                                           SpecCase{"a_full_path", "C:\\WINDOWS\\", "C:\\WINDOWS", "*.*"},
                                           SpecCase{"only_a_pattern", "*.doc", "C:\\SETUP", "*.doc"},
                                           SpecCase{"an_empty_string_has_no_room", "", "C:\\SETUP", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxDirectoryTest, DlgDirListRefusesAMissingFolderAndChangesNothing) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    char path_spec[MAX_PATH] = "Missing\\*.*";
    EXPECT_FALSE(DlgDirListA(program().main, path_spec, kListBoxId, kPathId, DDL_DIRECTORY));
    EXPECT_EQ(current_directory(), "C:\\SETUP");
    EXPECT_EQ(items(), (Names{"old"}));
    EXPECT_STREQ(path_spec, "Missing\\*.*");
}

struct SelectCase {
    const char* name;
    const char* item;  // the item selected; null: none
    int room;
    const char* given;
    BOOL folder;
};

// Each case in a list box and in a combo box (true).
class DlgDirSelectTest : public ListBoxDirectoryTest,
                         public ::testing::WithParamInterface<std::tuple<SelectCase, bool>> {};

TEST_P(DlgDirSelectTest, TheSelectionComesBackReadyForAPath) {
    const auto& [c, in_combo] = GetParam();
    char path_spec[MAX_PATH] = "*.*";
    HWND target = in_combo ? combo : list;
    if (in_combo) {
        ASSERT_TRUE(DlgDirListComboBoxA(program().main, path_spec, kComboId, 0, DDL_DIRECTORY));
        SendMessageA(combo, CB_DIR, DDL_DRIVES, reinterpret_cast<LPARAM>("*.*"));
    } else {
        ASSERT_TRUE(DlgDirListA(program().main, path_spec, kListBoxId, 0, DDL_DIRECTORY));
        SendMessageA(list, LB_DIR, DDL_DRIVES, reinterpret_cast<LPARAM>("*.*"));
    }
    if (c.item) {
        UINT find = in_combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
        UINT set = in_combo ? CB_SETCURSEL : LB_SETCURSEL;
        SendMessageA(target, set, SendMessageA(target, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c.item)), 0);
    }
    char out[MAX_PATH];
    lstrcpyA(out, "untouched");
    BOOL folder = in_combo ? DlgDirSelectComboBoxExA(program().main, out, c.room, kComboId)
                           : DlgDirSelectExA(program().main, out, c.room, kListBoxId);
    EXPECT_EQ(folder, c.folder);
    EXPECT_STREQ(out, c.given);
}

INSTANTIATE_TEST_SUITE_P(Selections, DlgDirSelectTest,
                         ::testing::Combine(::testing::Values(SelectCase{"a_folder", "[Docs]", MAX_PATH, "Docs\\", TRUE},
                                           SelectCase{"the_parent", "[..]", MAX_PATH, "..\\", TRUE},
                                           SelectCase{"a_drive", "[-c-]", MAX_PATH, "c:", TRUE},
                                           SelectCase{"a_file", "readme.txt", MAX_PATH, "readme.txt", FALSE},
                                           SelectCase{"no_selection", nullptr, MAX_PATH, "untouched", FALSE},
                                           SelectCase{"a_small_buffer", "[Docs]", 4, "Doc", TRUE}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_combo" : "_list");
                         });

}  // namespace
