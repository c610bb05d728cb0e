#include "ScaledCopy.h"

#include <algorithm>
#include <cmath>

namespace pp::sdl {

namespace {
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Along one side: source pixels [from, to) of a part of `n` stretched to `m` pixels reach output
// pixels [first, last). Output pixel j samples source pixels floor(p) and floor(p) + 1 around
// p = (j + 0.5) n / m - 0.5 (or the end pixel alone, past the ends).
void Reach(int n, int m, int from, int to, int& first, int& last) {
    const double k = static_cast<double>(m) / n;
    first = std::clamp(static_cast<int>(std::floor((from - 0.5) * k - 0.5)) - 1, 0, m);
    last = std::clamp(static_cast<int>(std::ceil((to + 0.5) * k - 0.5)) + 1, first, m);
}
}  // namespace

ScaledCopy PlanScaledCopy(int pw, int ph, const SDL_FRect& dstF, const SDL_Rect& clip, int canvasW, int canvasH) {
    ScaledCopy c;
    // The software renderer keeps the whole-pixel part of the float rectangle.
    SDL_Rect dst{static_cast<int>(dstF.x), static_cast<int>(dstF.y), static_cast<int>(dstF.w), static_cast<int>(dstF.h)};
    if (dst.w <= 0 || dst.h <= 0 || pw <= 0 || ph <= 0 || clip.w <= 0 || clip.h <= 0) return c;
    SDL_Rect full{0, 0, pw, ph};
    auto finish = [&](const SDL_Rect& source, const SDL_Rect& placed) {
        SDL_Rect b;
        if (!SDL_IntersectRect(&placed, &clip, &b)) return c;
        c.visible = true;
        c.source = source;
        c.w = placed.w;
        c.h = placed.h;
        c.at = {placed.x, placed.y};
        c.stretched = !(source.x == 0 && source.y == 0 && source.w == pw && source.h == ph && placed.w == pw && placed.h == ph);
        c.bounds = b;
        return c;
    };
    if (dst.w == pw && dst.h == ph) return finish(full, dst);
    // Reaching past the canvas, SDL stretches the whole picture to the drawn size first.
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > canvasW || dst.y + dst.h > canvasH) return finish(full, dst);
    // Inside it, SDL cuts the picture to the clip and stretches the rounded part.
    double sw = static_cast<double>(dst.w) / pw, sh = static_cast<double>(dst.h) / ph;
    double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y;
    double dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    double sx0 = 0, sy0 = 0, sx1 = pw, sy1 = ph;
    if (dx0 < 0) { sx0 -= dx0 / sw; dx0 = 0; }
    if (dx1 > clip.w) { sx1 -= (dx1 - clip.w) / sw; dx1 = clip.w; }
    if (dy0 < 0) { sy0 -= dy0 / sh; dy0 = 0; }
    if (dy1 > clip.h) { sy1 -= (dy1 - clip.h) / sh; dy1 = clip.h; }
    dx0 += clip.x; dx1 += clip.x; dy0 += clip.y; dy1 += clip.y;
    SDL_Rect source{Round(sx0), Round(sy0), Round(sx1 - sx0), Round(sy1 - sy0)};
    SDL_Rect placed{Round(dx0), Round(dy0), Round(dx1 - dx0), Round(dy1 - dy0)};
    SDL_IntersectRect(&full, &source, &source);
    SDL_Rect inClip;
    if (!SDL_IntersectRect(&clip, &placed, &inClip) || source.w <= 0 || source.h <= 0) return c;
    return finish(source, inClip);
}

SDL_Rect StretchedReach(const ScaledCopy& c, const SDL_Rect& stored) {
    if (!c.stretched) return {c.at.x + stored.x, c.at.y + stored.y, stored.w, stored.h};
    if (c.source.w <= 0 || c.source.h <= 0) return {};
    int x0, x1, y0, y1;
    Reach(c.source.w, c.w, stored.x - c.source.x, stored.x + stored.w - c.source.x, x0, x1);
    Reach(c.source.h, c.h, stored.y - c.source.y, stored.y + stored.h - c.source.y, y0, y1);
    return {c.at.x + x0, c.at.y + y0, x1 - x0, y1 - y0};
}

}  // namespace pp::sdl
