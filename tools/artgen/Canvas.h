#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace art {

// One ARGB32 picture and its drawing context; owns both.
class Canvas {
public:
    Canvas(int width, int height);
    // Takes over an existing surface (e.g. one loaded from a PNG).
    explicit Canvas(cairo_surface_t* adopted);

    cairo_t* cr() const { return cr_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the picture, creating the folders on the way; throws on failure.
    void SavePng(const std::string& file) const;
    static Canvas LoadPng(const std::string& file);

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
    int width_;
    int height_;
};

}  // namespace art
