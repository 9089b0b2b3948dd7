// The report view: columns kept by the list view and shown by its header control, subitems in
// their cells, automatic column widths, and the user's dragging of the header's dividers and
// clicks on its titles, with what the parent hears of them.
#include <gtest/gtest.h>

#include <cstring>

#include "listview_fixture.h"
#include "picture_check.h"

using namespace lists_test;

namespace {

// Exercises a list view in report style together with the header control it owns, by messages and
// by simulated mouse and keyboard input. A test calls start_report first, which creates the list
// and fetches the header's handle, then adds columns and rows, usually with fill_files. Its widths
// of 100, 60 and 80 are the base of the pixel values expected in the tests that use it.
// Notifications are collected as short strings in header_log, which makes their order and the
// widths they carry comparable in one step. Where sizes depend on the font, the tests measure or
// compute them instead of fixing numbers.
constexpr DWORD kReportStyle = LVS_REPORT | LVS_SINGLESEL | WS_BORDER;

class ReportViewTest : public ListViewTest {
protected:
    void start_report(DWORD style = kReportStyle) {
        start_with(style);
        // The handle is fetched once here; before this call header is null, and the header helpers
        // and the notification log depend on it.
        header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    }
    int add_column(int at, const std::string& title, int width, int format = LVCFMT_LEFT) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // The structure wants a writable pointer, but an insert only reads the text. SendMessageA
        // returns after the message is handled, so the string outlives its use.
        column.pszText = const_cast<LPSTR>(title.c_str());
        column.cx = width;
        column.fmt = format;
        int index = static_cast<int>(SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column)));
        harness.run_until_idle();
        return index;
    }
    // The returned pszText normally points into the caller's buffer, so it is good only as long as
    // that buffer, and the next call with the same buffer overwrites the title.
    LVCOLUMNA column(int index, char* text, int size) {
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        c.pszText = text;
        c.cchTextMax = size;
        // Two marks keep the outcomes apart: -1 means the message failed, while -99 would mean it
        // succeeded without filling in the subitem.
        c.iSubItem = -99;
        if (!SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c))) c.iSubItem = -1;
        return c;
    }
    void set_cell(int item, int subitem, const std::string& text) {
        LVITEMA it{};
        it.iSubItem = subitem;
        it.pszText = const_cast<LPSTR>(text.c_str());
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper;
        // the calling test goes on.
        ASSERT_TRUE(SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
    }
    std::string cell_text(int item, int subitem) {
        // Zeroed so that a query that writes nothing reads as an empty string. Text is limited to
        // 63 characters and the terminator.
        char buffer[64] = {};
        LVITEMA it{};
        it.iSubItem = subitem;
        it.pszText = buffer;
        it.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
        return buffer;
    }
    RECT cell_rect(int item, int subitem, int kind = LVIR_BOUNDS) {
        // The rectangle carries the question in: left holds the kind of rectangle and top the
        // subitem. The answer overwrites both.
        RECT r{kind, subitem, 0, 0};
        if (!SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r))) return RECT{-1, -1, -1, -1};
        return r;
    }
    int column_width(int index) { return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0)); }
    // Three columns, four rows of files with their sizes and kinds.
    void fill_files() {
        // Columns come before rows so that each cell has a column to lie in. The widths add up to
        // 240, with edges at 0, 100, 160 and 240.
        add_column(0, "Name", 100);
        add_column(1, "Size", 60, LVCFMT_RIGHT);
        add_column(2, "Type", 80);
        const char* rows[][3] = {{"readme.txt", "1KB", "Text"}, {"setup.exe", "120KB", "Application"},
                                 {"notes.wri", "4KB", "Write Document"}, {"logo.bmp", "15KB", "Bitmap Image"}};
        for (int i = 0; i < 4; ++i) {
            insert(i, rows[i][0]);
            set_cell(i, 1, rows[i][1]);
            set_cell(i, 2, rows[i][2]);
        }
        harness.run_until_idle();
    }
    // Turns a point in the header's client area into screen coordinates, which the harness's
    // mouse_down_at, mouse_move_to and mouse_up_at are given in these tests.
    POINT header_point(int x, int y) {
        POINT p{x, y};
        ClientToScreen(header, &p);
        return p;
    }
    RECT header_item_rect(int index) {
        RECT r{};
        SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // The header's and the list view's notifications from now on, by name.
    std::vector<std::string>& record_header_notifications() {
        header_log.clear();
        program().on_notify = [this](const NMHDR& h) {
            // This view of the data fits only the header's own codes. The reference is made for
            // each notification, but its fields are read only in the HDN_ cases, and the column
            // click casts to its own structure.
            const auto& nm = reinterpret_cast<const NMHEADERA&>(h);
            // Gives a space and the width, such as " 120", or nothing when the notification has no
            // item or its mask lacks the width. Being a lambda, it touches pitem only in the cases
            // that call it.
            auto width = [&] { return nm.pitem && (nm.pitem->mask & HDI_WIDTH) ? " " + std::to_string(nm.pitem->cxy) : ""; };
            // The sender is part of each entry, which distinguishes what the header reports from
            // what the list view reports itself.
            std::string from = h.hwndFrom == header ? "header " : h.hwndFrom == list ? "list " : "other ";
            switch (h.code) {
            case HDN_BEGINTRACKA: header_log.push_back(from + "begintrack " + std::to_string(nm.iItem)); break;
            case HDN_TRACKA: header_log.push_back(from + "track" + width()); break;
            case HDN_ENDTRACKA: header_log.push_back(from + "endtrack" + width()); break;
            case HDN_ITEMCHANGINGA: header_log.push_back(from + "changing" + width()); break;
            case HDN_ITEMCHANGEDA: header_log.push_back(from + "changed" + width()); break;
            case HDN_ITEMCLICKA: header_log.push_back(from + "itemclick " + std::to_string(nm.iItem)); break;
            case HDN_DIVIDERDBLCLICKA: header_log.push_back(from + "dividerdblclick " + std::to_string(nm.iItem)); break;
            case LVN_COLUMNCLICK:
                header_log.push_back(from + "columnclick " + std::to_string(reinterpret_cast<const NMLISTVIEW&>(h).iSubItem));
                break;
            default: break;
            }
        };
        // A reference to the member, so entries added later appear in it and a test can clear it
        // halfway.
        return header_log;
    }

    HWND header = nullptr;
    std::vector<std::string> header_log;
};

TEST_F(ReportViewTest, ColumnsComeBackAsTheyWereSetAndTheHeaderShowsThem) {
    start_report();
    ASSERT_NE(header, nullptr) << "a report view has its header from the start";
    EXPECT_EQ(add_column(0, "Name", 120, LVCFMT_RIGHT), 0);
    // Only one column exists, so index 5 becomes 1. The next insert at 1 pushes this column on to
    // 2.
    EXPECT_EQ(add_column(5, "Size", 60, LVCFMT_RIGHT), 1) << "an index beyond the end appends";
    EXPECT_EQ(add_column(1, "Type", 80, LVCFMT_CENTER), 1);
    EXPECT_EQ(add_column(-1, "bad", 10), -1);
    char text[32];
    struct Expected {
        const char* title;
        int width, format, subitem;
    };
    // Name was inserted right-aligned but comes back left-aligned. Type and Size both carry
    // subitem 1, since each was at index 1 when inserted and the later shift of Size does not
    // renumber it.
    const Expected expected[] = {{"Name", 120, LVCFMT_LEFT, 0}, {"Type", 80, LVCFMT_CENTER, 1}, {"Size", 60, LVCFMT_RIGHT, 1}};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA c = column(i, text, sizeof text);
        EXPECT_STREQ(c.pszText, expected[i].title) << "column " << i;
        EXPECT_EQ(c.cx, expected[i].width) << "column " << i;
        EXPECT_EQ(c.fmt, expected[i].format) << "column " << i << ": the leftmost column is always left-aligned";
        EXPECT_EQ(c.iSubItem, expected[i].subitem) << "column " << i << ": a column shows the subitem of the index it was inserted at";
        char title[32] = {};
        HDITEMA h{};
        h.mask = HDI_TEXT | HDI_WIDTH;
        h.pszText = title;
        h.cchTextMax = sizeof title;
        // The same title and width are read from the header itself, so the list view's record and
        // what the header holds must agree.
        ASSERT_TRUE(SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&h)));
        EXPECT_STREQ(title, expected[i].title);
        EXPECT_EQ(h.cxy, expected[i].width);
    }
    EXPECT_EQ(column(3, text, sizeof text).iSubItem, -1) << "no column 3";
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);

    LVCOLUMNA change{};
    // Without LVCF_FMT in the mask, only the title and width are offered for change.
    change.mask = LVCF_TEXT | LVCF_WIDTH;
    change.pszText = const_cast<LPSTR>("Kind");
    change.cx = 90;
    EXPECT_TRUE(SendMessageA(list, LVM_SETCOLUMNA, 1, reinterpret_cast<LPARAM>(&change)));
    EXPECT_STREQ(column(1, text, sizeof text).pszText, "Kind");
    EXPECT_EQ(column_width(1), 90);
    EXPECT_FALSE(SendMessageA(list, LVM_SETCOLUMNA, 7, reinterpret_cast<LPARAM>(&change)));

    EXPECT_TRUE(SendMessageA(list, LVM_DELETECOLUMN, 1, 0));
    // With Type gone, Size moves from index 2 to 1. Two columns remain, so deleting index 2 must
    // fail.
    EXPECT_STREQ(column(1, text, sizeof text).pszText, "Size");
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_FALSE(SendMessageA(list, LVM_DELETECOLUMN, 2, 0));
}

TEST_F(ReportViewTest, AColumnTitleFitsTheCallersBuffer) {
    start_report();
    add_column(0, "Modified", 100);
    char text[8];
    std::memset(text, '#', sizeof text);
    // The call claims only 4 of the 8 bytes: "Mod" and its terminator fill 0 to 3, and the '#' at
    // 4 must survive.
    LVCOLUMNA c = column(0, text, 4);
    EXPECT_STREQ(c.pszText, "Mod");
    EXPECT_EQ(text[4], '#') << "nothing is written past the buffer";
}

TEST_F(ReportViewTest, SubitemsLieInTheirColumnsUnderTheHeader) {
    start_report();
    fill_files();
    EXPECT_EQ(cell_text(1, 0), "setup.exe");
    EXPECT_EQ(cell_text(1, 1), "120KB");
    EXPECT_EQ(cell_text(2, 2), "Write Document");
    EXPECT_EQ(cell_text(1, 5), "") << "a subitem without text is empty";

    RECT header_rect;
    GetWindowRect(header, &header_rect);
    RECT row0 = cell_rect(0, 0), row1 = cell_rect(1, 0);
    // Rows are measured in the list view's client area, where the header takes the top strip, so
    // the first row's top equals the header's height.
    EXPECT_EQ(row0.top, header_rect.bottom - header_rect.top) << "the first row begins under the header";
    EXPECT_EQ(row1.top, row0.bottom);
    EXPECT_EQ(row0.left, 0);
    EXPECT_EQ(row0.right, 240) << "subitem 0's bounds are the whole row";

    struct Cell {
        int item, subitem, left, right;
    };
    // The edges follow from the column widths: subitem 1 runs from 100 to 160 and subitem 2 from
    // 160 to 240, whichever row is asked.
    for (Cell c : {Cell{0, 1, 100, 160}, Cell{0, 2, 160, 240}, Cell{3, 1, 100, 160}}) {
        RECT r = cell_rect(c.item, c.subitem);
        EXPECT_EQ(r.left, c.left) << c.item << "," << c.subitem;
        EXPECT_EQ(r.right, c.right) << c.item << "," << c.subitem;
        EXPECT_EQ(r.top, cell_rect(c.item, 0).top);
        LVHITTESTINFO hit{};
        // The middle of the cell, x 130 for subitem 1, is clear of the edges shared with its
        // neighbours.
        hit.pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_EQ(SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item);
        EXPECT_EQ(hit.iItem, c.item);
        EXPECT_EQ(hit.iSubItem, c.subitem);
        EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMLABEL));
    }
    EXPECT_EQ(cell_rect(0, 3).left, -1) << "no column 3";
    EXPECT_EQ(cell_rect(4, 1).left, -1) << "no item 4";

    LVHITTESTINFO above{};
    // Two pixels down is still within the header's strip.
    above.pt = POINT{50, 2};
    EXPECT_EQ(SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&above)), -1) << "the header is no row";
    LVHITTESTINFO beyond{};
    // The columns end at 240, so 250 is ten pixels past them, at the height of a real row.
    beyond.pt = POINT{250, (row0.top + row0.bottom) / 2};
    EXPECT_EQ(SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&beyond)), -1) << "right of the last column";
}

TEST_F(ReportViewTest, AClickOnACellOfColumnZeroSelectsItsRowButNotOtherColumns) {
    start_report();
    fill_files();
    RECT name = cell_rect(2, 0, LVIR_LABEL), size = cell_rect(1, 1);
    // Three pixels inside the label's right end, which may lie well beyond the drawn text; the
    // click must still select the row.
    harness.click_client(list, name.right - 3, (name.top + name.bottom) / 2);
    EXPECT_EQ(selected(), 2) << "the label fills column 0";
    // Row 2 is selected by now, so the -1 below shows that this click both fails to select row 1
    // and clears the earlier choice.
    harness.click_client(list, (size.left + size.right) / 2, (size.top + size.bottom) / 2);
    EXPECT_EQ(selected(), -1) << "outside column 0 is beside the item";
}

// Measured as the tests' own oracle: a DC of the list view with the program's font.
int measured(HWND hwnd, HFONT font, const char* text) {
    HDC dc = GetDC(hwnd);
    // The default font of a fresh DC would give other widths. The old font is selected back before
    // the DC is released, so the program's font is not left in use there.
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

// LVSCW_AUTOSIZE looks at the cells alone, while LVSCW_AUTOSIZE_USEHEADER also weighs the title,
// so longest names a cell's text or the title according to the request.
struct AutosizeCase {
    const char* name;
    int column;
    int request;  // LVSCW_AUTOSIZE or LVSCW_AUTOSIZE_USEHEADER
    const char* longest;  // the text that decides the width
    bool fills_the_rest;
};

class ReportAutosizeTest : public ReportViewTest, public ::testing::WithParamInterface<AutosizeCase> {};

TEST_P(ReportAutosizeTest, TheColumnFitsItsWidestText) {
    start_report();
    fill_files();
    // A fourth column is added in each case. Its title is short where the column is to fill the
    // remaining width and long where the title itself must decide.
    add_column(3, GetParam().fills_the_rest ? "Note" : "A very long title for this column", 30);
    set_cell(0, 3, "x");
    // Column 2 shrinks from 80 to 20, so column 3 starts at 180 instead of 240 and has more width
    // left to take.
    if (GetParam().fills_the_rest) SendMessageA(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(20, 0));  // room to the right
    // The LVSCW_ requests are negative numbers carried in the low 16 bits, so -1 travels as 0xFFFF
    // and is read back as signed.
    ASSERT_TRUE(SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(GetParam().column), MAKELPARAM(GetParam().request, 0)));
    harness.run_until_idle();
    int text = measured(list, program().font, GetParam().longest);
    int width = column_width(GetParam().column);
    EXPECT_GE(width, text) << "the text fits";
    // The limit of 40 leaves room for margins and catches a column that is far too wide. It is
    // skipped when the column fills the rest, since the window then sets the width.
    if (!GetParam().fills_the_rest) EXPECT_LE(width, text + 40) << "with margins, not more";
    HDITEMA h{};
    h.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(GetParam().column), reinterpret_cast<LPARAM>(&h));
    EXPECT_EQ(h.cxy, width) << "the header follows";
    if (GetParam().fills_the_rest) {
        RECT c;
        GetClientRect(list, &c);
        EXPECT_EQ(cell_rect(0, GetParam().column).right, c.right) << "the last column takes the rest of the width";
    }
}

// The last two cases send the same request to the same column and differ in the title: "Note"
// leaves space to be filled, while the long title asks for its own width.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportAutosizeTest,
    ::testing::Values(AutosizeCase{"labels", 0, LVSCW_AUTOSIZE, "readme.txt", false},
                      AutosizeCase{"subitems", 2, LVSCW_AUTOSIZE, "Write Document", false},
                      AutosizeCase{"title_wider_than_cells", 1, LVSCW_AUTOSIZE_USEHEADER, "Size", false},
                      AutosizeCase{"cells_wider_than_title", 2, LVSCW_AUTOSIZE_USEHEADER, "Write Document", false},
                      AutosizeCase{"last_column_takes_the_rest", 3, LVSCW_AUTOSIZE_USEHEADER, "Note", true},
                      AutosizeCase{"last_column_wider_than_the_rest", 3, LVSCW_AUTOSIZE_USEHEADER, "A very long title for this column", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportViewTest, DraggingADividerResizesTheColumnAndMovesTheCellsBesideIt) {
    start_report();
    fill_files();
    // Recording begins after the columns are set up, so their creation leaves no entries in the
    // log.
    auto& log = record_header_notifications();
    RECT name = header_item_rect(0);
    // One pixel inside the title's right edge still takes hold of the divider of column 0.
    POINT from = header_point(name.right - 1, (name.top + name.bottom) / 2);
    harness.mouse_down_at(from.x, from.y);
    harness.mouse_move_to(from.x + 20, from.y);
    harness.mouse_move_to(from.x + 40, from.y + 30);  // off the header: the drag goes on
    harness.mouse_up_at(from.x + 40, from.y + 30);
    EXPECT_EQ(column_width(0), 140);
    EXPECT_EQ(cell_rect(0, 1).left, 140) << "the next column moves with the divider";
    // The width starts at 100, so moves of 20 and 40 give 120 and 140. Each move brings track,
    // changing and changed; the release at the same x adds only endtrack.
    EXPECT_EQ(log, (std::vector<std::string>{"header begintrack 0", "header track 120", "header changing 120", "header changed 120",
                                             "header track 140", "header changing 140", "header changed 140", "header endtrack 140"}));
}

TEST_F(ReportViewTest, TheParentMayRefuseTheDrag) {
    start_report();
    fill_files();
    // A nonzero answer to HDN_BEGINTRACKA refuses the drag. Everything else is answered with 0, so
    // only the header's request is turned down.
    program().answer_notify = [this](const NMHDR& h) -> LRESULT { return h.hwndFrom == header && h.code == HDN_BEGINTRACKA; };
    RECT size = header_item_rect(1);
    // The right edge itself belongs to the divider of column 1, although it is the first pixel of
    // column 2.
    POINT from = header_point(size.right, (size.top + size.bottom) / 2);
    harness.mouse_down_at(from.x, from.y);
    harness.mouse_move_to(from.x + 30, from.y);
    harness.mouse_up_at(from.x + 30, from.y);
    EXPECT_EQ(column_width(1), 60);
}

TEST_F(ReportViewTest, ClickingATitleReportsItsColumnAndADividerDoubleClickFitsTheColumn) {
    start_report();
    fill_files();
    auto& log = record_header_notifications();
    RECT type = header_item_rect(2);
    harness.click_client(header, (type.left + type.right) / 2, (type.top + type.bottom) / 2);
    // One click gives two entries in this order: the header reports the title first, then the list
    // view reports the column in its own name.
    EXPECT_EQ(log, (std::vector<std::string>{"header itemclick 2", "list columnclick 2"}));
    log.clear();
    // The right edge of the last title is its divider, so a double click there fits column 2 to
    // its contents.
    harness.double_click_client(header, type.right, (type.top + type.bottom) / 2);
    // Only the last entry is compared, and it must carry the width the list view now reports.
    EXPECT_EQ(log.back(), "header changed " + std::to_string(column_width(2)));
    EXPECT_GE(column_width(2), measured(list, program().font, "Write Document"));
}

TEST_F(ReportViewTest, NoColumnHeaderHidesTheHeaderAndTheRowsBeginAtTheTop) {
    // The header window is still fetched in this style, but it stays hidden and takes no height
    // from the rows.
    start_report(kReportStyle | LVS_NOCOLUMNHEADER);
    fill_files();
    EXPECT_FALSE(IsWindowVisible(header));
    EXPECT_EQ(cell_rect(0, 0).top, 0);
}

TEST_F(ReportViewTest, APageIsTheRowsThatFitWhollyAndKeysScrollByRows) {
    start_report();
    add_column(0, "Name", 120);
    for (int i = 0; i < 30; ++i) insert(i, "File " + std::to_string(i));
    RECT c, header_rect, row = cell_rect(0, 0);
    GetClientRect(list, &c);
    GetWindowRect(header, &header_rect);
    // Integer division drops a row that fits only in part. With a client height of 200 and a
    // header and rows of 17 each, 183 / 17 gives 10.
    int per_page = (c.bottom - (header_rect.bottom - header_rect.top)) / (row.bottom - row.top);
    EXPECT_EQ(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0), per_page);
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) << "thirty rows need a scroll bar";
    harness.click(list);
    // Set after the click, which may itself have changed the selection, so that paging starts from
    // row 0.
    select(0);
    SetFocus(list);
    harness.press(VK_NEXT);
    // With 10 rows to a page, Page Down goes from row 0 to row 10. Showing it as the last whole
    // row puts row 1 at the top.
    EXPECT_EQ(selected(), per_page);
    EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 1) << "the chosen row is the last of the page";
    harness.press(VK_END);
    EXPECT_EQ(selected(), 29);
    // Continuing with 10 rows, the top row is 30 - 10 = 20, so rows 20 to 29 fill the page.
    EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 30 - per_page);
    // The last row ends on a whole row, 17 + 10 * 17 = 187 in that example, and the strip left
    // below it stays empty.
    EXPECT_EQ(cell_rect(29, 0).bottom, (header_rect.bottom - header_rect.top) + per_page * (row.bottom - row.top));
}

TEST_F(ReportViewTest, LooksLikeAClassicDetailsView) {
    start_report();
    attach_folder_icons();
    fill_files();
    // Clicked before the comparison so that the picture also covers the look of a chosen row.
    click_item(1);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "listview_report", list));
}

}  // namespace
