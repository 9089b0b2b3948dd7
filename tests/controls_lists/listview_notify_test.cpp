// What the list view asks and tells its parent: the states in LVN_ITEMCHANGED, the texts and
// images it leaves to the parent (LVN_GETDISPINFO), custom drawing (NM_CUSTOMDRAW), and label
// editing; and sorting and finding items.
#include <gtest/gtest.h>

#include <cstring>

#include "listview_fixture.h"

using namespace lists_test;

namespace {

class ListViewNotifyTest : public ListViewTest {
protected:
    int insert_callback(int at, LPARAM param, int image = 0) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = at;
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.iImage = image;
        item.lParam = param;
        int index = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        harness.run_until_idle();
        return index;
    }
    std::vector<std::string> log;
};

struct ChangedStateCase {
    const char* name;
    UINT mask;        // what LVM_SETITEM changes of item 0
    UINT state;       // with LVIF_STATE: the new state (LVIS_SELECTED)
    UINT old_state, new_state;  // what LVN_ITEMCHANGING and LVN_ITEMCHANGED report
};

class ChangedStateTest : public ListViewNotifyTest, public ::testing::WithParamInterface<ChangedStateCase> {};

TEST_P(ChangedStateTest, TheStatesAreReportedOnlyWhenTheStateChanges) {
    start_with();
    insert(0, "a");
    std::vector<std::pair<UINT, UINT>> states;
    program().on_notify = [&](const NMHDR& h) {
        const auto& nm = reinterpret_cast<const NMLISTVIEW&>(h);
        if (h.code == LVN_ITEMCHANGING || h.code == LVN_ITEMCHANGED) states.emplace_back(nm.uOldState, nm.uNewState);
    };
    LVITEMA item{};
    item.mask = GetParam().mask;
    item.lParam = 77;
    item.pszText = const_cast<LPSTR>("b");
    item.state = GetParam().state;
    item.stateMask = LVIS_SELECTED;
    ASSERT_TRUE(SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    auto expected = std::pair{GetParam().old_state, GetParam().new_state};
    EXPECT_EQ(states, (std::vector<std::pair<UINT, UINT>>{expected, expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedStateTest,
    ::testing::Values(ChangedStateCase{"param_only", LVIF_PARAM, 0, 0, 0}, ChangedStateCase{"text_only", LVIF_TEXT, 0, 0, 0},
                      ChangedStateCase{"state", LVIF_STATE, LVIS_SELECTED, 0, LVIS_SELECTED},
                      ChangedStateCase{"param_and_state", LVIF_PARAM | LVIF_STATE, LVIS_SELECTED, 0, LVIS_SELECTED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewNotifyTest, TheParentGivesTheTextsAndImagesItKeptForItself) {
    start_with(LVS_REPORT | WS_BORDER);
    attach_folder_icons();
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    insert_callback(0, 10, I_IMAGECALLBACK);
    LVITEMA cell{};
    cell.iSubItem = 1;
    cell.pszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&cell));
    std::vector<std::string> asked;
    static char own_text[] = "kept by the parent";
    program().on_notify = [&](const NMHDR& h) {
        if (h.code != LVN_GETDISPINFOA) return;
        auto& di = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(h));
        asked.push_back(std::to_string(di.item.iItem) + "," + std::to_string(di.item.iSubItem) + ((di.item.mask & LVIF_TEXT) ? " text" : "") +
                        ((di.item.mask & LVIF_IMAGE) ? " image" : "") + " param " + std::to_string(di.item.lParam));
        if (di.item.mask & LVIF_IMAGE) di.item.iImage = 2;
        if ((di.item.mask & LVIF_TEXT) && di.item.iSubItem == 0) lstrcpynA(di.item.pszText, "Given", di.item.cchTextMax);
        if ((di.item.mask & LVIF_TEXT) && di.item.iSubItem == 1) di.item.pszText = own_text;
    };
    char buffer[64] = {};
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, "Given");
    EXPECT_EQ(item.iImage, 2);
    item.iSubItem = 1;
    SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(buffer, "kept by the parent") << "the parent may point at a text of its own";
    EXPECT_EQ(asked, (std::vector<std::string>{"0,0 text param 10", "0,0 image param 10", "0,1 text param 10"}));

    asked.clear();
    InvalidateRect(list, nullptr, TRUE);
    harness.run_until_idle();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "0,0 text param 10"), asked.end()) << "painting asks for the label";
    EXPECT_NE(std::find(asked.begin(), asked.end(), "0,0 image param 10"), asked.end()) << "and for the image";
    EXPECT_NE(std::find(asked.begin(), asked.end(), "0,1 text param 10"), asked.end()) << "and for the subitem";
}

struct CustomDrawCase {
    const char* name;
    LRESULT prepaint_answer;
    LRESULT item_answer;
    std::vector<std::string> stages;
};

class CustomDrawTest : public ListViewNotifyTest, public ::testing::WithParamInterface<CustomDrawCase> {};

std::string stage_name(const NMCUSTOMDRAW& cd) {
    switch (cd.dwDrawStage) {
    case CDDS_PREPAINT: return "prepaint";
    case CDDS_POSTPAINT: return "postpaint";
    case CDDS_ITEMPREPAINT: return "item " + std::to_string(cd.dwItemSpec);
    case CDDS_ITEMPOSTPAINT: return "item after " + std::to_string(cd.dwItemSpec);
    default: return "stage " + std::to_string(cd.dwDrawStage);
    }
}

TEST_P(CustomDrawTest, TheParentHearsOfTheStagesItAskedFor) {
    start_with();
    fill(2);
    std::vector<std::string> stages;
    program().answer_notify = [&](const NMHDR& h) -> LRESULT {
        if (h.code != NM_CUSTOMDRAW) return 0;
        const auto& cd = reinterpret_cast<const NMCUSTOMDRAW&>(h);
        stages.push_back(stage_name(cd));
        return cd.dwDrawStage == CDDS_PREPAINT ? GetParam().prepaint_answer : cd.dwDrawStage == CDDS_ITEMPREPAINT ? GetParam().item_answer : 0;
    };
    InvalidateRect(list, nullptr, TRUE);
    harness.run_until_idle();
    EXPECT_EQ(stages, GetParam().stages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomDrawTest,
    ::testing::Values(CustomDrawCase{"default", CDRF_DODEFAULT, 0, {"prepaint"}},
                      CustomDrawCase{"items", CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, {"prepaint", "item 0", "item 1"}},
                      CustomDrawCase{"items_and_after",
                                     CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
                                     CDRF_NOTIFYPOSTPAINT,
                                     {"prepaint", "item 0", "item after 0", "item 1", "item after 1", "postpaint"}},
                      CustomDrawCase{"skip_all", CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW, 0, {"prepaint"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewNotifyTest, TheParentsColoursAndSkippingShowOnTheScreen) {
    start_with();
    insert(0, "WWWWWW");
    insert(1, "WWWWWW");
    program().answer_notify = [&](const NMHDR& h) -> LRESULT {
        if (h.code != NM_CUSTOMDRAW) return 0;
        auto& cd = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(h));
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd.nmcd.dwItemSpec == 1) return CDRF_SKIPDEFAULT;
        cd.clrText = RGB(255, 0, 0);
        return CDRF_DODEFAULT;
    };
    InvalidateRect(list, nullptr, TRUE);
    harness.run_until_idle();
    auto count_in = [&](int index, uint32_t colour) {
        RECT r = rect_of(index, LVIR_LABEL);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                POINT p{x, y};
                ClientToScreen(list, &p);
                if (harness.pixel(p.x, p.y) == colour) ++n;
            }
        return n;
    };
    EXPECT_GT(count_in(0, 0xFF0000), 10) << "item 0's text is red";
    EXPECT_EQ(count_in(1, 0xFF0000), 0);
    EXPECT_EQ(count_in(1, screen_colour(COLOR_WINDOWTEXT)), 0) << "item 1 was left to the parent, who drew nothing";
}

int CALLBACK by_param_descending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }

TEST_F(ListViewNotifyTest, SortingOrdersByTheProgramsComparisonAndTheFocusFollows) {
    start_with();
    for (int i = 0; i < 4; ++i) insert(i, "Item " + std::to_string(i));  // lParam is i << 16
    select(1);
    EXPECT_TRUE(SendMessageA(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(by_param_descending)));
    EXPECT_EQ(text_of(0) + "," + text_of(1) + "," + text_of(2) + "," + text_of(3), "Item 3,Item 2,Item 1,Item 0");
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(focused_item(), 2);
    EXPECT_FALSE(SendMessageA(list, LVM_SORTITEMS, 1, 0)) << "no comparison";
}

struct FindCase {
    const char* name;
    UINT flags;
    const char* text;
    LPARAM param;
    int start;
    int found;
};

class FindTest : public ListViewNotifyTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsTheFirstMatchAfterTheStart) {
    start_with();
    for (const char* t : {"Windows", "Data", "DATA", "Database", "Games"}) insert(100, t);
    LVFINDINFOA find{};
    find.flags = GetParam().flags;
    find.psz = GetParam().text;
    find.lParam = GetParam().param;
    EXPECT_EQ(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(GetParam().start), reinterpret_cast<LPARAM>(&find)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindTest,
                         ::testing::Values(FindCase{"exact", LVFI_STRING, "data", 0, -1, 1}, FindCase{"after_start", LVFI_STRING, "data", 0, 1, 2},
                                           FindCase{"not_after_last", LVFI_STRING, "data", 0, 2, -1},
                                           FindCase{"wrapping", LVFI_STRING | LVFI_WRAP, "data", 0, 2, 1},
                                           FindCase{"partial", LVFI_PARTIAL | LVFI_STRING, "datab", 0, -1, 3},
                                           FindCase{"partial_first", LVFI_PARTIAL | LVFI_STRING, "DA", 0, 1, 2},
                                           FindCase{"no_match", LVFI_STRING, "Dat", 0, -1, -1},
                                           FindCase{"param", LVFI_PARAM, nullptr, 100 << 16, 1, 2},
                                           FindCase{"param_missing", LVFI_PARAM, nullptr, 9, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Label editing --------------------------------------------------------------------------------

struct LabelEditCase {
    const char* name;
    BOOL refuse_begin;   // the parent's answer to LVN_BEGINLABELEDIT
    const char* typed;   // typed into the edit control
    UINT ending_key;     // VK_RETURN, VK_ESCAPE, or 0: the focus goes elsewhere
    BOOL accept;         // the parent's answer to LVN_ENDLABELEDIT
    const char* told;    // the text LVN_ENDLABELEDIT gives; "(null)" for none
    const char* result;  // the item's text afterwards
};

class LabelEditTest : public ListViewNotifyTest, public ::testing::WithParamInterface<LabelEditCase> {};

TEST_P(LabelEditTest, TheParentDecidesWhetherTheItemTakesTheText) {
    start_with(kProgramStyle | LVS_EDITLABELS);
    fill(3);
    harness.click(list);
    std::vector<std::string> events;
    program().answer_notify = [&](const NMHDR& h) -> LRESULT {
        const auto& di = reinterpret_cast<const NMLVDISPINFOA&>(h);
        if (h.code == LVN_BEGINLABELEDITA) {
            events.push_back(std::string("begin ") + std::to_string(di.item.iItem) + " " + di.item.pszText);
            return GetParam().refuse_begin;
        }
        if (h.code == LVN_ENDLABELEDITA) {
            events.push_back(std::string("end ") + std::to_string(di.item.iItem) + " " + (di.item.pszText ? di.item.pszText : "(null)"));
            return GetParam().accept;
        }
        return 0;
    };
    auto edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 1, 0));
    harness.run_until_idle();
    if (GetParam().refuse_begin) {
        EXPECT_EQ(edit, nullptr);
        EXPECT_EQ(events, (std::vector<std::string>{"begin 1 Folder 1"}));
        EXPECT_EQ(harness.focus(), list);
        return;
    }
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0)), edit);
    EXPECT_EQ(harness.focus(), edit);
    EXPECT_EQ(harness.text(edit), "Folder 1");
    harness.type(GetParam().typed);  // the whole text was selected, so typing replaces it
    if (GetParam().ending_key)
        harness.press(GetParam().ending_key);
    else
        harness.click(program().other);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 1 Folder 1", std::string("end 1 ") + GetParam().told}));
    EXPECT_FALSE(IsWindow(edit)) << "the edit control goes";
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(text_of(1), GetParam().result);
    if (GetParam().ending_key) {
        EXPECT_EQ(harness.focus(), list) << "the keyboard goes back to the list";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelEditTest,
                         ::testing::Values(LabelEditCase{"accepted", FALSE, "Renamed", VK_RETURN, TRUE, "Renamed", "Renamed"},
                                           LabelEditCase{"rejected", FALSE, "Renamed", VK_RETURN, FALSE, "Renamed", "Folder 1"},
                                           LabelEditCase{"escaped", FALSE, "Renamed", VK_ESCAPE, TRUE, "(null)", "Folder 1"},
                                           LabelEditCase{"focus_lost", FALSE, "Moved", 0, TRUE, "Moved", "Moved"},
                                           LabelEditCase{"refused", TRUE, "", 0, FALSE, "", "Folder 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewNotifyTest, ASecondClickOnTheSelectedLabelEditsItOnceNoDoubleClickCame) {
    start_with(kProgramStyle | LVS_EDITLABELS);
    fill(3);
    click_item(2);
    harness.advance(GetDoubleClickTime() + 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0) << "the first click only selects";
    click_item(2);
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0) << "a double click may still come";
    harness.advance(GetDoubleClickTime() + 1);
    auto edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(harness.text(edit), "Folder 2");
    harness.press(VK_ESCAPE);
    harness.advance(GetDoubleClickTime() + 1);
    RECT label = rect_of(2, LVIR_LABEL);
    harness.double_click_client(list, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    harness.advance(GetDoubleClickTime() + 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0) << "a double click edits nothing";
}

}  // namespace
