#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// Width and height from the IHDR chunk (bytes 16..23), or nothing if the file is not a PNG.
std::optional<PngSize> ReadPngSize(const std::string& file);
std::vector<unsigned char> ReadBytes(const std::string& file);

// A decoded picture, for the few checks where a pixel is the behaviour.
class Picture {
public:
    explicit Picture(const std::string& file);
    bool ok() const;
    int width() const;
    int height() const;
    // Straight (not premultiplied) alpha, 0..255.
    int Alpha(int x, int y) const;
    // Every pixel's alpha, row by row (width * height values): for checks over whole pictures.
    std::vector<std::uint8_t> Alphas() const;

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

}  // namespace assets_test
