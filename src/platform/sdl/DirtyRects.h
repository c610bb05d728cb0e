#pragma once

#include <SDL.h>

#include <vector>

namespace pp::sdl {

// The areas of the canvas that changed in a frame. Rectangles that overlap, or lie so close that
// one redraw of both costs about as much as two, are merged; past a handful the whole bounding
// box is redrawn, which is then cheaper than many small redraws of the same layers.
class DirtyRects {
public:
    explicit DirtyRects(SDL_Rect canvas) : canvas_(canvas) {}

    void Add(const SDL_Rect& r);
    void AddAll() { Add(canvas_); }
    bool Empty() const { return rects_.empty(); }
    void Clear() { rects_.clear(); }
    // The merged rectangles, inside the canvas and apart from each other.
    const std::vector<SDL_Rect>& Merged();

private:
    SDL_Rect canvas_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace pp::sdl
