#include "kernel/reset.h"

namespace w32::kernel {

void reset() {
    reset_file_handles();
    reset_searches();
    reset_memory_blocks();
    reset_open_files();
}

}  // namespace w32::kernel
