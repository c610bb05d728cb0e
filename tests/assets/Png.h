#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/PictureOffsets.h"

namespace assets_test {

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// Width and height from the IHDR chunk (bytes 16..23), or nothing if the file is not a PNG.
std::optional<PngSize> ReadPngSize(const std::string& file);
// Width and height of a PNG or WebP file (by its contents), or nothing if it is neither.
std::optional<PngSize> ReadPictureSize(const std::string& file);
std::vector<unsigned char> ReadBytes(const std::string& file);

// A decoded PNG or WebP picture, for the few checks where a pixel is the behaviour.
class Picture {
public:
    // With an offset, the file holds the part of a larger picture that the offset places: the
    // picture is that whole one, fully transparent outside the part.
    explicit Picture(const std::string& file, const std::optional<pp::sdl::PictureOffset>& offset = std::nullopt);
    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Straight (not premultiplied) alpha, 0..255.
    int Alpha(int x, int y) const;
    // Every pixel's alpha, row by row (width * height values): for checks over whole pictures.
    std::vector<std::uint8_t> Alphas() const;
    // Every pixel's straight red, green, blue and alpha, row by row (width * height * 4 values).
    const std::vector<std::uint8_t>& Rgba() const { return rgba_; }
    // The colour as drawn, 0xRRGGBB (straight, not premultiplied).
    std::uint32_t Colour(int x, int y) const;
    // Copies every pixel of `part` over this picture with its top-left corner at x, y, as the game
    // does for a language's copy stored as its difference; false (and nothing copied) where it
    // does not fit.
    bool CopyOver(const Picture& part, int x, int y);

private:
    bool ok_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> alphas_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace assets_test
