#include "lz/handles.h"
#include "lz/reset.h"

namespace w32::lz {

namespace {

constexpr INT kFirstPlainHandle = 1;

}  // namespace

std::optional<INT> HandleTable::insert(LzFile file) {
    auto shared = std::make_shared<LzFile>(std::move(file));
    std::lock_guard lock(mutex_);
    if (shared->compressed) {
        for (std::size_t i = 0; i < compressed_.size(); ++i) {
            if (!compressed_[i]) {
                compressed_[i] = std::move(shared);
                return LZ_MIN_HANDLE + INT(i);
            }
        }
        return std::nullopt;
    }
    INT handle = kFirstPlainHandle;
    for (const auto& [taken, unused] : plain_) {
        if (taken != handle) break;
        ++handle;
    }
    if (handle >= LZ_MIN_HANDLE) return std::nullopt;
    plain_.emplace(handle, std::move(shared));
    return handle;
}

std::shared_ptr<LzFile> HandleTable::find(INT handle) const {
    std::lock_guard lock(mutex_);
    if (handle >= LZ_MIN_HANDLE && handle < LZ_MIN_HANDLE + MAX_LZSTATES)
        return compressed_[std::size_t(handle - LZ_MIN_HANDLE)];
    auto it = plain_.find(handle);
    return it == plain_.end() ? nullptr : it->second;
}

void HandleTable::remove(INT handle) {
    std::shared_ptr<LzFile> closing;
    std::lock_guard lock(mutex_);
    if (handle >= LZ_MIN_HANDLE && handle < LZ_MIN_HANDLE + MAX_LZSTATES) {
        closing = std::move(compressed_[std::size_t(handle - LZ_MIN_HANDLE)]);
    } else if (auto it = plain_.find(handle); it != plain_.end()) {
        closing = std::move(it->second);
        plain_.erase(it);
    }
}

void HandleTable::clear() {
    std::lock_guard lock(mutex_);
    compressed_ = {};
    plain_.clear();
}

void reset() { handle_table().clear(); }

HandleTable& handle_table() {
    static HandleTable table;
    return table;
}

}  // namespace w32::lz
