#include "registry/regedit4.h"

#include <winreg.h>

#include <algorithm>

#include "kernel/ansichar.h"

namespace w32::registry {
namespace {

constexpr std::string_view signature = "REGEDIT4";
constexpr size_t hex_line_width = 76;  // regedit keeps its lines within 80 columns
constexpr size_t piece_size = 64 * 1024;  // of the text handed on while it is made

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    Parser(std::string_view text, std::span<const RootName> roots, Key& root, ParseError& error)
        : text_(text), roots_(roots), root_(root), error_(error) {}

    bool parse() {
        std::string_view line;
        while (next_line(line) && trimmed(line).empty()) {
        }
        if (trimmed(line) != signature) return fail("the file does not begin with REGEDIT4");
        while (next_line(line)) {
            line = trimmed(line);
            if (line.empty() || line.front() == ';') continue;
            if (!(line.front() == '[' ? parse_header(line) : parse_value(line))) return false;
        }
        return true;
    }

private:
    bool next_line(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        ++line_;
        return true;
    }

    bool fail(std::string what) {
        error_.line = std::max(line_, 1);  // an empty file fails at its first line
        error_.what = std::move(what);
        return false;
    }

    bool parse_header(std::string_view line) {
        if (line.back() != ']') return fail("a key header ends with ]");
        std::string_view path = line.substr(1, line.size() - 2);
        const size_t slash = path.find('\\');
        const std::string_view root_name = path.substr(0, slash);
        const RootName* named = nullptr;
        for (const RootName& root : roots_)
            if (kernel::names_equal(root.name, root_name)) named = &root;
        if (!named) return fail("unknown root key \"" + std::string(root_name) + "\"");
        KeyPath names = named->path;
        for (std::string_view rest = path.substr(slash == std::string_view::npos ? path.size() : slash);
             !rest.empty();) {
            rest.remove_prefix(1);
            const std::string_view name = rest.substr(0, rest.find('\\'));
            if (name.empty()) return fail("a key name is empty");
            names.emplace_back(name);
            rest.remove_prefix(name.size());
        }
        key_ = &root_.make(names);
        return true;
    }

    // A quoted text at the start of `rest`, which moves past it.
    bool parse_quoted(std::string_view& rest, std::string& out) {
        if (rest.empty() || rest.front() != '"') return fail("a quoted text was expected");
        for (size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == '"') {
                rest.remove_prefix(i + 1);
                return true;
            }
            if (rest[i] == '\\') {
                if (++i == rest.size() || (rest[i] != '\\' && rest[i] != '"'))
                    return fail("only \\\\ and \\\" are escapes in a quoted text");
            }
            out += rest[i];
        }
        return fail("a quoted text is not closed");
    }

    bool parse_value(std::string_view line) {
        if (!key_) return fail("a value before the first key header");
        std::string name;
        std::string_view rest = line;
        if (rest.front() == '@')
            rest.remove_prefix(1);
        else if (!parse_quoted(rest, name))
            return false;
        rest = trimmed(rest);
        if (rest.empty() || rest.front() != '=') return fail("a value name is followed by =");
        rest = trimmed(rest.substr(1));
        DWORD type = REG_SZ;
        std::string data;
        if (!parse_data(rest, type, data)) return false;
        key_->set_value(name, type, data);
        return true;
    }

    bool parse_data(std::string_view rest, DWORD& type, std::string& data) {
        if (!rest.empty() && rest.front() == '"') {
            if (!parse_quoted(rest, data)) return false;
            if (!trimmed(rest).empty()) return fail("text after the closing quote");
            data += '\0';
            return true;
        }
        if (rest.starts_with("dword:")) return parse_dword(rest.substr(6), type, data);
        if (rest.starts_with("hex:")) {
            type = REG_BINARY;
            return parse_hex(rest.substr(4), data);
        }
        if (rest.starts_with("hex(")) {
            const size_t close = rest.find("):");
            if (close == std::string_view::npos || close == 4 || close > 12) return fail("hex( is followed by a type and ):");
            type = 0;
            for (char c : rest.substr(4, close - 4)) {
                if (hex_digit(c) < 0) return fail("a value type is hexadecimal");
                type = type << 4 | static_cast<DWORD>(hex_digit(c));
            }
            return parse_hex(rest.substr(close + 2), data);
        }
        return fail("a value is a quoted text, dword: or hex:");
    }

    bool parse_dword(std::string_view digits, DWORD& type, std::string& data) {
        digits = trimmed(digits);
        if (digits.empty() || digits.size() > 8) return fail("dword: is followed by 1 to 8 hexadecimal digits");
        DWORD number = 0;
        for (char c : digits) {
            if (hex_digit(c) < 0) return fail("dword: is followed by 1 to 8 hexadecimal digits");
            number = number << 4 | static_cast<DWORD>(hex_digit(c));
        }
        type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8) data += static_cast<char>(number >> shift & 0xFF);
        return true;
    }

    // Bytes as two hexadecimal digits, separated by commas; a backslash after a comma continues
    // the list on the next line.
    bool parse_hex(std::string_view rest, std::string& data) {
        rest = trimmed(rest);
        while (!rest.empty()) {
            if (rest == "\\") {
                std::string_view line;
                if (!next_line(line)) return fail("the file ends inside a hex: value");
                rest = trimmed(line);
                continue;
            }
            if (rest.size() < 2 || hex_digit(rest[0]) < 0 || hex_digit(rest[1]) < 0)
                return fail("a byte is two hexadecimal digits");
            data += static_cast<char>(hex_digit(rest[0]) << 4 | hex_digit(rest[1]));
            rest = trimmed(rest.substr(2));
            if (rest.empty()) break;
            if (rest.front() != ',') return fail("bytes are separated by commas");
            rest = trimmed(rest.substr(1));
            if (rest.empty()) return fail("a comma ends the bytes");
        }
        return true;
    }

    std::string_view text_;
    std::span<const RootName> roots_;
    Key& root_;
    ParseError& error_;
    size_t pos_ = 0;
    int line_ = 0;
    Key* key_ = nullptr;
};

// Appends `text` between quotes, a backslash before each backslash and quote, written in place
// in room made for every character escaped. A value's data (`is_data`) cannot hold a line break
// or a NUL: at one, `out` is cut back and the answer is false, for the data to be written as hex
// instead.
bool append_quoted(std::string& out, std::string_view text, bool is_data) {
    const size_t start = out.size();
    out.resize(start + 2 * text.size() + 2);
    char* at = out.data() + start;
    *at++ = '"';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= '"' || c == '\\') {
            if (c == '\\' || c == '"') {
                *at++ = '\\';
            } else if (is_data && (c == '\0' || c == '\r' || c == '\n')) {
                out.resize(start);
                return false;
            }
        }
        *at++ = c;
    }
    *at++ = '"';
    out.resize(static_cast<size_t>(at - out.data()));
    return true;
}

// A REG_SZ that a quoted text holds exactly, as one: one terminator at the end, no line breaks.
bool append_plain_text(std::string& out, const Value& value) {
    const std::string_view data = value.data;
    return value.type == REG_SZ && !data.empty() && data.back() == '\0' &&
           append_quoted(out, data.substr(0, data.size() - 1), true);
}

constexpr char hex_digits[] = "0123456789abcdef";

void append_hex(std::string& out, size_t line_start, std::string_view data) {
    for (size_t i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out += hex_digits[byte >> 4];
        out += hex_digits[byte & 15];
        if (i + 1 == data.size()) break;
        out += ',';
        if (out.size() - line_start >= hex_line_width) {
            out += "\\\r\n  ";
            line_start = out.size() - 2;
        }
    }
}

// `number` in lower-case hexadecimal, at least `min_digits` long with leading zeros.
void append_hex_number(std::string& out, DWORD number, int min_digits) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = hex_digits[number & 15];
        number >>= 4;
    } while (number != 0 || count < min_digits);
    while (count > 0) out += digits[--count];
}

// The data after the '=': a quoted text, dword: or hex:, the line starting at `line_start`.
void append_data(std::string& out, size_t line_start, const Value& value) {
    if (append_plain_text(out, value)) return;
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[i]);
        out += "dword:";
        append_hex_number(out, number, 8);
        return;
    }
    if (value.type == REG_BINARY) {
        out += "hex:";
    } else {
        out += "hex(";
        append_hex_number(out, value.type, 1);
        out += "):";
    }
    append_hex(out, line_start, value.data);
}

void append_value(std::string& out, const Value& value) {
    const size_t line_start = out.size();
    if (value.name.empty())
        out += '@';
    else
        append_quoted(out, value.name, false);
    out += '=';
    append_data(out, line_start, value);
    out += "\r\n";
}

// The header of the key at `path`, named from the longest written root that holds it.
std::string header_of(const KeyPath& path, std::span<const RootName> roots) {
    const RootName* best = nullptr;
    for (const RootName& root : roots) {
        if (!root.written || root.path.size() > path.size() || (best && best->path.size() >= root.path.size()))
            continue;
        bool holds = true;
        for (size_t i = 0; i < root.path.size() && holds; ++i) holds = kernel::names_equal(root.path[i], path[i]);
        if (holds) best = &root;
    }
    std::string header = "[";
    header += best ? best->name : "";
    for (size_t i = best ? best->path.size() : 0; i < path.size(); ++i) header += "\\" + path[i];
    return header + "]\r\n";
}

// The text made so far, handed on a piece at a time.
struct Output {
    std::string text;
    const std::function<void(std::string_view)>& put;

    // Called between lines, so that a piece ends with a whole line.
    void hand_on_when_full() {
        if (text.size() < piece_size) return;
        put(text);
        text.clear();
    }
};

void append_key(Output& out, const Key& key, KeyPath& path, std::span<const RootName> roots) {
    if (!path.empty() || !key.values().empty()) {
        out.text += "\r\n";
        out.text += header_of(path, roots);
        for (const Value value : key.values()) {
            append_value(out.text, value);
            out.hand_on_when_full();
        }
    }
    for (const auto& subkey : key.subkeys()) {
        path.push_back(subkey->name());
        append_key(out, *subkey, path, roots);
        path.pop_back();
    }
}

}  // namespace

bool parse_regedit4(std::string_view text, std::span<const RootName> roots, Key& root, ParseError& error) {
    return Parser(text, roots, root, error).parse();
}

void write_regedit4(const Key& root, std::span<const RootName> roots,
                    const std::function<void(std::string_view)>& put) {
    Output out{std::string(signature), put};
    out.text.reserve(piece_size + hex_line_width * 4);
    out.text += "\r\n";
    KeyPath path;
    append_key(out, root, path, roots);
    out.text += "\r\n";
    put(out.text);
}

std::string format_regedit4(const Key& root, std::span<const RootName> roots) {
    std::string text;
    write_regedit4(root, roots, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace w32::registry
