// What a screen reader says an object is called, and the text it reads from it.
#pragma once
#include <string>

#include "a11y/node.h"

namespace w32::a11y {

// UTF-8. The window's text without its mnemonic marks; for a control without a text of its
// own (an edit, a list, a combo box), the label that precedes it in the tab order or, failing
// that, the label right above it. A password edit's name never comes from its contents.
std::string name_of(const Node& node);

// ANSI: what the Text interface reads. A password edit shows one '*' for each character.
std::string text_of(const Node& node);
bool has_text(const Node& node);

// "&Yes" reads "Yes"; "&&" is one '&'.
std::string without_mnemonics(const std::string& text);

}  // namespace w32::a11y
