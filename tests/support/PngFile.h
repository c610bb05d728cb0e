#pragma once
// The pictures the game writes, read back for tests: their pixels as RGB (and, from TextFile.h, a
// file's bytes).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "TextFile.h"

namespace pp::test {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// Equal within `by` on every channel: what scaling and blending leave of a colour.
inline bool Close(Rgb a, Rgb b, int by = 3) {
    return std::abs(a.r - b.r) <= by && std::abs(a.g - b.g) <= by && std::abs(a.b - b.b) <= by;
}

// A PNG file decoded by SDL_image; Ok() is false when it is missing or not a picture.
class Png {
public:
    explicit Png(const std::filesystem::path& file) {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
        if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
    }
    bool Ok() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
    }
    Rgb At(SDL_Point p) const { return At(p.x, p.y); }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, SDL_FreeSurface};
};

}  // namespace pp::test
