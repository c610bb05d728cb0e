#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

// A picture's pixels as the game reads them: straight (not premultiplied) R, G, B bytes when
// every pixel is opaque, R, G, B, A otherwise, rows without padding.
struct StraightPixels {
    int width = 0, height = 0;
    bool opaque = true;
    std::vector<unsigned char> bytes;
};

// Un-premultiplies a Cairo ARGB32 picture exactly as Cairo's own PNG writer rounds, with fully
// transparent pixels as all zeros. Throws on another format.
StraightPixels Straighten(cairo_surface_t* surface);

// Writes the pixels as a PNG file, only smaller than Cairo's own writer: each picture is
// compressed at zlib's best level with a few filter choices, and the smallest result is kept
// (`quick`: one try at zlib's default level, for pictures whose PNG only the checks read).
// Lossless: the file decodes to the very same pixels. Throws on failure.
void WritePng(const StraightPixels& pixels, const std::string& file, bool quick = false);
void WritePng(cairo_surface_t* surface, const std::string& file);

// Writes `bytes` to `file` whole, under a temporary name renamed over it, so an interrupted build
// never leaves a cut-off picture. Throws on failure.
void WriteFileAtomically(const std::string& file, const std::vector<unsigned char>& bytes);

}  // namespace art
