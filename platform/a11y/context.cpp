/*
 * Holds the one Context of the process, built on first use.
 */
#include "a11y/context.h"

namespace w32::a11y {

Context& context() {
    static Context c;
    return c;
}

}  // namespace w32::a11y
