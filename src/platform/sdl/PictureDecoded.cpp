/*
 * Looks at the alpha byte of each 4-byte pixel, row by row, and stops at the first below 255.
 */
#include "PictureDecoded.h"

#include <cstddef>

namespace pp::sdl {

bool EveryPixelOpaque(const void* pixels, int width, int height, int pitch) {
    // With no rows or no columns nothing is tested, so an empty picture counts as opaque.
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0xFF) return false;
    }
    return true;
}

}  // namespace pp::sdl
