#pragma once

#include <algorithm>

#include "platform/Math.h"

namespace pp::sdl {

// Where the reference canvas sits inside a window of another shape: scaled to fit, centred, with
// bars on the sides that do not match.
struct Letterbox {
    float x = 0;
    float y = 0;
    float scale = 1;

    static Letterbox Fit(float windowW, float windowH) {
        Letterbox b;
        if (windowW <= 0 || windowH <= 0) return b;
        b.scale = std::min(windowW / kCanvasWidth, windowH / kCanvasHeight);
        b.x = (windowW - kCanvasWidth * b.scale) / 2;
        b.y = (windowH - kCanvasHeight * b.scale) / 2;
        return b;
    }
    float Width() const { return kCanvasWidth * scale; }
    float Height() const { return kCanvasHeight * scale; }
    // A window point in canvas pixels (top-left origin); points on the bars fall outside the canvas.
    Vec2 ToCanvas(Vec2 window) const { return {(window.x - x) / scale, (window.y - y) / scale}; }
    Vec2 ToWindow(Vec2 canvas) const { return {x + canvas.x * scale, y + canvas.y * scale}; }
};

}  // namespace pp::sdl
