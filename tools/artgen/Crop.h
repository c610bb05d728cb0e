#pragma once

#include <string>

#include "PngWriter.h"
#include "platform/sdl/PictureOffsets.h"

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

// The offsets file of the asset folder `dir`: read (none where there is no file; throws on a line
// it cannot read) and written whole, under a temporary name renamed over it.
pp::sdl::PictureOffsets ReadPictureOffsets(const std::string& dir);
void WritePictureOffsets(const std::string& dir, const pp::sdl::PictureOffsets& offsets);

}  // namespace art
