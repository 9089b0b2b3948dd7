#include "user/beep.h"
#include "user/reset.h"

#include <windows.h>

#include "display/host.h"

namespace w32::user {
namespace {
int beeps = 0;
}

int beep_count() { return beeps; }

void reset_beeps() { beeps = 0; }

}  // namespace w32::user

extern "C" BOOL WINAPI MessageBeep(UINT uType) {
    ++w32::user::beeps;
    w32::display::host().beep();
    return TRUE;
}
