#pragma once

#include <string>

namespace pp::sdl {

struct PngDecoded {
    bool ok = false;
    bool opaque = false;      // every alpha is 255
    bool needsAlpha = false;  // asked for without alpha, but it has transparent colours
    std::string error;
};

// Decodes the PNG `file`, which must be `width` x `height`, at `pixels` (`pitch` bytes a row):
// with `alpha` as 8-bit R, G, B, A bytes (SDL's RGBA32, what SDL_image decodes to), without it as
// SDL's RGB888 words. Straight into a texture's memory or a reused buffer, with no picture-sized
// allocation of its own. Safe to run on any thread.
PngDecoded DecodePng(const std::string& file, int width, int height, void* pixels, int pitch, bool alpha);

}  // namespace pp::sdl
