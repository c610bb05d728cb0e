#pragma once

#include <optional>
#include <string>

#include "PngWriter.h"
#include "platform/sdl/PictureOffsets.h"
#include "platform/sdl/PicturePatches.h"

namespace art {

// A picture as it is shipped: only the rectangle around its visible pixels, and where that sits.
// Outside it every pixel is fully transparent with the colour zero (as Straighten leaves them),
// so the game rebuilds the whole picture from the part and draws it pixel for pixel as drawn:
// positions, sizes and scaling keep to the whole picture.
struct StoredPicture {
    StraightPixels pixels;
    pp::sdl::PictureOffset offset;
    bool Cropped() const { return pixels.width != offset.width || pixels.height != offset.height; }
};

// Cuts `drawn` to the smallest rectangle holding every pixel that is not fully transparent,
// widened by one pixel where the picture has room. That transparent rim keeps the stored part a
// picture with transparency, so the game decodes it in the same layout and blends it with the
// same code as the whole picture. A picture without a transparent pixel to spare stays whole; one
// with no visible pixel at all keeps a single transparent pixel.
StoredPicture CropToVisible(const StraightPixels& drawn);

// A rectangle of a picture, in pixels.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool Inside(const Area& o) const {
        return x >= o.x && y >= o.y && x + width <= o.x + o.width && y + height <= o.y + o.height;
    }
};

// The smallest rectangle holding every pixel in which `a` and `b` (of one size and the same
// layout) differ; nothing where they are the same.
std::optional<Area> Difference(const StraightPixels& a, const StraightPixels& b);

// The pixels of `area` of `from`, without alpha where all of them are opaque (as a picture is written).
StraightPixels Region(const StraightPixels& from, const Area& area);

// The offsets file of the asset folder `dir`: read (none where there is no file; throws on a line
// it cannot read) and written whole, under a temporary name renamed over it.
pp::sdl::PictureOffsets ReadPictureOffsets(const std::string& dir);
void WritePictureOffsets(const std::string& dir, const pp::sdl::PictureOffsets& offsets);
// Likewise the file of the copies stored as their difference from the picture below.
pp::sdl::PicturePatches ReadPicturePatches(const std::string& dir);
void WritePicturePatches(const std::string& dir, const pp::sdl::PicturePatches& patches);

}  // namespace art
