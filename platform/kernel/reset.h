// Emptying the kernel's handle tables when the platform stops: open files, searches, memory
// blocks and the marks of open files. The prefix, the drives and the current directory stay: they belong to
// the process, which opened the prefix before the platform started.
#pragma once

namespace w32::kernel {

void reset();

// Its parts, each with its table.
void reset_file_handles();
void reset_searches();
void reset_memory_blocks();
void reset_open_files();

}  // namespace w32::kernel
