// MessageBeep, observable by tests.
#pragma once

namespace w32::user {

int beep_count();

}  // namespace w32::user
