// The current directory, which is the host's: tests and the harness may set it directly.
#pragma once
#include <string>

namespace w32::kernel {

// False with the reason when the host folder cannot be entered.
bool use_current_directory(const std::string& host_dir, std::string* reason = nullptr);

}  // namespace w32::kernel
