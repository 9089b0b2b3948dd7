/*
 * Turns nodes into the object paths clients use and back again, and checks whether a node still
 * exists. A path is the window prefix, the handle in decimal and, for an item, an underscore and
 * its index: item 3 of window 16 ends in w16_3. Parsing looks only at the form, so a caller that
 * needs a live object asks alive() afterwards.
 */
#include "a11y/node.h"

#include <charconv>

#include "a11y/context.h"
#include "a11y/list_items.h"

namespace w32::a11y {
namespace {

constexpr std::string_view window_prefix = "/org/a11y/atspi/accessible/w";

std::optional<uintptr_t> number(std::string_view text) {
    uintptr_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12x" stops early and an empty string has none, so both are
    // refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string path_of(const Node& node) {
    if (node.is_application()) return application_path;
    std::string path(window_prefix);
    path += std::to_string(reinterpret_cast<uintptr_t>(node.hwnd));
    if (node.is_item()) {
        path += '_';
        path += std::to_string(node.item);
    }
    return path;
}

std::optional<Node> node_from_path(std::string_view path) {
    if (path == application_path) return Node{};
    if (!path.starts_with(window_prefix)) return std::nullopt;
    std::string_view rest = path.substr(window_prefix.size());
    size_t underscore = rest.find('_');
    std::optional<uintptr_t> window = number(rest.substr(0, underscore));
    // A null handle would make the node mean the application, which has its own path.
    if (!window || *window == 0) return std::nullopt;
    Node node{reinterpret_cast<HWND>(*window), -1};
    if (underscore == std::string_view::npos) return node;
    std::optional<uintptr_t> item = number(rest.substr(underscore + 1));
    // The limit keeps the cast to int from going negative, since a negative item means the window
    // itself.
    if (!item || *item > 0x7FFFFFFF) return std::nullopt;
    node.item = static_cast<int>(*item);
    return node;
}

bool alive(const Node& node) {
    if (node.is_application()) return true;
    if (!IsWindow(node.hwnd)) return false;
    return !node.is_item() || node.item < item_count(node.hwnd);
}

Reference reference_of(const Node& node) { return Reference{context().bus_name, path_of(node)}; }

Reference null_reference() { return Reference{"", "/org/a11y/atspi/null"}; }

}  // namespace w32::a11y
