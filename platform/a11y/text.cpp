// org.a11y.atspi.Text and EditableText: the text of labels, edits and list items, by character
// offsets (one character per ANSI byte), and the changing of an edit's text as typing would.
#include <algorithm>

#include "a11y/call.h"
#include "a11y/deferred.h"
#include "a11y/kind.h"
#include "a11y/names.h"
#include "a11y/reply.h"
#include "kernel/codepage.h"

namespace w32::a11y {
namespace {

// AT-SPI's boundary types (GetTextAtOffset) and granularities (GetStringAtOffset).
enum Boundary { char_boundary = 0, word_start = 1, word_end = 2, line_start = 5, line_end = 6 };
// The values come from the client. One not listed here, like the -1 used for unlisted boundaries,
// makes span_at return the whole text.
enum Granularity { char_granularity = 0, word_granularity = 1, line_granularity = 3 };

// Byte offsets with the end excluded: {0, 4} covers bytes 0 to 3. A span taken from a client may
// lie outside the text, so utf8_slice clamps it before cutting.
struct Span {
    int start;
    int end;
};

bool is_edit(const Node& node) {
    Kind kind = kind_of(node);
    return kind == Kind::text || kind == Kind::password_text;
}

// Objects other than edits have no selection and report an empty one at 0. In an empty selection
// both ends are the caret.
Span selection_of(const Node& node) {
    if (!is_edit(node)) return Span{0, 0};
    DWORD start = 0, end = 0;
    SendMessageA(node.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return Span{static_cast<int>(start), static_cast<int>(end)};
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The offset must already lie within 0 and the text's length. The start moves back to the
// character after the nearest space, and the end passes the rest of the word and the spaces behind
// it. In "one two", offsets 0 to 3 all give {0, 4}, and offset 4 gives {4, 7}.
Span word_at(const std::string& text, int offset) {
    int n = static_cast<int>(text.size());
    int start = offset, end = offset;
    while (start > 0 && !is_space(text[static_cast<size_t>(start - 1)])) --start;
    while (end < n && !is_space(text[static_cast<size_t>(end)])) ++end;
    while (end < n && is_space(text[static_cast<size_t>(end)])) ++end;  // a word with its trailing space
    return Span{start, end};
}

// A line keeps the newline that ends it. In "ab\ncd", offset 2 is the newline and gives {0, 3};
// offset 3 gives {3, 5}.
Span line_at(const std::string& text, int offset) {
    // The search starts before the offset so that a newline at the offset ends this line instead
    // of starting the next. At offset 0 there is nothing before, and subtracting 1 would wrap
    // round and search the whole text.
    size_t before = offset > 0 ? text.rfind('\n', static_cast<size_t>(offset - 1)) : std::string::npos;
    size_t after = text.find('\n', static_cast<size_t>(offset));
    int start = before == std::string::npos ? 0 : static_cast<int>(before) + 1;
    int end = after == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(after) + 1;
    return Span{start, end};
}

Span span_at(const std::string& text, int offset, int unit) {
    int n = static_cast<int>(text.size());
    // The word and line helpers index the text from this offset without checks of their own. An
    // offset at the end stays allowed and gives an empty character span.
    offset = std::clamp(offset, 0, n);
    if (unit == char_granularity) return Span{offset, std::min(offset + 1, n)};
    if (unit == word_granularity) return word_at(text, offset);
    if (unit == line_granularity) return line_at(text, offset);
    return Span{0, n};
}

// Start and end boundaries fall together, as the spans run from one start to the next: 5 and 6
// both become line granularity.
int granularity_of_boundary(int boundary) {
    switch (boundary) {
    case char_boundary: return char_granularity;
    case word_start:
    case word_end: return word_granularity;
    case line_start:
    case line_end: return line_granularity;
    default: return -1;  // sentences and paragraphs: the whole text
    }
}

// Cuts first and converts afterwards, because offsets count ANSI bytes and a character may take
// several bytes in UTF-8. The end is clamped to no less than the start: on "hello", {2, 99} gives
// "llo" and {3, 1} gives an empty string.
std::string utf8_slice(const std::string& text, Span span) {
    int n = static_cast<int>(text.size());
    int start = std::clamp(span.start, 0, n), end = std::clamp(span.end, start, n);
    return kernel::utf8_from_ansi(std::string_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// The offsets sent are those of the ANSI text, not of the UTF-8 string beside them. They go out as
// given, so the span must already be within the text, as span_at leaves it.
DBusMessage* text_span_reply(DBusMessage* message, const std::string& text, Span span) {
    return reply_with(message, [&](DBusMessageIter* it) {
        put_string(it, utf8_slice(text, span));
        put_int(it, span.start);
        put_int(it, span.end);
    });
}

DBusMessage* get_text(const Call& call, const std::string& text) {
    std::optional<int32_t> start = int_argument(call.message, 0), end = int_argument(call.message, 1);
    if (!start || !end) return invalid_args(call.message);
    // A negative end stands for the end of the text: 2 and -1 on "hello" read "llo".
    int stop = *end < 0 ? static_cast<int>(text.size()) : *end;
    return reply_with(call.message, [&](DBusMessageIter* it) { put_string(it, utf8_slice(text, Span{*start, stop})); });
}

DBusMessage* character_at(const Call& call, const std::string& text) {
    std::optional<int32_t> offset = int_argument(call.message, 0);
    if (!offset) return invalid_args(call.message);
    bool inside = *offset >= 0 && *offset < static_cast<int>(text.size());
    // The byte is made unsigned first, since a char above 0x7F may be negative and would turn into
    // a wrong code. An offset outside the text gives 0.
    int32_t c = inside ? static_cast<int32_t>(kernel::unicode_from_ansi(static_cast<unsigned char>(text[static_cast<size_t>(*offset)]))) : 0;
    return reply_with(call.message, [&](DBusMessageIter* it) { put_int(it, c); });
}

DBusMessage* set_caret(const Call& call) {
    std::optional<int32_t> offset = int_argument(call.message, 0);
    if (!offset) return invalid_args(call.message);
    bool edit = is_edit(call.node);
    if (edit) {
        HWND hwnd = call.node.hwnd;
        int at = *offset;
        // Equal start and end leave an empty selection, which is how the caret is placed. The move
        // is deferred, so the reply says only that the object is an edit.
        defer([hwnd, at] { SendMessageA(hwnd, EM_SETSEL, static_cast<WPARAM>(at), at); });
    }
    return reply_with(call.message, [&](DBusMessageIter* it) { put_bool(it, edit); });
}

DBusMessage* extents_reply(const Call& call) {
    RECT r{};
    GetWindowRect(call.node.hwnd, &r);
    return reply_with(call.message, [&](DBusMessageIter* it) {
        // Sent as left, top, width and height in screen coordinates: corners (10, 20) and (110,
        // 50) give 10, 20, 100, 30.
        for (LONG v : {r.left, r.top, r.right - r.left, r.bottom - r.top}) put_int(it, v);
    });
}

// The text is read once and used for the whole answer, so the offsets and the string in a reply
// agree even if the edit changes later. A member not known here gives nullptr.
DBusMessage* answer_text(const Call& call) {
    std::string text = text_of(call.node);
    std::string_view m = call.member;
    if (m == "GetText") return get_text(call, text);
    if (m == "GetCharacterAtOffset") return character_at(call, text);
    if (m == "GetTextAtOffset" || m == "GetStringAtOffset") {
        std::optional<int32_t> offset = int_argument(call.message, 0), unit = int_argument(call.message, 1);
        if (!offset || !unit) return invalid_args(call.message);
        // The two members number their second argument differently: a line is 5 or 6 as a boundary
        // but 3 as a granularity.
        int granularity = m == "GetTextAtOffset" ? granularity_of_boundary(*unit) : *unit;
        return text_span_reply(call.message, text, span_at(text, *offset, granularity));
    }
    if (m == "GetNSelections") {
        Span s = selection_of(call.node);
        // There is one selection at most, and a bare caret counts as none.
        return reply_with(call.message, [&](DBusMessageIter* it) { put_int(it, s.start != s.end ? 1 : 0); });
    }
    if (m == "GetSelection") {
        Span s = selection_of(call.node);
        return reply_with(call.message, [&](DBusMessageIter* it) {
            put_int(it, s.start);
            put_int(it, s.end);
        });
    }
    if (m == "SetCaretOffset") return set_caret(call);
    if (m == "GetAttributes" || m == "GetAttributeRun") {
        std::optional<int32_t> offset = int_argument(call.message, 0);
        int at = offset.value_or(0);
        return reply_with(call.message, [&](DBusMessageIter* it) {
            put_empty_dict(it, "{ss}");
            put_int(it, at);
            put_int(it, static_cast<int>(text.size()));
        });
    }
    if (m == "GetDefaultAttributes" || m == "GetDefaultAttributeSet")
        return reply_with(call.message, [](DBusMessageIter* it) { put_empty_dict(it, "{ss}"); });
    if (m == "GetCharacterExtents" || m == "GetRangeExtents") return extents_reply(call);
    return nullptr;
}

bool text_property(const Node& node, std::string_view name, DBusMessageIter* it) {
    int value = 0;
    if (name == "CharacterCount")
        value = static_cast<int>(text_of(node).size());
    else if (name == "CaretOffset")
        value = selection_of(node).end;
    else
        return false;
    put_variant(it, "i", [&](DBusMessageIter* v) { put_int(v, value); });
    return true;
}

// --- EditableText ----------------------------------------------------------------------------

bool writable(const Node& node) {
    // Being an edit is checked first because the read-only bit has that meaning only in an edit's
    // style.
    return is_edit(node) && !(GetWindowLongA(node.hwnd, GWL_STYLE) & ES_READONLY) && IsWindowEnabled(node.hwnd);
}

// Edits and offsets here work in ANSI, so client text is converted on the way in. Nullopt means
// the argument is missing or not a string; an empty string is a valid value.
std::optional<std::string> ansi_argument(DBusMessage* message, int index) {
    std::optional<std::string> utf8 = string_argument(message, index);
    if (!utf8) return std::nullopt;
    return kernel::ansi_from_utf8(*utf8);
}

// The edit replaces the span with the text as a paste would: within its limit, telling its
// parent of the change.
void replace_later(HWND edit, Span span, std::string text) {
    // The text is captured by value, as the string passed in is gone when this runs. The edit may
    // be gone too, hence the test.
    defer([edit, span, text] {
        if (!IsWindow(edit)) return;
        // EM_REPLACESEL acts on the current selection, so the span has to be selected first. An
        // empty span inserts, and an empty text deletes.
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(span.start), span.end);
        // TRUE lets the user undo the change.
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    });
}

// Each member is reduced to a span and the text to put there, and one shared path then checks and
// applies it. Malformed arguments get an error, while a well-formed request on an edit that can't
// be written gets false.
DBusMessage* answer_editable(const Call& call) {
    std::string_view m = call.member;
    std::optional<std::string> text;
    // To EM_SETSEL, 0 and -1 mean the whole text. SetTextContents leaves the span so; the other
    // members set their own.
    Span span{0, -1};
    if (m == "SetTextContents") {
        text = ansi_argument(call.message, 0);
    } else if (m == "InsertText") {
        std::optional<int32_t> at = int_argument(call.message, 0);
        text = ansi_argument(call.message, 1);
        std::optional<int32_t> length = int_argument(call.message, 2);
        if (!at) return invalid_args(call.message);
        // The length is counted after conversion, in ANSI bytes: "hello" with 2 inserts "he". A
        // missing or negative length, or one past the end, keeps the whole text.
        if (text && length && *length >= 0 && static_cast<size_t>(*length) < text->size()) text->resize(static_cast<size_t>(*length));
        span = Span{*at, *at};
    } else if (m == "DeleteText") {
        std::optional<int32_t> start = int_argument(call.message, 0), end = int_argument(call.message, 1);
        if (!start || !end) return invalid_args(call.message);
        text = std::string();
        span = Span{*start, *end};
    } else {
        return nullptr;
    }
    if (!text) return invalid_args(call.message);
    bool can = writable(call.node);
    if (can) replace_later(call.node.hwnd, span, *text);
    // Replies before the edit has changed; true means the change is queued.
    return reply_with(call.message, [&](DBusMessageIter* it) { put_bool(it, can); });
}

bool no_property(const Node&, std::string_view, DBusMessageIter*) { return false; }
bool edits_only(const Node& node) { return is_edit(node); }

// Both lists end in a null pointer, which marks where the names stop.
constexpr const char* text_properties[] = {"CharacterCount", "CaretOffset", nullptr};
constexpr const char* no_properties[] = {nullptr};

}  // namespace

const Interface text_interface{"org.a11y.atspi.Text", has_text, answer_text, text_property, text_properties};
const Interface editable_text_interface{"org.a11y.atspi.EditableText", edits_only, answer_editable, no_property,
                                        no_properties};

}  // namespace w32::a11y
