#pragma once

#include <string>

namespace pp::sdl {

// What decoding a picture file straight into a texture's memory came to.
struct PictureDecoded {
    bool ok = false;
    bool opaque = false;      // every alpha is 255
    bool needsAlpha = false;  // asked for without alpha, but it has transparent colours
    std::string error;
};

// Whether every pixel of `width` x `height` R, G, B, A bytes (`pitch` bytes a row) has alpha 255.
bool EveryPixelOpaque(const void* pixels, int width, int height, int pitch);

}  // namespace pp::sdl
