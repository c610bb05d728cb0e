#pragma once

#include <SDL.h>

namespace pp::sdl {

// Where SDL's software renderer puts a picture of `pictureW` x `pictureH` copied to `dst` (the
// float rectangle of the draw call) with the clip rectangle `clip` on a `canvasW` x `canvasH`
// target, told as: stretch the part `source` of the picture to `w` x `h`, then copy that 1:1 with
// its top-left at `at`, clipped to `clip`.
//
// NOTE: SDL rounds a clipped scaled copy's source rectangle to whole pixels, so the same picture
// drawn with a smaller clip would have other pixels. Drawing the stretched result 1:1 instead is
// exact under any clip: a dirty rectangle can be redrawn alone and match a full redraw.
struct ScaledCopy {
    bool visible = false;
    bool stretched = false;  // false: the picture is copied at its own size
    SDL_Rect source{};
    int w = 0, h = 0;
    SDL_Point at{};
    SDL_Rect bounds{};  // the pixels it can touch: within clip
};

ScaledCopy PlanScaledCopy(int pictureW, int pictureH, const SDL_FRect& dst, const SDL_Rect& clip, int canvasW, int canvasH);

// The pixels of the target that `copy` can change when the picture is fully transparent outside
// `stored` (a rectangle of the picture): the stored part moved into place, or, stretched, every
// pixel whose linear sampling may reach into the part, with a pixel to spare on each side.
SDL_Rect StretchedReach(const ScaledCopy& copy, const SDL_Rect& stored);

}  // namespace pp::sdl
