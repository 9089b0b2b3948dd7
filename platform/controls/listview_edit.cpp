// Editing an item's label in place: an edit control over the label, which Enter or a loss of the
// focus ends with the new text and Escape ends without it. The parent may refuse the editing
// as it begins (LVN_BEGINLABELEDIT) and decides whether the item takes the text as it ends
// (LVN_ENDLABELEDIT).
#include <algorithm>
#include <vector>

#include "controls/listview.h"

namespace w32::controls::listview {
namespace {

constexpr int kEditId = 1;

WNDPROC edit_class_proc() {
    WNDCLASSA wc{};
    GetClassInfoA(nullptr, "EDIT", &wc);
    return wc.lpfnWndProc;
}

LRESULT notify_label_edit(const ListView& lv, UINT code, int index, LPSTR text, int size) {
    NMLVDISPINFOA di{};
    di.hdr = header_of(lv, code);
    di.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    di.item.iItem = index;
    di.item.pszText = text;
    di.item.cchTextMax = size;
    if (valid(lv, index)) {
        di.item.lParam = lv.items[static_cast<size_t>(index)].param;
        di.item.state = lv.items[static_cast<size_t>(index)].state;
    }
    return send_notify(lv, di.hdr);
}

std::vector<char> text_of(HWND edit) {
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
    return text;
}

// The edit control's own procedure, with the keys that end the editing taken first.
LRESULT CALLBACK label_edit_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
    Held<ListView> lv(GetParent(edit));
    bool ours = lv && lv->editing.edit == edit;
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CallWindowProcA(edit_class_proc(), edit, message, wparam, lparam);
    case WM_KEYDOWN:
        if (ours && (wparam == VK_RETURN || wparam == VK_ESCAPE)) {
            end_label_edit(*lv, wparam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wparam == '\r' || wparam == 0x1B) return 0;
        break;
    case WM_KILLFOCUS: {
        LRESULT result = CallWindowProcA(edit_class_proc(), edit, message, wparam, lparam);
        if (ours) end_label_edit(*lv, true);
        return result;
    }
    default: break;
    }
    return CallWindowProcA(edit_class_proc(), edit, message, wparam, lparam);
}

HWND make_edit(ListView& lv, int index, const std::string& text) {
    Layout l = layout(lv);
    RECT r = label_rect(lv, l, index);
    int width = std::max<int>(r.right - r.left, text_width(lv.hwnd, lv.font, text) + 16);
    HWND edit = CreateWindowExA(0, "EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, r.left,
                                r.top, width, r.bottom - r.top, lv.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(lv.hwnd, GWLP_HINSTANCE)), nullptr);
    if (!edit) return nullptr;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(lv.font), FALSE);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(label_edit_proc));
    return edit;
}

}  // namespace

// -1 ends an editing without keeping its text. A new editing ends the one under way.
LRESULT edit_label(ListView& lv, int index) {
    end_label_edit(lv, index != -1);
    if (!valid(lv, index)) return 0;
    if (GetFocus() != lv.hwnd) SetFocus(lv.hwnd);
    ensure_visible(lv, index);
    if (lv.destroyed || !valid(lv, index)) return 0;
    std::string text = display_text(lv, index, 0);
    std::vector<char> offered(text.begin(), text.end());
    offered.push_back('\0');
    if (notify_label_edit(lv, LVN_BEGINLABELEDITA, index, offered.data(), static_cast<int>(offered.size())) || lv.destroyed ||
        !valid(lv, index))
        return 0;
    HWND edit = make_edit(lv, index, text);
    if (!edit) return 0;
    lv.editing = LabelEdit{edit, index, false};
    SetFocus(edit);
    return reinterpret_cast<LRESULT>(edit);
}

// The parent hears of the end while the edit control still holds the text; with `keep` unset
// it is told of no text. The item takes the text when the parent answers TRUE.
void end_label_edit(ListView& lv, bool keep) {
    if (!lv.editing.edit || lv.editing.ending) return;
    lv.editing.ending = true;
    HWND edit = lv.editing.edit;
    int index = lv.editing.item;
    std::vector<char> text = text_of(edit);
    LRESULT answer = notify_label_edit(lv, LVN_ENDLABELEDITA, index, keep ? text.data() : nullptr, static_cast<int>(text.size()));
    if (lv.destroyed) return;
    lv.editing = LabelEdit{};
    if (GetFocus() == edit) SetFocus(lv.hwnd);
    DestroyWindow(edit);
    if (keep && answer && valid(lv, index)) change_text(lv, index, text.data());
}

}  // namespace w32::controls::listview
