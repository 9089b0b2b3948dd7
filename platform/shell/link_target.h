// What a link records about its target when its path is set.
#pragma once
#include "kernel/winpath.h"
#include "shell/link_file.h"

namespace w32::shell {

// The names of `path` as the file system spells them, with their attributes, sizes and times;
// names that do not exist keep their spelling and count as folders, the last as a file.
LinkTarget describe_target(const kernel::WindowsPath& path);

}  // namespace w32::shell
