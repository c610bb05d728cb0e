#include "WindowScaler.h"

namespace pp::sdl {

void WindowScaler::Clear(SDL_Surface* window) {
    SDL_SetClipRect(window, nullptr);
    SDL_FillRect(window, nullptr, SDL_MapRGBA(window->format, 0, 0, 0, 255));
}

bool WindowScaler::Show(SDL_Surface* canvas, const SDL_Rect& src, const SDL_FRect& to, SDL_Surface* window) {
    // The renderer takes a drawn rectangle to whole pixels by dropping each number's fraction.
    SDL_Rect dst{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return true;
    SDL_SetClipRect(window, nullptr);
    // A render target texture is copied, not blended (SDL makes it so), and untinted: the
    // window takes the canvas's colours and leaves its alpha.
    SDL_SetSurfaceColorMod(canvas, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(canvas, 255);
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_Rect from = src;
    if (dst.w == src.w && dst.h == src.h) return SDL_BlitSurface(canvas, &from, window, &dst) == 0;
    const Uint32 format = canvas->format->format;
    if (!scratch_ || scratch_->format->format != format || scratch_->w < dst.w || scratch_->h < dst.h) {
        const int w = scratch_ && scratch_->w > dst.w ? scratch_->w : dst.w;
        const int h = scratch_ && scratch_->h > dst.h ? scratch_->h : dst.h;
        scratch_.reset();
        scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
        if (!scratch_) return false;
        SDL_SetSurfaceBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
    }
    // NOTE: the linear stretch gives a pixel from the sizes of the two rectangles alone, so a
    // corner of a larger scratch surface gets what a scratch surface of the exact size would.
    SDL_Rect part{0, 0, dst.w, dst.h};
    if (SDL_SoftStretchLinear(canvas, &from, scratch_.get(), &part) != 0) return false;
    return SDL_BlitSurface(scratch_.get(), &part, window, &dst) == 0;
}

}  // namespace pp::sdl
