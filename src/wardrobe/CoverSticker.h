#pragma once

namespace pp {

// A sticker placed on a magazine cover: which one (1 to kKinds, picture
// Sprites/stickers/sticker<N>), where its centre is and how wide it is, in the cover's own
// pixels (1080 x 1440, the origin at its middle, y up).
struct CoverSticker {
    static constexpr int kKinds = 18;
    static constexpr int kMaxOnCover = 8;
    static constexpr int kHalfWidth = 540, kHalfHeight = 720;
    static constexpr int kSmallest = 120, kLargest = 640, kFirstSize = 300;

    int sticker = 0;
    int x = 0;
    int y = 0;
    int size = kFirstSize;

    // Whether a cover can show it: a sticker that exists, its centre on the cover, a size between
    // the smallest and the largest.
    constexpr bool Drawable() const {
        return sticker >= 1 && sticker <= kKinds && x >= -kHalfWidth && x <= kHalfWidth && y >= -kHalfHeight &&
               y <= kHalfHeight && size >= kSmallest && size <= kLargest;
    }
    friend bool operator==(const CoverSticker&, const CoverSticker&) = default;
};

}  // namespace pp
