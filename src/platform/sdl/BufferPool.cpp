/*
 * Lends out byte buffers and keeps returned ones for reuse, up to a byte limit. Take and Give move
 * ownership, and kept_ follows the summed capacities of the free list.
 */
#include "BufferPool.h"

#include <algorithm>
#include <new>

namespace pp::sdl {

BufferPool::Buffer BufferPool::Take(size_t bytes) {
    auto best = free_.end();
    // Best fit: with 4, 8 and 16 bytes kept, a request for 6 gets the 8.
    for (auto it = free_.begin(); it != free_.end(); ++it)
        if (it->capacity >= bytes && (best == free_.end() || it->capacity < best->capacity)) best = it;
    if (best != free_.end()) {
        Buffer b = std::move(*best);
        free_.erase(best);
        kept_ -= b.capacity;
        return b;
    }
    Buffer b;
    b.bytes.reset(new (std::nothrow) unsigned char[bytes]);
    if (b.bytes) b.capacity = bytes;
    return b;
}

void BufferPool::Give(Buffer buffer) {
    if (!buffer || buffer.capacity > keep_) return;
    kept_ += buffer.capacity;
    free_.push_back(std::move(buffer));
    // Over the limit, the smallest go first: a large buffer serves any picture.
    std::sort(free_.begin(), free_.end(), [](const Buffer& a, const Buffer& b) { return a.capacity > b.capacity; });
    // With keep_ at 10, buffers of 8 and 6 sum to 14: the 6 goes and 8 stays.
    while (kept_ > keep_) {
        kept_ -= free_.back().capacity;
        free_.pop_back();
    }
}

void BufferPool::Clear() {
    free_.clear();
    kept_ = 0;
}

}  // namespace pp::sdl
