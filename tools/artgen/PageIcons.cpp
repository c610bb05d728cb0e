#include "PageIcons.h"

#include <filesystem>

#include "Canvas.h"
#include "Draw.h"
#include "Palette.h"

namespace art {

namespace {

// The icon scaled into a square of `size` pixels, `share` of it wide, centred, on `background`
// (none: transparent).
Canvas Placed(const Canvas& icon, int size, double share, const Rgb* background) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    if (background) {
        SetColor(cr, *background);
        cairo_paint(cr);
    }
    double side = size * share;
    double scale = side / icon.width();
    cairo_save(cr);
    cairo_translate(cr, (size - side) / 2, (size - side) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, icon.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    return c;
}

}  // namespace

std::vector<std::string> WritePageIcons(const std::string& iconPng, const std::string& dir) {
    Canvas icon = Canvas::LoadPng(iconPng);
    std::filesystem::create_directories(dir);
    const std::string small = dir + "/icon-192.png", maskable = dir + "/icon-maskable.png";
    Placed(icon, 192, 1.0, nullptr).SavePng(small);
    // The safe zone of a maskable icon is the circle of 80 % of its width: the rounded square of
    // the icon, at 64 %, keeps its rounded corners inside it.
    Placed(icon, 512, 0.64, &pal::blush).SavePng(maskable);
    return {small, maskable};
}

}  // namespace art
