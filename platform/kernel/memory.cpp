// GlobalAlloc and LocalAlloc with their families. A fixed block's handle is its address; a
// movable block's handle is its record, and GlobalLock gives its address and counts the locks.
// Every block starts zeroed, which GMEM_ZEROINIT asks for and the rest may rely on harmlessly.
#include "kernel/errors.h"
#include "kernel/reset.h"

#include <winbase.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

using namespace w32::kernel;

namespace {

struct Block {
    std::unique_ptr<char[]> data;
    SIZE_T size = 0;
    bool movable = false;
    DWORD locks = 0;
};

std::mutex blocks_mutex;
std::unordered_map<HANDLE, std::unique_ptr<Block>> blocks;

HANDLE allocate(UINT flags, SIZE_T bytes) {
    auto block = std::make_unique<Block>();
    // A block of no bytes still gets an address of its own.
    block->data.reset(new (std::nothrow) char[bytes ? bytes : 1]());
    if (!block->data) return fail(ERROR_NOT_ENOUGH_MEMORY, HANDLE{nullptr});
    block->size = bytes;
    block->movable = flags & GMEM_MOVEABLE;
    HANDLE handle = block->movable ? static_cast<HANDLE>(block.get()) : static_cast<HANDLE>(block->data.get());
    std::lock_guard lock(blocks_mutex);
    blocks.emplace(handle, std::move(block));
    return handle;
}

Block* block_of(HANDLE handle) {
    const auto found = blocks.find(handle);
    return found == blocks.end() ? nullptr : found->second.get();
}

LPVOID lock_block(HANDLE handle) {
    std::lock_guard lock(blocks_mutex);
    Block* block = block_of(handle);
    if (!block) return fail(ERROR_INVALID_HANDLE, LPVOID{nullptr});
    if (block->movable) ++block->locks;
    return block->data.get();
}

// TRUE while locks remain; FALSE with NO_ERROR when the last one goes or there was none.
BOOL unlock_block(HANDLE handle) {
    std::lock_guard lock(blocks_mutex);
    Block* block = block_of(handle);
    if (!block) return fail(ERROR_INVALID_HANDLE, FALSE);
    if (block->locks > 0) --block->locks;
    if (block->locks > 0) return TRUE;
    return fail(NO_ERROR, FALSE);
}

HANDLE free_block(HANDLE handle) {
    std::lock_guard lock(blocks_mutex);
    if (blocks.erase(handle) == 0) return fail(ERROR_INVALID_HANDLE, handle);
    return nullptr;
}

}  // namespace

void w32::kernel::reset_memory_blocks() {
    std::lock_guard lock(blocks_mutex);
    blocks.clear();
}

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) { return allocate(uFlags, dwBytes); }
LPVOID WINAPI GlobalLock(HGLOBAL hMem) { return lock_block(hMem); }
BOOL WINAPI GlobalUnlock(HGLOBAL hMem) { return unlock_block(hMem); }
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) { return free_block(hMem); }

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
    std::lock_guard lock(blocks_mutex);
    const Block* block = block_of(hMem);
    if (!block) return fail(ERROR_INVALID_HANDLE, SIZE_T{0});
    return block->size;
}

HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) { return allocate(uFlags, uBytes); }
LPVOID WINAPI LocalLock(HLOCAL hMem) { return lock_block(hMem); }
BOOL WINAPI LocalUnlock(HLOCAL hMem) { return unlock_block(hMem); }
HLOCAL WINAPI LocalFree(HLOCAL hMem) { return free_block(hMem); }
}
