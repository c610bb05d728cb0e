#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace pp::sdl {

// Pixel buffers handed out again once given back. A picture decoded into a fresh buffer costs
// the system a cleared page for every 4 KB before the first byte lands; picture after picture, a
// buffer taken from here reuses pages already in the process.
class BufferPool {
public:
    struct Buffer {
        std::unique_ptr<unsigned char[]> bytes;
        size_t capacity = 0;
        unsigned char* data() const { return bytes.get(); }
        explicit operator bool() const { return bytes != nullptr; }
    };

    // Keeps at most `keep` bytes of buffers given back; what is beyond goes back to the system.
    explicit BufferPool(size_t keep) : keep_(keep) {}

    // The smallest kept buffer of at least `bytes`, else a new one; empty when memory is out.
    // Its contents are whatever was there before.
    Buffer Take(size_t bytes);
    void Give(Buffer buffer);
    // Hands every kept buffer back to the system.
    void Clear();
    size_t KeptBytes() const { return kept_; }

private:
    std::vector<Buffer> free_;
    size_t kept_ = 0;
    size_t keep_;
};

}  // namespace pp::sdl
