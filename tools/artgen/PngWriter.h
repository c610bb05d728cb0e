#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Writes a Cairo ARGB32 picture as a PNG file with the same pixels Cairo's own writer gives
// (straight alpha, rounded the same way; RGB without alpha when every pixel is opaque), only
// smaller: each picture is compressed at zlib's best level with a few filter choices, and the
// smallest result is kept. Lossless: the file decodes to the very same pixels. Throws on failure.
void WritePng(cairo_surface_t* surface, const std::string& file);

}  // namespace art
