#include "Buttons.h"

#include "Draw.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

void DiscButton(Canvas& c, Rgb color, const Pictogram& icon, bool on, bool glow) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double margin = w * 0.1;
    const double r = (w - 2 * margin) / 2, cx = w / 2, cy = margin + r - 5;
    if (on && glow) {
        // A lemon halo just outside the rim: the "selected" look.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + 5, r * 0.9, cx, cy + 5, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.88, 0.4, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.9, 0.45, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // Rim: the same disc, darker, 10 px lower.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 10, r, 0, 2 * M_PI);
    SetColor(cr, Shade(color, 0.3));
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SoftFill(cr, color, cx - r, cy - r, cx + r, cy + r);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    // A soft gloss over the top left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 12, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    icon(cr, cx, cy, r * 0.62, Shade(color, 0.3));
    if (!on) Desaturate(c.surface(), 0.4);
}

void RaisedBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb color, double outline) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y + 10, w, h, radius);
    SetColor(cr, Shade(color, 0.3));
    cairo_fill_preserve(cr);
    InkStroke(cr, outline);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, radius);
    SoftFill(cr, color, x, y, x + w, y + h);
    cairo_fill_preserve(cr);
    InkStroke(cr, outline);
}

void PillButton(Canvas& c, Rgb color, const std::string& word, double size) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double m = 8, bodyH = h - 2 * m - 10;
    RaisedBody(cr, m, m, w - 2 * m, bodyH, bodyH / 2, color, 5);
    cairo_new_path(cr);
    RoundedRect(cr, m + 24, m + 12, w - 2 * m - 48, 18, 9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    double s = size;
    while (s > 36 && TextWidth(cr, word, s) > w - 2 * m - 60) s -= 2;
    Lettering(cr, word, w / 2, m + bodyH / 2, s, pal::white, Shade(color, 0.45), 8);
}

void PaintPictogram(cairo_t* cr, cairo_surface_t* src, double bx, double by, double bw, double bh,
                    Rgb line) {
    int x0, y0, x1, y1;
    if (!AlphaBounds(src, x0, y0, x1, y1)) return;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    Canvas tone(w, h);
    cairo_set_source_surface(tone.cr(), src, -x0, -y0);
    cairo_paint(tone.cr());
    cairo_surface_flush(tone.surface());
    unsigned char* data = cairo_image_surface_get_data(tone.surface());
    const int stride = cairo_image_surface_get_stride(tone.surface());
    const uint32_t lr = static_cast<uint32_t>(line.r * 255), lg = static_cast<uint32_t>(line.g * 255),
                   lb = static_cast<uint32_t>(line.b * 255);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            if (a == 0) continue;
            double r = ((p >> 16) & 0xFF) / double(a), g = ((p >> 8) & 0xFF) / double(a), b = (p & 0xFF) / double(a);
            double lum = 0.299 * r + 0.587 * g + 0.114 * b;
            bool dark = lum < 0.36;
            uint32_t cr8 = dark ? lr : 255, cg8 = dark ? lg : 255, cb8 = dark ? lb : 255;
            row[x] = (a << 24) | ((cr8 * a / 255) << 16) | ((cg8 * a / 255) << 8) | (cb8 * a / 255);
        }
    }
    cairo_surface_mark_dirty(tone.surface());
    PaintFitted(cr, tone.surface(), 0, 0, w, h, bx, by, bw, bh);
}

}  // namespace art
