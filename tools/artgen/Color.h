#pragma once

#include <optional>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
constexpr Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// The art direction's "tint" is +40 % white and "shade" -25 %: the defaults say so.
constexpr Rgb Tint(Rgb c, double amount = 0.4) { return Mix(c, {1, 1, 1}, amount); }
constexpr Rgb Shade(Rgb c, double amount = 0.25) { return Mix(c, {0, 0, 0}, amount); }

// The colour a garment's cloth is drawn in; none: the garment's own colours, as the game ships it.
using Cloth = std::optional<Rgb>;

}  // namespace art
