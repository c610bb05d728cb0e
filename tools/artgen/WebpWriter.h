#pragma once

#include <string>

#include "PngWriter.h"

namespace art {

// Writes the pixels as a lossless WebP file at libwebp's highest effort (or the one given), keeping the colour under
// fully transparent pixels, and checks that the file decodes to exactly these pixels (throws if
// not, or on any other failure). A picture with no transparent pixel is stored without alpha.
//
// The highest effort costs seconds a picture, so with a `cacheDir` each encoded file is kept
// there under a hash of its pixels and reused by the next build that draws the same picture.
// NOTE: a cached file is used only after it was decoded and found equal to the pixels drawn now,
// so a stale, damaged or colliding entry can cost time but never ship a wrong picture.
// `effort` is libwebp's lossless preset, 0 to 9.
void WriteWebp(const StraightPixels& pixels, const std::string& file, const std::string& cacheDir, int effort = 9);

// Removes the cached files no build has used for `days` days.
void PruneWebpCache(const std::string& cacheDir, int days);

}  // namespace art
