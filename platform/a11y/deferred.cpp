/*
 * Keeps a first-in, first-out queue of actions. Each leaves the queue before it runs, so a nested
 * run_deferred cannot start it again, and actions deferred meanwhile run in the same pass.
 */
#include "a11y/deferred.h"

#include <deque>

namespace w32::a11y {
namespace {

std::deque<std::function<void()>>& pending() {
    static std::deque<std::function<void()>> actions;
    return actions;
}

}  // namespace

void defer(std::function<void()> action) { pending().push_back(std::move(action)); }

bool run_deferred() {
    bool any = !pending().empty();
    while (!pending().empty()) {
        std::function<void()> action = std::move(pending().front());
        pending().pop_front();
        action();
    }
    return any;
}

void forget_deferred() { pending().clear(); }

}  // namespace w32::a11y
