// The list view's state and the functions its files share. Each file is one concern: the
// layout of the four views (listview_layout.cpp), the items and what the parent hears of them
// (listview_items.cpp), the columns and their header (listview_columns.cpp), painting
// (listview_paint.cpp), label editing (listview_edit.cpp); listview.cpp routes the messages.
#pragma once
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "controls/list_common.h"
#include "kernel/bounded_copy.h"

namespace w32::controls::listview {

// A label or a subitem's text; with `callback` the parent gives it on demand (LPSTR_TEXTCALLBACK).
struct Text {
    std::string text;
    bool callback = false;
};

struct Item {
    Text label;
    int image = 0;  // I_IMAGECALLBACK: the parent gives it on demand
    LPARAM param = 0;
    UINT state = 0;  // LVIS_SELECTED, LVIS_FOCUSED
    POINT position{};  // in the icon views: the top left of the item, in view coordinates
    std::map<int, Text> subitems;  // by subitem number
};

struct Column {
    std::string text;
    int width = 0;
    int format = LVCFMT_LEFT;
    int subitem = 0;
};

enum class View { icon, report, small_icon, list };

struct LabelEdit {
    HWND edit = nullptr;
    int item = -1;
    bool ending = false;  // LVN_ENDLABELEDIT is under way
};

struct ListView : ControlState {
    ListView(HWND window, const CREATESTRUCTA&)
        : hwnd(window), text_height(font_height(window, nullptr)),
          average_char_width(text_metrics(window, nullptr).tmAveCharWidth) {}

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd;
    HFONT font = nullptr;
    std::vector<Item> items;
    std::vector<Column> columns;  // the report view's, in the order shown
    HWND header = nullptr;        // the report view's column titles, made with the first column
    HIMAGELIST small_images = nullptr;
    HIMAGELIST normal_images = nullptr;
    HIMAGELIST state_images = nullptr;
    int focus_item = -1;
    int first_column = 0;  // list view: the horizontal scroll position, in columns
    int top_row = 0;       // report view: the first row shown
    int scroll_x = 0;      // report view: the horizontal scroll position, in pixels
    POINT origin{};        // icon views: the view coordinates of the client area's top left
    int set_column_width = 0;  // list view: LVM_SETCOLUMNWIDTH; 0 while the default holds
    int text_height;
    int average_char_width;
    bool focused = false;
    bool clicked = false;  // a single press whose release makes NM_CLICK
    POINT click_at{};      // where that press was
    bool laying_out = false;
    LabelEdit editing;
    bool edit_on_release = false;  // LVS_EDITLABELS: a press on the label of the focused, selected item
};

struct Layout {
    View view;
    int item_height;   // a row of the list, report and small icon views
    int column_width;  // list view: a column; small icon view: a cell
    int icon_width;    // of the image list the view draws
    int icon_height;
    int rows;          // list view: items to a column
    int columns;       // list view: columns in all
    int page_columns;  // list view: columns that fit wholly
    int header_height; // report view
    int page_rows;     // report view: rows that fit wholly
    SIZE spacing;      // icon view: the cell of an item
};

// --- listview_layout.cpp ---------------------------------------------------------------------------
DWORD style(const ListView& lv);
View view_of(const ListView& lv);
inline int count(const ListView& lv) { return static_cast<int>(lv.items.size()); }
inline bool valid(const ListView& lv, int index) { return index >= 0 && index < count(lv); }
Layout layout(const ListView& lv);
int label_left_offset(int icon_width);
int default_column_width(const ListView& lv, int icon_width);
int fitting_column_width(const ListView& lv);
RECT item_bounds(const ListView& lv, const Layout& l, int index);  // the whole row in the report view
RECT icon_rect(const ListView& lv, const Layout& l, int index);
RECT label_rect(const ListView& lv, const Layout& l, int index);
RECT column_rect(const ListView& lv, const Layout& l, int index, int column);  // report view
int total_columns_width(const ListView& lv);
int hit_test(const ListView& lv, POINT p, UINT* flags = nullptr, int* column = nullptr);
void relayout(ListView& lv);
void ensure_visible(ListView& lv, int index);
void scroll_to_column(ListView& lv, int column);
void scroll_by(ListView& lv, int bar, WPARAM request);
void wheel(ListView& lv, int notches);
POINT slot_position(const ListView& lv, const Layout& l, int slot);
void arrange(ListView& lv);
int key_target(const ListView& lv, UINT vk);
int neighbour(const ListView& lv, int index, UINT direction);
LRESULT count_per_page(const ListView& lv);
LRESULT top_index(const ListView& lv);
LRESULT get_item_position(const ListView& lv, int index, POINT* p);
LRESULT set_item_position(ListView& lv, int index, POINT p);
LRESULT get_origin(const ListView& lv, POINT* p);
LRESULT get_view_rect(const ListView& lv, RECT* r);

// --- listview_items.cpp -----------------------------------------------------------------------------
LRESULT send_notify(const ListView& lv, NMHDR& header);
NMHDR header_of(const ListView& lv, UINT code);
void notify_code(const ListView& lv, UINT code);
std::string display_text(const ListView& lv, int index, int subitem);
int display_image(const ListView& lv, int index);
void invalidate_item(const ListView& lv, int index);
bool change_text(ListView& lv, int index, const std::string& text);
bool set_state(ListView& lv, int index, UINT state, UINT mask);
void clear_selection(ListView& lv);
void choose(ListView& lv, int index);
void notify_activation(const ListView& lv, UINT code, int index, POINT at);
LRESULT insert_item(ListView& lv, const LVITEMA* item);
LRESULT delete_item(ListView& lv, int index);
LRESULT delete_all(ListView& lv);
LRESULT get_item(ListView& lv, LVITEMA* item);
LRESULT set_item(ListView& lv, const LVITEMA* item);
LRESULT get_item_text(ListView& lv, int index, LVITEMA* item);
LRESULT set_item_text(ListView& lv, int index, const LVITEMA* item);
LRESULT set_item_state(ListView& lv, int index, const LVITEMA* item);
LRESULT next_item(const ListView& lv, int start, UINT flags);
LRESULT sort_items(ListView& lv, PFNLVCOMPARE compare, LPARAM data);
LRESULT find_item(ListView& lv, int start, const LVFINDINFOA* find);

// --- listview_columns.cpp ---------------------------------------------------------------------------
LRESULT insert_column(ListView& lv, int index, const LVCOLUMNA* column);
LRESULT get_column(const ListView& lv, int index, LVCOLUMNA* column);
LRESULT set_column(ListView& lv, int index, const LVCOLUMNA* column);
LRESULT delete_column(ListView& lv, int index);
LRESULT get_column_width(const ListView& lv, int index);
LRESULT set_column_width(ListView& lv, int index, int width);
void place_header(ListView& lv);
LRESULT header_notify(ListView& lv, NMHDR& header);

// --- listview_paint.cpp -----------------------------------------------------------------------------
void paint(ListView& lv);

// --- listview_edit.cpp ------------------------------------------------------------------------------
LRESULT edit_label(ListView& lv, int index);
void end_label_edit(ListView& lv, bool keep);

}  // namespace w32::controls::listview
