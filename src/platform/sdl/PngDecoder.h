#pragma once

#include <string>

#include "PictureDecoded.h"

namespace pp::sdl {

// Decodes the PNG `file`, which must be `width` x `height`, at `pixels` (`pitch` bytes a row):
// with `alpha` as 8-bit R, G, B, A bytes (SDL's RGBA32, what SDL_image decodes to), without it as
// SDL's RGB888 words. Straight into a texture's memory or a reused buffer, with no picture-sized
// allocation of its own. Safe to run on any thread.
PictureDecoded DecodePng(const std::string& file, int width, int height, void* pixels, int pitch, bool alpha);

}  // namespace pp::sdl
