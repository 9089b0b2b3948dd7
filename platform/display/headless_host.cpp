#include "display/headless_host.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace w32::display {

void HeadlessHost::wait(int timeout_ms) {
    if (timeout_ms < 0) {
        if (!told_about_endless_wait_) {
            std::fputs("w32: headless display: the program waits for input that cannot arrive; "
                       "end it with SIGINT or SIGTERM\n", stderr);
            told_about_endless_wait_ = true;
        }
        pause();
        return;
    }
    // A signal cuts the sleep short; the caller looks at its timers again either way.
    timespec duration{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    nanosleep(&duration, nullptr);
}

}  // namespace w32::display
