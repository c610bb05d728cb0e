#pragma once

#include "SdlHandles.h"

namespace pp::sdl {

// Shows parts of the canvas in a window's own pixels exactly as SDL's software renderer copies its
// render target texture into a window with linear scaling: the part is stretched into a scratch
// surface of the canvas's layout, then copied into the window's layout. SDL makes that scratch
// surface afresh at every copy (2 MB for a 540 x 960 window at each frame shown); here it is kept
// and only grows with the window, so presenting allocates nothing (but for the first frame of a
// screen, see Release).
class WindowScaler {
public:
    // Fills the window black, as the renderer clears it.
    static void Clear(SDL_Surface* window);
    // Shows `src` of `canvas` at `dst` in the window. `dst` is in window pixels and may have
    // fractions, which are dropped as the renderer drops them. False when SDL refused.
    bool Show(SDL_Surface* canvas, const SDL_Rect& src, const SDL_FRect& dst, SDL_Surface* window);
    // Lets the scratch surface go until the next copy (it is made again then).
    void Release() { scratch_.reset(); }
    // The scratch surface's pixels (for the tests: it must not be made again for each copy).
    const void* Scratch() const { return scratch_ ? scratch_->pixels : nullptr; }

private:
    SurfacePtr scratch_;
};

}  // namespace pp::sdl
