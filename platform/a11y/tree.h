// The shape of the tree: the application holds the top-level windows, a window its child
// windows in tab order, a combo box its edit and its list, a list its items.
#pragma once
#include <vector>

#include "a11y/node.h"

namespace w32::a11y {

std::vector<Node> children_of(const Node& node);
Node parent_of(const Node& node);  // the application's parent is the desktop, outside the tree
int index_in_parent(const Node& node);  // -1 when the parent does not hold it
// The window's top-level ancestor (the combo box's for its list).
HWND top_level_of(HWND hwnd);

}  // namespace w32::a11y
