#pragma once

#include <algorithm>

namespace pp {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A rectangle in screen space: origin at the top-left corner, y grows downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect Intersect(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// The reference canvas every layout is written for; backends scale it to the window.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

}  // namespace pp
