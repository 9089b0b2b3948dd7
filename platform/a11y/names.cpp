/*
 * Works out the name and the text that clients get for a node. Captioned windows are named by
 * their own text, and list items by theirs; edits, combo boxes, lists and scroll bars take the
 * name of a label found among their sibling windows. Control texts are read as ANSI: name_of
 * converts to UTF-8, while text_of returns the ANSI bytes for its callers to convert.
 */
#include "a11y/names.h"

#include <algorithm>
#include <limits>

#include "a11y/context.h"
#include "a11y/kind.h"
#include "a11y/list_items.h"
#include "kernel/codepage.h"

namespace w32::a11y {
namespace {

std::string window_text(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(hwnd, text.data(), length + 1);
    // The length asked beforehand may be larger than what is copied, so the text is cut to what
    // arrived, which also drops the closing null.
    text.resize(static_cast<size_t>(std::clamp(got, 0, length)));
    return text;
}

// The text of these kinds is their content or nothing, not a caption, so label_name has to find
// their name.
bool names_itself(Kind kind) {
    return kind != Kind::text && kind != Kind::password_text && kind != Kind::combo_box && kind != Kind::list &&
           kind != Kind::scroll_bar;
}

bool is_label(HWND hwnd) { return kind_of(Node{hwnd}) == Kind::label && IsWindowVisible(hwnd); }

// Edges that merely touch do not count: 0 to 50 and 50 to 80 share no column.
bool overlaps_horizontally(const RECT& a, const RECT& b) { return a.left < b.right && b.left < a.right; }

// The nearest window above the control that shares some of its columns, if it is a label.
HWND label_above(HWND control) {
    RECT self;
    GetWindowRect(control, &self);
    HWND best = nullptr;
    LONG best_bottom = std::numeric_limits<LONG>::min();
    for (HWND w = GetWindow(control, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        RECT r;
        if (w == control || !IsWindowVisible(w) || !GetWindowRect(w, &r)) continue;
        if (kind_of(Node{w}) == Kind::filler) continue;  // frames drawn around others label nothing
        // A candidate must end at or above the control's top edge. The one with the lowest bottom
        // edge is nearest; of two with the same bottom edge the first in sibling order stays.
        if (r.bottom <= self.top && overlaps_horizontally(r, self) && r.bottom > best_bottom) {
            best = w;
            best_bottom = r.bottom;
        }
    }
    return best && is_label(best) ? best : nullptr;
}

std::string label_name(HWND control) {
    HWND previous = GetWindow(control, GW_HWNDPREV);
    // The sibling just before the control is preferred, as dialogs put a label right before what
    // it names. Position on the screen decides only when that sibling is no visible label.
    HWND label = previous && is_label(previous) ? previous : label_above(control);
    return label ? without_mnemonics(window_text(label)) : "";
}

std::string ansi_name(const Node& node) {
    if (node.is_application()) return "";
    if (node.is_item()) return item_text(node.hwnd, node.item);
    Kind kind = kind_of(node);
    if (names_itself(kind)) return without_mnemonics(window_text(node.hwnd));
    return label_name(node.hwnd);
}

}  // namespace

std::string without_mnemonics(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An ampersand is dropped and the character after it kept as it is: "&File" becomes "File"
        // and "A && B" becomes "A & B". One at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

std::string name_of(const Node& node) {
    // The program's name is already UTF-8 and must not be converted again.
    if (node.is_application()) return context().program_name;
    return kernel::utf8_from_ansi(ansi_name(node));
}

// Lists the same kinds that text_of has a case for; the two have to change together.
bool has_text(const Node& node) {
    Kind kind = kind_of(node);
    return kind == Kind::label || kind == Kind::text || kind == Kind::password_text || kind == Kind::list_item;
}

std::string text_of(const Node& node) {
    switch (kind_of(node)) {
    case Kind::label: return without_mnemonics(window_text(node.hwnd));
    case Kind::text: return window_text(node.hwnd);
    // One asterisk for each character of the reported length, so clients learn how long the
    // password is but not what it says.
    case Kind::password_text: return std::string(static_cast<size_t>(std::max(0, GetWindowTextLengthA(node.hwnd))), '*');
    case Kind::list_item: return item_text(node.hwnd, node.item);
    default: return "";
    }
}

}  // namespace w32::a11y
