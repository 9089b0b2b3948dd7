// DIALOGEX (DLGTEMPLATEEX) and plain DIALOG (DLGTEMPLATE) templates.
#include <windows.h>

#include <string>

#include "resource/reader.h"
#include "resource/resources.h"
#include "resource/text.h"

namespace w32::res {

namespace {

constexpr uint16_t kExtendedVersion = 1;
constexpr uint16_t kExtendedSignature = 0xFFFF;

std::string ordinal_text(uint16_t ordinal) { return "#" + std::to_string(ordinal); }

std::string text_of(const NameOrOrdinal& name) {
    return name.ordinal ? ordinal_text(*name.ordinal) : ansi_from_utf16(name.text);
}

// The predefined window classes have atoms 0x0080 to 0x0085.
std::string class_of(const NameOrOrdinal& name) {
    static const char* const kPredefined[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    constexpr uint16_t kFirstAtom = 0x0080;
    if (name.ordinal && *name.ordinal >= kFirstAtom && *name.ordinal < kFirstAtom + std::size(kPredefined))
        return kPredefined[*name.ordinal - kFirstAtom];
    return text_of(name);
}

void read_rect(Reader& reader, int& x, int& y, int& cx, int& cy) {
    x = reader.i16();
    y = reader.i16();
    cx = reader.i16();
    cy = reader.i16();
}

void read_names(Reader& reader, std::string& menu, std::string& class_name, std::string& title) {
    menu = text_of(reader.name_or_ordinal());
    class_name = class_of(reader.name_or_ordinal());
    title = text_of(reader.name_or_ordinal());
}

void read_item_names(Reader& reader, DialogItem& item) {
    item.class_name = class_of(reader.name_or_ordinal());
    item.text = text_of(reader.name_or_ordinal());
}

bool read_extended_item(Reader& reader, DialogItem& item) {
    reader.align(4);
    reader.skip(4);  // help id
    item.ex_style = reader.u32();
    item.style = reader.u32();
    read_rect(reader, item.x, item.y, item.cx, item.cy);
    item.id = static_cast<int>(static_cast<int32_t>(reader.u32()));
    read_item_names(reader, item);
    std::span<const uint8_t> extra = reader.bytes(reader.u16());
    item.creation_data.assign(extra.begin(), extra.end());
    return reader.ok();
}

bool read_plain_item(Reader& reader, DialogItem& item) {
    reader.align(4);
    item.style = reader.u32();
    item.ex_style = reader.u32();
    read_rect(reader, item.x, item.y, item.cx, item.cy);
    item.id = reader.u16();
    read_item_names(reader, item);
    // Here the size word counts itself.
    const uint16_t size = reader.u16();
    if (size == 1) return false;
    std::span<const uint8_t> extra = reader.bytes(size ? size - 2u : 0u);
    item.creation_data.assign(extra.begin(), extra.end());
    return reader.ok();
}

bool has_font(DWORD style) { return (style & DS_SETFONT) != 0; }

std::optional<DialogTemplate> parse_extended(Reader& reader) {
    DialogTemplate dialog;
    reader.skip(4);  // help id
    dialog.ex_style = reader.u32();
    dialog.style = reader.u32();
    const uint16_t count = reader.u16();
    read_rect(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    read_names(reader, dialog.menu, dialog.class_name, dialog.title);
    if (has_font(dialog.style)) {
        dialog.has_font = true;
        dialog.point_size = reader.u16();
        dialog.weight = reader.u16();
        dialog.italic = reader.u8() != 0;
        dialog.charset = reader.u8();
        dialog.face = ansi_from_utf16(reader.utf16z());
    }
    for (uint16_t i = 0; i < count && reader.ok(); ++i)
        if (!read_extended_item(reader, dialog.items.emplace_back())) return std::nullopt;
    if (!reader.ok()) return std::nullopt;
    return dialog;
}

std::optional<DialogTemplate> parse_plain(Reader& reader) {
    DialogTemplate dialog;
    dialog.style = reader.u32();
    dialog.ex_style = reader.u32();
    const uint16_t count = reader.u16();
    read_rect(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    read_names(reader, dialog.menu, dialog.class_name, dialog.title);
    if (has_font(dialog.style)) {
        dialog.has_font = true;
        dialog.point_size = reader.u16();
        dialog.face = ansi_from_utf16(reader.utf16z());
    }
    for (uint16_t i = 0; i < count && reader.ok(); ++i)
        if (!read_plain_item(reader, dialog.items.emplace_back())) return std::nullopt;
    if (!reader.ok()) return std::nullopt;
    return dialog;
}

}  // namespace

std::optional<DialogTemplate> parse_dialog(std::span<const uint8_t> data) {
    Reader probe(data);
    const uint16_t version = probe.u16();
    const uint16_t signature = probe.u16();
    if (!probe.ok()) return std::nullopt;
    Reader reader(data);
    if (version == kExtendedVersion && signature == kExtendedSignature) {
        reader.skip(4);
        return parse_extended(reader);
    }
    return parse_plain(reader);
}

}  // namespace w32::res
