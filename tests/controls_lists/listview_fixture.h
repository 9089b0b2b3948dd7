// The list view tests' fixture: the lists program with one list view, and the calls its tests
// make of it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lists_program.h"

namespace lists_test {

constexpr DWORD kProgramStyle = LVS_LIST | LVS_SINGLESEL | WS_BORDER;

inline uint32_t screen_colour(int index) {
    COLORREF c = GetSysColor(index);
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class ListViewTest : public ::testing::Test {
protected:
    void start_with(DWORD style = kProgramStyle) {
        Layout layout;
        layout.list_view_style = style;
        start(harness, layout);
        list = program().list_view;
        ASSERT_NE(list, nullptr);
    }
    int insert(int at, const std::string& text, int image = 0) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<LPSTR>(text.c_str());
        item.cchTextMax = 255;
        item.iImage = image;
        item.lParam = static_cast<LPARAM>(at) << 16;
        int index = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        harness.run_until_idle();
        return index;
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) insert(i, "Folder " + std::to_string(i), i % 3);
    }
    std::string text_of(int index) {
        char buffer[256] = {};
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = buffer;
        item.cchTextMax = 255;
        if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return "<failed>";
        return item.pszText;
    }
    RECT rect_of(int index, int part = LVIR_BOUNDS) {
        RECT r{part, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    int selected() const {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    int focused_item() const {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }
    void click_item(int index) {
        RECT r = rect_of(index, LVIR_LABEL);
        harness.click_client(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void select(int index) {
        LVITEMA item{};
        item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        harness.run_until_idle();
    }
    int rows() {
        RECT c;
        GetClientRect(list, &c);
        RECT r = rect_of(0);
        return c.bottom / (r.bottom - r.top);
    }
    void attach_folder_icons() {
        HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 3, 0);
        for (int id : {201, 202, 203}) ImageList_ReplaceIcon(images, -1, LoadIconA(program().instance, MAKEINTRESOURCE(id)));
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
        harness.run_until_idle();
    }

    void TearDown() override {
        program().on_notify = nullptr;
        program().answer_notify = nullptr;
    }
    // The LVN_ codes the list view sends from now on, with the item and what changed.
    std::vector<std::string>& record_item_notifications() {
        item_log.clear();
        program().on_notify = [this](const NMHDR& header) {
            const auto& nm = reinterpret_cast<const NMLISTVIEW&>(header);
            std::string name = header.code == LVN_ITEMCHANGING ? "changing" : header.code == LVN_ITEMCHANGED ? "changed"
                             : header.code == LVN_INSERTITEM   ? "insert"   : header.code == LVN_DELETEITEM  ? "delete"
                             : header.code == LVN_DELETEALLITEMS ? "deleteall" : "";
            if (name.empty()) return;
            std::string changed;
            for (auto [bit, letter] : {std::pair{LVIF_TEXT, 'T'}, {LVIF_IMAGE, 'I'}, {LVIF_PARAM, 'P'}, {LVIF_STATE, 'S'}})
                if (nm.uChanged & bit) changed += letter;
            item_log.push_back(name + " " + std::to_string(nm.iItem) + (changed.empty() ? "" : " " + changed));
        };
        return item_log;
    }
    LPARAM param_of(int index) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.lParam;
    }
    UINT state_of(int index) {
        return static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), ~0));
    }

    w32::testing::Harness harness;
    HWND list = nullptr;
    std::vector<std::string> item_log;
};

}  // namespace lists_test
