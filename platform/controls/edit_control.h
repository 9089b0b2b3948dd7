// The EDIT class's state: single-line edits that scroll sideways, and multi-line edits that
// wrap at their right edge and scroll vertically.
#pragma once
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/basic_control.h"
#include "controls/edit_layout.h"

namespace w32::controls::edit {

class Edit : public ControlState {
public:
    Edit(HWND hwnd, const CREATESTRUCTA& cs);

    LRESULT handle(UINT msg, WPARAM wparam, LPARAM lparam);

private:
    // Styles, read live so that EM_SETREADONLY and SetWindowLong take effect.
    DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }
    bool multiline() const { return (style() & ES_MULTILINE) != 0; }
    bool read_only() const { return (style() & ES_READONLY) != 0; }
    bool wraps() const { return multiline() && !(style() & ES_AUTOHSCROLL); }
    bool password() const { return (style() & ES_PASSWORD) != 0; }

    size_t selection_low() const { return std::min(anchor_, caret_); }
    size_t selection_high() const { return std::max(anchor_, caret_); }
    bool has_selection() const { return anchor_ != caret_; }

    // Layout (edit_paint.cpp).
    void measure_font();
    RECT format_rect() const;
    int wrap_width() const;
    int visible_lines() const;
    int max_first_line() const;
    void reformat();
    POINT position_of(size_t pos) const;
    size_t position_at(POINT client) const;
    size_t position_in_line(size_t index, int client_x) const;
    void scroll_caret_into_view();
    void scroll_lines_by(int delta);
    void after_view_change();
    void update_caret();
    void update_scroll_bar();
    void paint();
    void paint_line(HDC dc, const Line& line, int y, const RECT& clip, COLORREF text_color);
    void draw_run(HDC dc, size_t from, size_t to, int& x, int y, const RECT& clip, bool selected,
                  COLORREF text_color);
    bool uses_static_colors() const;

    // Changes of text and selection (edit.cpp).
    void select(size_t anchor, size_t caret);
    void move_caret(size_t pos, bool extend);
    bool refuse_when_read_only();
    std::string fitting(std::string_view insert);
    size_t fitting_width(std::string_view insert) const;
    size_t fitting_height(std::string_view insert) const;
    void replace_selection(std::string_view insert, bool typing = false);
    void text_changed(bool send_change);
    void set_text(const char* text);
    void type_character(unsigned char ch);
    void erase_backward();
    void erase_forward();

    void copy();
    void cut();
    void paste();
    void clear();
    bool undo();
    void forget_undo();

    bool key_down(WPARAM vk);
    bool dialog_key(WPARAM vk);
    bool wants_tabs();
    void press_default_button();
    LRESULT character(WPARAM ch);
    void vertical_move(int lines, bool extend);
    void mouse_down(LPARAM lparam, bool double_click);
    void mouse_move(LPARAM lparam);
    void end_mouse_selection();
    void mouse_scroll_tick();
    void create_caret();
    void set_focus();
    void kill_focus();
    LRESULT vertical_scroll(WPARAM code);
    LRESULT wheel(WPARAM wparam, LPARAM lparam);
    LRESULT set_selection_message(WPARAM start, LPARAM end);
    LRESULT get_selection_message(WPARAM start_out, LPARAM end_out) const;
    LRESULT get_text_message(WPARAM size, LPARAM buffer) const;
    LRESULT dialog_code(LPARAM message);
    LRESULT line_message(UINT msg, WPARAM wparam) const;

    // Positions and margins (edit_positions.cpp).
    LRESULT position_from_char(WPARAM index) const;
    LRESULT char_from_position(LPARAM point) const;
    LRESULT set_margins(WPARAM which, LPARAM widths);
    LRESULT margins() const;

    // What one undo brings back: the text and selection before the last change.
    struct Snapshot {
        std::string text;
        size_t anchor;
        size_t caret;
    };

    HWND hwnd_;
    std::string text_;
    size_t anchor_ = 0;  // where the selection started
    size_t caret_ = 0;   // the moving end of the selection, where the caret is
    size_t limit_;
    bool modified_ = false;
    bool focused_ = false;
    HFONT font_ = nullptr;
    CharWidths widths_{};
    int line_height_ = 16;
    int font_margin_ = 0;  // what EC_USEFONTINFO gives for the current font
    int left_margin_ = 0;  // EM_SETMARGINS, inside the edit's own inner spacing
    int right_margin_ = 0;
    std::vector<Line> lines_;
    int first_line_ = 0;  // multi-line: the top line shown
    int scroll_x_ = 0;    // single-line: pixels scrolled off to the left
    bool selecting_with_mouse_ = false;
    POINT last_mouse_{0, 0};
    int wheel_remainder_ = 0;
    std::optional<Snapshot> undo_;
    bool typing_run_ = false;   // characters typed one after another undo together
    bool dialog_mode_ = false;  // a dialog's keyboard interface has asked for its keys
};

}  // namespace w32::controls::edit
