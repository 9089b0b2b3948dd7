// The objects a client meets: the application, each window, and each item of a list window.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "a11y/writer.h"

namespace w32::a11y {

struct Node {
    HWND hwnd = nullptr;  // none: the application
    int item = -1;        // an item of the list window hwnd, from 0
    bool is_application() const { return !hwnd; }
    bool is_item() const { return item >= 0; }
    bool operator==(const Node&) const = default;
};

inline constexpr const char* application_path = "/org/a11y/atspi/accessible/root";

std::string path_of(const Node& node);
// The node a path names, whether it still exists or not; nullopt for a path not of this form.
std::optional<Node> node_from_path(std::string_view path);
// The window exists and, for an item, its list still holds it.
bool alive(const Node& node);

Reference reference_of(const Node& node);
Reference null_reference();

}  // namespace w32::a11y
