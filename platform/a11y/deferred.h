// What a client asks the program to do (press a button, set a text, move the focus) is done
// after the bus has been served, from the message loop: the program's answer may open a modal
// loop, which must not run inside the bus library's dispatch.
#pragma once
#include <functional>

namespace w32::a11y {

void defer(std::function<void()> action);
// Runs what was deferred, in order; true when there was anything.
bool run_deferred();
void forget_deferred();

}  // namespace w32::a11y
