/*
 * Keeps a cairo image surface and its drawing context together and releases both. A blank canvas
 * and a loaded PNG both pass through the adopting constructor, which checks the surface and sets
 * round line ends and joins.
 */
#include "Canvas.h"

#include "PngWriter.h"

#include <filesystem>
#include <stdexcept>

namespace art {

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Canvas::Canvas(cairo_surface_t* adopted)
    : surface_(adopted, &cairo_surface_destroy),
      cr_(cairo_create(adopted), &cairo_destroy),
      width_(cairo_image_surface_get_width(adopted)),
      height_(cairo_image_surface_get_height(adopted)) {
    // Cairo reports failure through an error object, not null, so the check can wait until the
    // members own both handles and will release them on a throw.
    if (cairo_surface_status(adopted) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create picture surface");
    cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
}

void Canvas::SavePng(const std::string& file) const {
    std::filesystem::path p(file);
    // A bare file name has no folder to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    WritePng(surface(), file);
}

Canvas Canvas::LoadPng(const std::string& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // No Canvas owns the surface yet, so it has to be released by hand before throwing.
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read " + file);
    }
    return Canvas(s);
}

}  // namespace art
