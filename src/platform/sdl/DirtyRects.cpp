#include "DirtyRects.h"

namespace pp::sdl {

namespace {
constexpr size_t kMostRects = 8;
// Merging two rectangles is worth it while their union wastes at most this many pixels: a draw
// call of each layer over a rectangle costs about as much as this many pixels of drawing.
constexpr long long kSlackPixels = 64 * 64;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
}  // namespace

void DirtyRects::Add(const SDL_Rect& r) {
    SDL_Rect inside;
    if (SDL_IntersectRect(&r, &canvas_, &inside)) rects_.push_back(inside);
}

const std::vector<SDL_Rect>& DirtyRects::Merged() {
    bool merged = true;
    while (merged && rects_.size() > 1) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                SDL_Rect u = Union(rects_[i], rects_[j]);
                if (SDL_HasIntersection(&rects_[i], &rects_[j]) || Area(u) <= Area(rects_[i]) + Area(rects_[j]) + kSlackPixels) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
    }
    if (rects_.size() > kMostRects) {
        SDL_Rect all = rects_.front();
        for (const SDL_Rect& r : rects_) all = Union(all, r);
        rects_.assign(1, all);
    }
    return rects_;
}

}  // namespace pp::sdl
