// The states of an object, as AT-SPI numbers them (one bit each, in two 32-bit words).
#pragma once
#include <cstdint>

#include "a11y/node.h"

namespace w32::a11y {

enum class State : int {
    active = 1, checked = 4, defunct = 6, editable = 7, enabled = 8, focusable = 11, focused = 12,
    modal = 16, multi_line = 17, multiselectable = 18, selectable = 22, selected = 23, sensitive = 24,
    showing = 25, single_line = 26, visible = 30, checkable = 41, is_default = 39, read_only = 43,
};

using StateSet = uint64_t;

constexpr StateSet bit(State s) { return StateSet{1} << static_cast<int>(s); }
constexpr bool has(StateSet set, State s) { return (set & bit(s)) != 0; }

StateSet states_of(const Node& node);  // a node that is gone is defunct
// The AT-SPI name of a state, for the StateChanged event.
const char* state_name(int state);
void put_states(DBusMessageIter* it, StateSet set);

}  // namespace w32::a11y
