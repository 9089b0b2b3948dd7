// An owner-drawn combo box in a dialog: the dialog procedure measures the field and the items
// before it hears WM_INITDIALOG, and draws the field with the heights it gave, whatever the
// dialog's font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_support.h"
#include "template_writer.h"

namespace {

using namespace dialog_test;

constexpr WORD combo_atom = 0x0085;
constexpr WORD combo_id = 300;
constexpr int field_height = 15, item_height = 18;

std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

std::string owner_line(const char* what, UINT type, UINT id, UINT item) {
    std::string line = std::string(what) + " " + std::to_string(static_cast<int>(item));
    if (type != ODT_COMBOBOX || id != combo_id) line += " (not the combo box)";
    return line;
}

INT_PTR CALLBACK owner_drawing_proc(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
    switch (message) {
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        heard().push_back(owner_line("measure", mis->CtlType, mis->CtlID, mis->itemID));
        mis->itemHeight = static_cast<int>(mis->itemID) == -1 ? field_height : item_height;
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        std::string line = owner_line("draw", dis->CtlType, dis->CtlID, dis->itemID);
        heard().push_back(dis->itemState & ODS_COMBOBOXEDIT ? line + " field" : line);
        return TRUE;
    }
    case WM_INITDIALOG:
        heard().push_back("init");
        for (const char* t : {"a", "b"}) SendDlgItemMessageA(dialog, combo_id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendDlgItemMessageA(dialog, combo_id, CB_SETCURSEL, 1, 0);
        return FALSE;
    default: return FALSE;
    }
}

const DLGTEMPLATE* combo_template(TemplateWriter& w) {
    DLGTEMPLATE header{WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 1, 20, 10, 180, 84};
    w.record(&header, sizeof header);
    w.word(0);
    w.word(0);
    w.text("Owner drawn");
    w.word(8);
    w.text("MS Sans Serif");
    w.align();
    DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                         0, 10, 10, 100, 60, combo_id};
    w.record(&item, sizeof item);
    w.atom(combo_atom);
    w.text("");
    w.word(0);
    return w.finish();
}

TEST(OwnerDrawnComboInADialog, IsMeasuredBeforeTheDialogStartsAndKeepsTheHeightsItWasGiven) {
    heard().clear();
    w32::testing::Harness harness;
    TemplateWriter writer;
    const DLGTEMPLATE* tmpl = combo_template(writer);
    HWND dialog = nullptr;
    run_over_owner(harness, [&](HINSTANCE instance, HWND owner) {
        dialog = CreateDialogIndirectParamA(instance, tmpl, owner, owner_drawing_proc, 0);
        return w32::testing::run_message_loop();
    });
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> start(heard().begin(), heard().begin() + std::min<size_t>(3, heard().size()));
    EXPECT_EQ(start, (std::vector<std::string>{"measure -1", "measure 0", "init"}));
    EXPECT_EQ(heard().back(), "draw 1 field") << "the selection, drawn by the dialog procedure";
    HWND combo = GetDlgItem(dialog, combo_id);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), field_height);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), item_height);
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, field_height + 6) << "the field's item and its edges";
}

}  // namespace
