/*
 * Presents the windows as one tree: the application at the root, top-level windows below it, then
 * their controls, with list items as leaves. Children and parents are worked out separately but
 * must agree, because index_in_parent looks a node up among its parent's children. The special
 * case in both directions is a combo box's drop-down list, which the window system parents to the
 * desktop and the tree places under its combo box.
 */
#include "a11y/tree.h"

#include <algorithm>

#include "a11y/kind.h"
#include "a11y/list_items.h"

namespace w32::a11y {
namespace {

bool is_child_of_desktop(HWND hwnd) { return GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow(); }

bool is_top_level(HWND hwnd) {
    // The style test keeps out drop-down lists, which are children of the desktop but carry
    // WS_CHILD.
    return is_child_of_desktop(hwnd) && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
}

std::vector<HWND> child_windows(HWND parent) {
    std::vector<HWND> windows;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    return windows;
}

COMBOBOXINFO combo_info(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // A refused message leaves a cleared structure, so hwndList is null and callers see no list.
    if (!SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info))) info = COMBOBOXINFO{};
    return info;
}

// A combo box's drop-down list lives on the desktop; the combo box that owns it is found
// among the windows.
HWND combo_of_list(HWND list) {
    for (HWND top : child_windows(GetDesktopWindow())) {
        // Walks each top-level branch with an explicit stack, as a combo box may sit at any depth.
        std::vector<HWND> pending{top};
        while (!pending.empty()) {
            HWND w = pending.back();
            pending.pop_back();
            if (kind_of(Node{w}) == Kind::combo_box && combo_info(w).hwndList == list) return w;
            for (HWND child : child_windows(w)) pending.push_back(child);
        }
    }
    return nullptr;
}

std::vector<Node> nodes_of(const std::vector<HWND>& windows) {
    std::vector<Node> nodes;
    for (HWND w : windows) nodes.push_back(Node{w});
    return nodes;
}

std::vector<Node> items_of(HWND list) {
    std::vector<Node> items;
    int n = item_count(list);
    for (int i = 0; i < n; ++i) items.push_back(Node{list, i});
    return items;
}

std::vector<Node> combo_children(HWND combo) {
    std::vector<Node> nodes = nodes_of(child_windows(combo));
    HWND list = combo_info(combo).hwndList;
    // The list is added only if it isn't already a child window; otherwise it would appear twice
    // and shift the indexes after it.
    if (list && std::ranges::find(nodes, Node{list}) == nodes.end()) nodes.push_back(Node{list});
    return nodes;
}

}  // namespace

std::vector<Node> children_of(const Node& node) {
    if (node.is_application()) {
        std::vector<HWND> tops = child_windows(GetDesktopWindow());
        // Drop-down lists go, since combo_children reports them under their combo box.
        std::erase_if(tops, [](HWND w) { return !is_top_level(w); });
        return nodes_of(tops);
    }
    if (node.is_item()) return {};
    Kind kind = kind_of(node);
    if (kind == Kind::combo_box) return combo_children(node.hwnd);
    if (is_list(kind)) return items_of(node.hwnd);
    return nodes_of(child_windows(node.hwnd));
}

Node parent_of(const Node& node) {
    if (node.is_application()) return Node{};
    if (node.is_item()) return Node{node.hwnd};
    // Must precede the desktop test below, which is true for these windows as well and would start
    // a search for a combo box.
    if (is_top_level(node.hwnd)) return Node{};
    if (is_child_of_desktop(node.hwnd)) {
        HWND combo = combo_of_list(node.hwnd);
        // If no combo box owns the list, the handle is null and the node is the application.
        return Node{combo};
    }
    return Node{GetAncestor(node.hwnd, GA_PARENT)};
}

int index_in_parent(const Node& node) {
    if (node.is_application()) return -1;
    if (node.is_item()) return node.item;
    std::vector<Node> siblings = children_of(parent_of(node));
    auto it = std::ranges::find(siblings, node);
    // A window its parent doesn't list gets -1, the same as the application.
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

// Climbs until the next parent is the application and returns the last window before it. From a
// drop-down list the way leads through its combo box to the dialog that holds it, not to the
// desktop.
HWND top_level_of(HWND hwnd) {
    Node node{hwnd};
    for (Node up = parent_of(node); !up.is_application(); up = parent_of(up)) node = up;
    return node.hwnd;
}

}  // namespace w32::a11y
