#include "ColourGrade.h"

#include <algorithm>
#include <cmath>

namespace pp::grade {

namespace {

struct Rgbf {
    float r, g, b;
};

float Luma(const Rgbf& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Saturation moved about the pixel's own brightness: 0 grey, 1 as it is, above 1 stronger.
Rgbf Saturate(const Rgbf& c, float by) {
    const float y = Luma(c);
    return {y + (c.r - y) * by, y + (c.g - y) * by, y + (c.b - y) * by};
}

Rgbf Contrast(const Rgbf& c, float by, float around = 128) {
    return {around + (c.r - around) * by, around + (c.g - around) * by, around + (c.b - around) * by};
}

Rgbf Mix(const Rgbf& c, const Rgbf& with, float share) {
    return {c.r + (with.r - c.r) * share, c.g + (with.g - c.g) * share, c.b + (with.b - c.b) * share};
}

Rgbf Graded(ColourGrade g, Rgbf c) {
    switch (g) {
        case ColourGrade::Warm:  // golden afternoon light: reds and yellows up, blues down
            c = Saturate(c, 1.1f);
            return {c.r * 1.06f + 22, c.g * 1.0f + 8, c.b * 0.72f};
        case ColourGrade::Cool:  // a winter morning: blue and teal up, red down
            return {c.r * 0.78f, c.g * 0.96f + 10, c.b * 1.04f + 34};
        case ColourGrade::BlackAndWhite: {  // an old newspaper photo, a touch more contrast
            const float y = Luma(c);
            return Contrast({y, y, y}, 1.12f);
        }
        case ColourGrade::Pop:  // poster colours: far stronger saturation and contrast
            return Contrast(Saturate(c, 1.8f), 1.18f);
        case ColourGrade::Dreamy:  // soft and pale: lifted towards a pink haze, less contrast
            return Mix(Saturate(c, 0.6f), {255, 226, 246}, 0.45f);
        case ColourGrade::None: break;
    }
    return c;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

std::string_view Name(ColourGrade g) {
    switch (g) {
        case ColourGrade::Warm: return "warm";
        case ColourGrade::Cool: return "cool";
        case ColourGrade::BlackAndWhite: return "bw";
        case ColourGrade::Pop: return "pop";
        case ColourGrade::Dreamy: return "dreamy";
        case ColourGrade::None: break;
    }
    return "";
}

ColourGrade FromNumber(int n) { return n >= 1 && n <= kCount ? static_cast<ColourGrade>(n) : ColourGrade::None; }

Rgb8 Apply(ColourGrade g, Rgb8 c) {
    const Rgbf out = Graded(g, {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)});
    return {Byte(out.r), Byte(out.g), Byte(out.b)};
}

void ApplyArgb(ColourGrade g, uint32_t* pixels, size_t count) {
    if (g == ColourGrade::None) return;
    // Each channel's result depends on all three, but a photo repeats colours a lot: a small
    // cache of the last colour keeps flat walls and floors cheap.
    uint32_t lastIn = 0, lastOut = 0;
    bool have = false;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t rgb = p & 0x00FFFFFFu;
        if (!have || rgb != lastIn) {
            const Rgb8 o =
                Apply(g, {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
            lastIn = rgb;
            lastOut = (static_cast<uint32_t>(o.r) << 16) | (static_cast<uint32_t>(o.g) << 8) | o.b;
            have = true;
        }
        pixels[i] = (p & 0xFF000000u) | lastOut;
    }
}

}  // namespace pp::grade
