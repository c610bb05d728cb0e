#pragma once

#include <optional>
#include <string>

#include "PictureDecoded.h"

namespace pp::sdl {

struct WebpHeader {
    int width = 0, height = 0;
    bool alpha = false;  // the file says it has transparent pixels
};

// Width, height and alpha from the first bytes of a WebP file, or nothing if it is not one.
std::optional<WebpHeader> ReadWebpHeader(const std::string& file);

// Decodes the WebP `file`, which must be `width` x `height`, at `pixels` (`pitch` bytes a row),
// in the same layouts as DecodePng: with `alpha` as straight R, G, B, A bytes, without it as
// SDL's RGB888 words (a file with transparent pixels is then refused with `needsAlpha`). The
// compressed file is read into memory, the picture is decoded in place. Safe on any thread.
PictureDecoded DecodeWebp(const std::string& file, int width, int height, void* pixels, int pitch, bool alpha);

}  // namespace pp::sdl
