// The program's resources: the .res image embedded in the executable, looked up by type and
// name, and parsers for the kinds the platform loads.
#pragma once
#include <windef.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace w32::res {

// Registers a .res image as a module and returns its instance handle (null if malformed).
HINSTANCE register_module(const uint8_t* data, size_t size);
// The raw data of a resource; type and name are strings or MAKEINTRESOURCE values.
std::optional<std::span<const uint8_t>> find(HINSTANCE module, const char* type, const char* name);

struct DialogItem {
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int id = 0;
    std::string class_name;  // predefined atoms become "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"
    std::string text;        // Windows-1252; an ordinal text (an icon id) is "#NNN"
    std::vector<uint8_t> creation_data;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string menu;
    std::string class_name;
    std::string title;
    bool has_font = false;
    int point_size = 0;
    int weight = 0;
    bool italic = false;
    int charset = 0;
    std::string face;
    std::vector<DialogItem> items;
};

// DIALOGEX templates (and plain DIALOG ones); nullopt when the data is malformed or cut.
std::optional<DialogTemplate> parse_dialog(std::span<const uint8_t> data);

}  // namespace w32::res
