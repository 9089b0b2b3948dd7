// The EDIT class: typing, selection, clipboard, notifications and the EM_ messages.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "controls/controls.h"
#include "controls/edit_clipboard.h"
#include "controls/edit_control.h"
#include "controls/scroll_request.h"
#include "kernel/bounded_copy.h"

namespace w32::controls {
namespace edit {
namespace {

// What a user may type into an edit before EM_LIMITTEXT says otherwise, and with EM_LIMITTEXT 0.
constexpr size_t default_limit = 0x7FFF;
constexpr size_t largest_limit = 0x7FFFFFFE;
constexpr UINT_PTR mouse_scroll_timer = 0x4544;
constexpr UINT mouse_scroll_period_ms = 100;
constexpr int lines_per_wheel_notch = 3;

bool key_held(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

Edit::Edit(HWND hwnd, const CREATESTRUCTA& cs) : hwnd_(hwnd), limit_(default_limit) {
    // Edits show their border as a sunken client edge in the 3D look. The window's own style,
    // not the one asked for: WS_VISIBLE comes only when creation has finished.
    if (cs.style & WS_BORDER) {
        auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
        SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(cs.dwExStyle | WS_EX_CLIENTEDGE));
    }
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName)) text_ = cs.lpszName;
}

void Edit::select(size_t anchor, size_t caret) {
    typing_run_ = false;
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    scroll_caret_into_view();
    after_view_change();
}

void Edit::move_caret(size_t pos, bool extend) { select(extend ? anchor_ : pos, pos); }

bool Edit::refuse_when_read_only() {
    if (!read_only()) return false;
    MessageBeep(0);
    return true;
}

// The part of `insert` that the limit leaves room for and that still fits an edit that does not
// scroll that way: the width of a single-line edit without ES_AUTOHSCROLL, the height of a
// multi-line one without ES_AUTOVSCROLL. The parent hears EN_MAXTEXT when something is cut off.
std::string Edit::fitting(std::string_view insert) {
    size_t kept = text_.size() - (selection_high() - selection_low());
    std::string result(insert.substr(0, limit_ > kept ? limit_ - kept : 0));
    if (!multiline() && !(style() & ES_AUTOHSCROLL)) result.resize(fitting_width(result));
    if (multiline() && !(style() & ES_AUTOVSCROLL)) result.resize(fitting_height(result));
    if (result.size() < insert.size()) notify_parent(hwnd_, EN_MAXTEXT);
    return result;
}

// How many characters of `insert` fit beside the text the selection leaves.
size_t Edit::fitting_width(std::string_view insert) const {
    RECT r = format_rect();
    int room = static_cast<int>(r.right - r.left) - text_width(text_, widths_) +
               text_width(std::string_view(text_).substr(selection_low(), selection_high() - selection_low()), widths_);
    size_t fits = 0;
    for (int x = 0; fits < insert.size() && x + widths_[static_cast<unsigned char>(insert[fits])] <= room; ++fits)
        x += widths_[static_cast<unsigned char>(insert[fits])];
    return fits;
}

// The longest start of `insert` that, put in place of the selection, leaves no more lines than
// the edit shows; a line break is never cut in half.
size_t Edit::fitting_height(std::string_view insert) const {
    auto fits = [&](size_t n) {
        std::string after = text_;
        after.replace(selection_low(), selection_high() - selection_low(), insert.substr(0, n));
        return static_cast<int>(break_lines(after, widths_, wrap_width()).size()) <= visible_lines();
    };
    if (fits(insert.size())) return insert.size();
    size_t low = 0, high = insert.size();  // fits(high) is false; fits(low) is assumed
    while (high - low > 1) {
        size_t middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    if (low > 0 && insert[low - 1] == '\r' && low < insert.size() && insert[low] == '\n') --low;
    return fits(low) ? low : 0;
}

// Every change can be undone, one level deep as in Windows 95; a run of typed characters is
// one change.
void Edit::replace_selection(std::string_view insert, bool typing) {
    if (!typing || !typing_run_) undo_ = Snapshot{text_, anchor_, caret_};
    typing_run_ = typing;
    size_t low = selection_low();
    text_.replace(low, selection_high() - low, insert);
    anchor_ = caret_ = low + insert.size();
    modified_ = true;
    text_changed(true);
}

// EN_UPDATE comes once the text is laid out and before it shows, EN_CHANGE once it shows. The
// parent may change the text again from inside either; nothing here runs on stale state after.
void Edit::text_changed(bool send_change) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    reformat();
    scroll_caret_into_view();
    after_view_change();
    notify_parent(hwnd_, EN_UPDATE);
    if (destroyed) return;
    UpdateWindow(hwnd_);
    if (send_change) notify_parent(hwnd_, EN_CHANGE);
}

// Multi-line edits do not report EN_CHANGE for WM_SETTEXT, as documented for Windows.
void Edit::set_text(const char* text) {
    text_ = text ? text : "";
    anchor_ = caret_ = 0;
    first_line_ = 0;
    scroll_x_ = 0;
    modified_ = false;
    forget_undo();
    text_changed(!multiline());
}

void Edit::type_character(unsigned char ch) {
    if (refuse_when_read_only()) return;
    std::string_view typed = ch == '\r' ? std::string_view("\r\n") : std::string_view(reinterpret_cast<const char*>(&ch), 1);
    std::string accepted = fitting(typed);
    if (accepted.size() < typed.size()) {
        MessageBeep(0);
        return;
    }
    replace_selection(accepted, true);
}

void Edit::erase_backward() {
    if (refuse_when_read_only()) return;
    if (!has_selection()) {
        if (caret_ == 0) return;
        anchor_ = previous_char(text_, caret_);
    }
    replace_selection("");
}

void Edit::erase_forward() {
    if (refuse_when_read_only()) return;
    if (!has_selection()) {
        if (caret_ >= text_.size()) return;
        anchor_ = next_char(text_, caret_);
    }
    replace_selection("");
}

// A password's text never leaves the edit.
void Edit::copy() {
    if (has_selection() && !password())
        put_on_clipboard(hwnd_, std::string_view(text_).substr(selection_low(), selection_high() - selection_low()));
}

void Edit::cut() {
    if (read_only() || password() || !has_selection()) return;
    copy();
    replace_selection("");
}

// A single-line edit takes the pasted text up to its first line break.
void Edit::paste() {
    if (read_only()) return;
    std::optional<std::string> text = clipboard_text(hwnd_);
    if (!text) return;
    if (!multiline()) text->resize(std::min(text->size(), text->find_first_of("\r\n")));
    std::string accepted = fitting(*text);
    if (destroyed || (accepted.empty() && !has_selection())) return;
    replace_selection(accepted);
}

void Edit::clear() {
    if (!read_only() && has_selection()) replace_selection("");
}

// Undoing swaps the text with the one kept, so that a second undo redoes.
bool Edit::undo() {
    if (!undo_) return false;
    Snapshot now{text_, anchor_, caret_};
    text_ = std::move(undo_->text);
    anchor_ = std::min(undo_->anchor, text_.size());
    caret_ = std::min(undo_->caret, text_.size());
    undo_ = std::move(now);
    typing_run_ = false;
    modified_ = true;
    text_changed(true);
    return true;
}

void Edit::forget_undo() {
    undo_.reset();
    typing_run_ = false;
}

// Up and Down keep the caret's x; a page key turns the view by the same number of lines.
void Edit::vertical_move(int lines, bool extend) {
    int line = static_cast<int>(line_of(lines_, caret_));
    int target = std::clamp(line + lines, 0, static_cast<int>(lines_.size()) - 1);
    int x = position_of(caret_).x;
    if (std::abs(lines) > 1) first_line_ = std::clamp(first_line_ + target - line, 0, max_first_line());
    move_caret(position_in_line(static_cast<size_t>(target), x), extend);
}

// True for the keys the edit acts on.
bool Edit::key_down(WPARAM vk) {
    bool shift = key_held(VK_SHIFT), ctrl = key_held(VK_CONTROL);
    const Line& line = lines_[line_of(lines_, caret_)];
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
        bool left = vk == VK_LEFT;
        size_t target;
        if (ctrl)
            target = left ? previous_word_start(text_, caret_) : next_word_start(text_, caret_);
        else if (!shift && has_selection())
            target = left ? selection_low() : selection_high();
        else
            target = left ? previous_char(text_, caret_) : next_char(text_, caret_);
        move_caret(target, shift);
        return true;
    }
    case VK_UP:
    case VK_DOWN:
        if (!multiline()) return key_down(vk == VK_UP ? VK_LEFT : VK_RIGHT);
        vertical_move(vk == VK_UP ? -1 : 1, shift);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        if (!multiline()) return false;
        vertical_move(vk == VK_PRIOR ? -visible_lines() : visible_lines(), shift);
        return true;
    case VK_HOME: move_caret(ctrl || !multiline() ? 0 : line.start, shift); return true;
    case VK_END: move_caret(ctrl || !multiline() ? text_.size() : line.end, shift); return true;
    case VK_DELETE:
        if (shift)
            cut();
        else
            erase_forward();
        return true;
    case VK_INSERT:
        if (ctrl) copy();
        if (shift) paste();
        return ctrl || shift;
    default: return dialog_key(vk);
    }
}

// Inside a dialog a multi-line edit gets every key, and gives Tab, Enter and Escape their
// dialog meaning itself; the characters of those keys then do nothing.
bool Edit::dialog_key(WPARAM vk) {
    if (!dialog_mode_ || !multiline()) return false;
    HWND dialog = GetParent(hwnd_);
    switch (vk) {
    case VK_TAB:
        if (wants_tabs()) return false;
        PostMessageA(dialog, WM_NEXTDLGCTL, key_held(VK_SHIFT), 0);
        return true;
    case VK_RETURN:
        // Ctrl+Enter breaks the line whatever the style; its character is a line feed.
        if ((style() & ES_WANTRETURN) || key_held(VK_CONTROL)) return false;
        press_default_button();
        return true;
    case VK_ESCAPE: PostMessageA(dialog, WM_CLOSE, 0, 0); return true;
    default: return false;
    }
}

// A subclass may ask for tabs through the edit's dialog code.
bool Edit::wants_tabs() { return (SendMessageA(hwnd_, WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTTAB) != 0; }

void Edit::press_default_button() {
    HWND dialog = GetParent(hwnd_);
    LRESULT default_id = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(default_id) != DC_HASDEFID) return;
    int id = LOWORD(default_id);
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Windows' edit answers every character with 1.
LRESULT Edit::character(WPARAM ch) {
    switch (ch) {
    case 0x01: select(0, text_.size()); break;  // Ctrl+A
    case 0x03: copy(); break;                   // Ctrl+C
    case 0x16:                                  // Ctrl+V
        if (!refuse_when_read_only()) paste();
        break;
    case 0x18:  // Ctrl+X
        if (!refuse_when_read_only()) cut();
        break;
    case 0x1A:  // Ctrl+Z
        if (!refuse_when_read_only()) undo();
        break;
    case '\b': erase_backward(); break;
    case '\t':
        if (multiline() && (!dialog_mode_ || wants_tabs())) type_character('\t');
        break;
    case '\r':
        if (multiline() && (!dialog_mode_ || (style() & ES_WANTRETURN))) type_character('\r');
        break;
    case '\n':  // Ctrl+Enter
        if (multiline()) type_character('\r');
        break;
    default:
        if (ch >= 0x20 && ch != 0x7F && ch <= 0xFF) type_character(static_cast<unsigned char>(ch));
        break;
    }
    return 1;
}


void Edit::mouse_down(LPARAM lparam, bool double_click) {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    if (destroyed || GetFocus() != hwnd_) return;
    last_mouse_ = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    size_t pos = position_at(last_mouse_);
    if (double_click) {
        auto [start, end] = word_at(text_, pos);
        select(start, end);
        return;
    }
    move_caret(pos, key_held(VK_SHIFT));
    SetCapture(hwnd_);
    selecting_with_mouse_ = true;
}

// Outside the text the selection keeps growing on a timer, scrolling the text along.
void Edit::mouse_move(LPARAM lparam) {
    if (!selecting_with_mouse_) return;
    last_mouse_ = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    move_caret(position_at(last_mouse_), true);
    RECT r = format_rect();
    if (PtInRect(&r, last_mouse_))
        KillTimer(hwnd_, mouse_scroll_timer);
    else
        SetTimer(hwnd_, mouse_scroll_timer, mouse_scroll_period_ms, nullptr);
}

void Edit::mouse_scroll_tick() {
    if (!selecting_with_mouse_) return;
    RECT r = format_rect();
    if (multiline()) {
        if (last_mouse_.y < r.top) vertical_move(-1, true);
        if (last_mouse_.y >= r.bottom) vertical_move(1, true);
    } else {
        if (last_mouse_.x < r.left) move_caret(previous_char(text_, caret_), true);
        if (last_mouse_.x >= r.right) move_caret(next_char(text_, caret_), true);
    }
}

void Edit::end_mouse_selection() {
    if (!selecting_with_mouse_) return;
    selecting_with_mouse_ = false;
    KillTimer(hwnd_, mouse_scroll_timer);
    if (GetCapture() == hwnd_) ReleaseCapture();
}

void Edit::create_caret() {
    CreateCaret(hwnd_, nullptr, 1, line_height_);
    update_caret();
    ShowCaret(hwnd_);
}

void Edit::set_focus() {
    focused_ = true;
    create_caret();
    InvalidateRect(hwnd_, nullptr, FALSE);
    notify_parent(hwnd_, EN_SETFOCUS);
}

void Edit::kill_focus() {
    end_mouse_selection();
    focused_ = false;
    DestroyCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
    notify_parent(hwnd_, EN_KILLFOCUS);
}

LRESULT Edit::vertical_scroll(WPARAM code) {
    if (!multiline()) return 0;
    // The track position has all 32 bits where the message's thumb position has only 16.
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    int thumb = GetScrollInfo(hwnd_, SB_VERT, &si) ? si.nTrackPos : HIWORD(code);
    std::optional<int> target = scroll_target(LOWORD(code), first_line_, visible_lines(), max_first_line(), thumb);
    if (!target) return 0;
    if (std::clamp(*target, 0, max_first_line()) != first_line_) notify_parent(hwnd_, EN_VSCROLL);
    if (!destroyed) scroll_lines_by(*target - first_line_);
    return 0;
}

LRESULT Edit::wheel(WPARAM wparam, LPARAM lparam) {
    if (!multiline()) return DefWindowProcA(hwnd_, WM_MOUSEWHEEL, wparam, lparam);
    wheel_remainder_ += static_cast<short>(HIWORD(wparam));
    int notches = wheel_remainder_ / WHEEL_DELTA;
    wheel_remainder_ -= notches * WHEEL_DELTA;
    if (notches) {
        notify_parent(hwnd_, EN_VSCROLL);
        if (!destroyed) scroll_lines_by(-notches * lines_per_wheel_notch);
    }
    return 0;
}

// EM_SETSEL: -1 as the start removes the selection; a negative end means the end of the text.
// A multi-line edit keeps its view, so that a dialog selecting all of it on Tab does not jump
// to its end.
LRESULT Edit::set_selection_message(WPARAM start, LPARAM end) {
    auto s = static_cast<int>(start);
    auto e = static_cast<int>(end);
    size_t caret = e < 0 ? text_.size() : static_cast<size_t>(e);
    size_t anchor = s < 0 ? std::min(caret_, text_.size()) : static_cast<size_t>(s);
    if (s < 0) caret = anchor;
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    typing_run_ = false;
    if (!multiline()) scroll_caret_into_view();
    after_view_change();
    return 0;
}

LRESULT Edit::get_selection_message(WPARAM start_out, LPARAM end_out) const {
    if (auto* p = reinterpret_cast<DWORD*>(start_out)) *p = static_cast<DWORD>(selection_low());
    if (auto* p = reinterpret_cast<DWORD*>(end_out)) *p = static_cast<DWORD>(selection_high());
    return MAKELRESULT(std::min<size_t>(selection_low(), 0xFFFF), std::min<size_t>(selection_high(), 0xFFFF));
}

LRESULT Edit::get_text_message(WPARAM size, LPARAM buffer) const {
    return static_cast<LRESULT>(kernel::copy_bounded(text_, reinterpret_cast<char*>(buffer), static_cast<size_t>(size)));
}

// Asked with a message, the question comes from a dialog's keyboard interface: the edit is in
// a dialog from then on.
LRESULT Edit::dialog_code(LPARAM message) {
    if (message) dialog_mode_ = true;
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    return multiline() ? code | DLGC_WANTALLKEYS : code;
}

LRESULT Edit::line_message(UINT msg, WPARAM wparam) const {
    auto arg = static_cast<int>(wparam);
    size_t caret_line = line_of(lines_, caret_);
    switch (msg) {
    case EM_GETLINECOUNT: return static_cast<LRESULT>(lines_.size());
    case EM_GETFIRSTVISIBLELINE:
        return multiline() ? first_line_ : static_cast<LRESULT>(boundary_at(text_, widths_, scroll_x_));
    case EM_LINEINDEX: {
        size_t line = arg < 0 ? caret_line : static_cast<size_t>(arg);
        return line < lines_.size() ? static_cast<LRESULT>(lines_[line].start) : -1;
    }
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(arg < 0 ? line_of(lines_, selection_low()) : line_of(lines_, static_cast<size_t>(arg)));
    case EM_LINELENGTH: {
        const Line& line = lines_[arg < 0 ? caret_line : line_of(lines_, static_cast<size_t>(arg))];
        return static_cast<LRESULT>(line.end - line.start);
    }
    default: return 0;
    }
}

LRESULT Edit::handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        measure_font();
        reformat();
        update_scroll_bar();
        return 0;
    case WM_SIZE:
        reformat();
        scroll_caret_into_view();
        after_view_change();
        return 0;
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wparam);
        measure_font();
        reformat();
        if (focused_) create_caret();
        update_scroll_bar();
        if (LOWORD(lparam)) InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: set_text(reinterpret_cast<const char*>(lparam)); return TRUE;
    case WM_GETTEXT: return get_text_message(wparam, lparam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.size());
    case WM_GETDLGCODE: return dialog_code(lparam);
    case WM_SETFOCUS: set_focus(); return 0;
    case WM_KILLFOCUS: kill_focus(); return 0;
    case WM_KEYDOWN: return key_down(wparam) ? 1 : 0;
    case WM_CHAR: return character(wparam);
    case WM_LBUTTONDOWN: mouse_down(lparam, false); return 0;
    case WM_LBUTTONDBLCLK: mouse_down(lparam, true); return 0;
    case WM_MOUSEMOVE: mouse_move(lparam); return 0;
    case WM_LBUTTONUP: end_mouse_selection(); return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lparam) != hwnd_) end_mouse_selection();
        return 0;
    case WM_TIMER:
        if (wparam == mouse_scroll_timer) mouse_scroll_tick();
        return 0;
    case WM_VSCROLL: return vertical_scroll(wparam);
    case WM_MOUSEWHEEL: return wheel(wparam, lparam);
    case WM_COPY: copy(); return 0;
    case WM_CUT: cut(); return 0;
    case WM_PASTE: paste(); return 0;
    case WM_CLEAR: clear(); return 0;
    case EM_GETSEL: return get_selection_message(wparam, lparam);
    case EM_SETSEL: return set_selection_message(wparam, lparam);
    case EM_REPLACESEL: {
        std::string accepted = fitting(lparam ? reinterpret_cast<const char*>(lparam) : "");
        if (destroyed) return 0;
        replace_selection(accepted);
        if (!wparam) forget_undo();
        return 0;
    }
    case WM_UNDO:
    case EM_UNDO: return undo() || !multiline();
    case EM_CANUNDO: return undo_.has_value();
    case EM_EMPTYUNDOBUFFER: forget_undo(); return 0;
    case EM_LIMITTEXT: limit_ = wparam ? static_cast<size_t>(wparam) : largest_limit; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(limit_);
    case EM_GETMODIFY: return modified_;
    case EM_SETMODIFY: modified_ = wparam != 0; return 0;
    case EM_SETREADONLY: {
        DWORD s = wparam ? (style() | ES_READONLY) : (style() & ~ES_READONLY);
        SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(s));
        InvalidateRect(hwnd_, nullptr, FALSE);
        return TRUE;
    }
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lparam)) *r = format_rect();
        return 0;
    case EM_SCROLLCARET:
        scroll_caret_into_view();
        after_view_change();
        return TRUE;
    case EM_LINESCROLL:
        if (!multiline()) return FALSE;
        scroll_lines_by(static_cast<int>(lparam));
        return TRUE;
    case EM_SCROLL: {
        if (!multiline()) return FALSE;
        int before = first_line_;
        vertical_scroll(wparam);
        return first_line_ == before ? 0 : MAKELRESULT(static_cast<WORD>(first_line_ - before), TRUE);
    }
    case EM_GETLINECOUNT:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH: return line_message(msg, wparam);
    case EM_POSFROMCHAR: return position_from_char(wparam);
    case EM_CHARFROMPOS: return char_from_position(lparam);
    case EM_SETMARGINS: return set_margins(wparam, lparam);
    case EM_GETMARGINS: return margins();
    default: return DefWindowProcA(hwnd_, msg, wparam, lparam);
    }
}

}  // namespace edit

void register_edit_class() {
    register_control_class("Edit", control_proc<edit::Edit>, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM);
}

}  // namespace w32::controls
