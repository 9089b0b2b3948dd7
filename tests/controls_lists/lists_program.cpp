#include "lists_program.h"

#include <gtest/gtest.h>

#include "setup_resources.h"
#include "testing/test_program.h"

namespace lists_test {

Program& program() {
    static Program p;
    return p;
}

namespace {

// Each test begins with a fresh record, as a program in a process of its own would.
class FreshProgram : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { program() = Program{}; }
};

const bool fresh_program_per_test = (testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram), true);

Layout g_layout;

int selection_of(HWND from) {
    Program& p = program();
    if (from == p.list_view) return static_cast<int>(SendMessageA(from, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (from == p.combo) return static_cast<int>(SendMessageA(from, CB_GETCURSEL, 0, 0));
    if (from == p.list_box) return static_cast<int>(SendMessageA(from, LB_GETCURSEL, 0, 0));
    return -1;
}

std::string text_of(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

std::string draw_line(const DRAWITEMSTRUCT& dis) {
    std::string line = "draw " + std::to_string(static_cast<int>(dis.itemID));
    line += dis.itemAction == ODA_DRAWENTIRE ? " entire" : dis.itemAction == ODA_SELECT ? " select" : " focus";
    if (dis.itemState & ODS_SELECTED) line += " selected";
    if (dis.itemState & ODS_FOCUS) line += " focus";
    if (dis.itemState & ODS_DISABLED) line += " disabled";
    if (dis.itemState & ODS_COMBOBOXEDIT) line += " field";
    return line;
}

// A combo box's lines begin with "combo ": it and its list speak as the combo box. A record
// naming a control that is neither the list box nor the combo box reads "stranger ".
std::string owner_prefix(UINT type, UINT id) {
    if (type == ODT_LISTBOX && id == kListBoxId) return "";
    if (type == ODT_COMBOBOX && id == kComboId) return "combo ";
    return "stranger ";
}

// The window named in a record, once the program knows its controls.
std::string owner_prefix(UINT type, UINT id, HWND item) {
    const Program& p = program();
    HWND expected = type == ODT_COMBOBOX ? p.combo : p.list_box;
    return expected && item != expected ? "stranger " : owner_prefix(type, id);
}

// The owner of an owner-drawn list box: writes down what it is asked and orders items by their data.
LRESULT owner_message(UINT msg, LPARAM lp) {
    Program& p = program();
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        p.owner_log.push_back(owner_prefix(mis->CtlType, mis->CtlID) + "measure " + std::to_string(static_cast<int>(mis->itemID)) +
                              " data=" + std::to_string(mis->itemData));
        if (p.measure && p.measure(mis->itemID, mis->itemData)) mis->itemHeight = p.measure(mis->itemID, mis->itemData);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        p.owner_log.push_back(owner_prefix(dis->CtlType, dis->CtlID, dis->hwndItem) + draw_line(*dis));
        return TRUE;
    }
    case WM_DELETEITEM: {
        const auto* dis = reinterpret_cast<const DELETEITEMSTRUCT*>(lp);
        p.owner_log.push_back(owner_prefix(dis->CtlType, dis->CtlID, dis->hwndItem) + "delete " + std::to_string(dis->itemID) +
                              " data=" + std::to_string(dis->itemData));
        return TRUE;
    }
    default: {
        const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(lp);
        p.owner_log.push_back(owner_prefix(cis->CtlType, cis->CtlID, cis->hwndItem) + "compare " + std::to_string(static_cast<int>(cis->itemID1)) + ":" +
                              std::to_string(cis->itemData1) + " " + std::to_string(static_cast<int>(cis->itemID2)) +
                              ":" + std::to_string(cis->itemData2));
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    }
}

LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Program& p = program();
    switch (msg) {
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: return owner_message(msg, lp);
    case WM_COMMAND: {
        auto from = reinterpret_cast<HWND>(lp);
        if (from && (from == p.combo || from == p.list_box))
            p.commands.push_back(Notification{HIWORD(wp), from, LOWORD(wp), selection_of(from), text_of(from)});
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        p.color_requests.push_back(ColorRequest{msg, reinterpret_cast<HWND>(lp)});
        if (p.field_brush) return reinterpret_cast<LRESULT>(p.field_brush);
        return DefWindowProcA(hwnd, msg, wp, lp);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        p.color_requests.push_back(ColorRequest{msg, reinterpret_cast<HWND>(lp)});
        return DefWindowProcA(hwnd, msg, wp, lp);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lp);
        if (header->code == NM_CLICK || header->code == NM_DBLCLK || header->code == NM_RETURN)
            p.notifies.push_back(Notification{header->code, header->hwndFrom, header->idFrom, selection_of(header->hwndFrom), {}});
        if (p.on_notify) p.on_notify(*header);
        return p.answer_notify ? p.answer_notify(*header) : 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

HWND child(const char* cls, DWORD style, DWORD ex_style, int x, int y, int w, int h, int id, HINSTANCE inst) {
    HWND hwnd = CreateWindowExA(ex_style, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, program().main,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(program().font), TRUE);
    return hwnd;
}

int run(HINSTANCE inst) {
    Program& p = program();
    p.instance = inst;
    w32::testing::register_window_class(inst, "ListsTest", main_proc, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    p.main = CreateWindowExA(0, "ListsTest", "Lists", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                             nullptr, inst, nullptr);
    p.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                         VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    if (g_layout.combo_style)
        p.combo = child("COMBOBOX", g_layout.combo_style | WS_TABSTOP, 0, 20, 20, 264, g_layout.combo_height, kComboId, inst);
    if (g_layout.list_view_style)
        p.list_view = child(WC_LISTVIEWA, g_layout.list_view_style, WS_EX_CLIENTEDGE, 20, 80, 264, 143, kListViewId, inst);
    if (g_layout.list_box_style)
        p.list_box = child("LISTBOX", g_layout.list_box_style, WS_EX_CLIENTEDGE, 320, 80, 200, 100, kListBoxId, inst);
    if (g_layout.path_label) p.path_label = child("STATIC", 0, 0, 320, 190, 200, 16, kPathId, inst);
    p.other = child("EDIT", WS_TABSTOP, WS_EX_CLIENTEDGE, 320, 300, 200, 22, kOtherId, inst);
    w32::testing::run_message_loop();
    return 0;
}

}  // namespace

void start(w32::testing::Harness& harness, const Layout& layout) {
    g_layout = layout;
    harness.start(run, setup_resources());
}

std::string combo_code_name(UINT code) {
    switch (code) {
    case CBN_SELCHANGE: return "SELCHANGE";
    case CBN_DBLCLK: return "DBLCLK";
    case CBN_SETFOCUS: return "SETFOCUS";
    case CBN_KILLFOCUS: return "KILLFOCUS";
    case CBN_EDITCHANGE: return "EDITCHANGE";
    case CBN_EDITUPDATE: return "EDITUPDATE";
    case CBN_DROPDOWN: return "DROPDOWN";
    case CBN_CLOSEUP: return "CLOSEUP";
    case CBN_SELENDOK: return "SELENDOK";
    case CBN_SELENDCANCEL: return "SELENDCANCEL";
    default: return "code " + std::to_string(code);
    }
}

std::vector<std::string> combo_codes() {
    std::vector<std::string> out;
    for (const Notification& n : program().commands)
        if (n.from == program().combo) out.push_back(combo_code_name(n.code));
    return out;
}

std::vector<std::string> notify_codes() {
    std::vector<std::string> out;
    for (const Notification& n : program().notifies)
        out.push_back(n.code == NM_CLICK ? "CLICK" : n.code == NM_DBLCLK ? "DBLCLK" : "RETURN");
    return out;
}

HWND dropped_list() {
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (lstrcmpiA(cls, "ComboLBox") == 0 && IsWindowVisible(h)) return h;
    }
    return nullptr;
}

}  // namespace lists_test
