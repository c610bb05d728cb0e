/*
 * Draws the raised round and pill-shaped buttons with cairo. A button is built from back to front:
 * darker rim, body, gloss, then the pictogram or word, because later paint covers earlier paint.
 * Measures derive from the canvas size and leave room for the rim, which reaches 10 px below the
 * body.
 */
#include "Buttons.h"

#include "Draw.h"
#include "Palette.h"
#include "Words.h"

#include <algorithm>
#include <cmath>

namespace art {

void DiscBody(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    // Rim: the same disc, darker, 10 px lower.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 10, r, 0, 2 * M_PI);
    SetColor(cr, Shade(color, 0.3));
    // The preserving fill keeps the path for the outline; a plain cairo_fill would clear it and
    // leave nothing to stroke.
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SoftFill(cr, color, cx - r, cy - r, cx + r, cy + r);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    // A soft gloss over the top left.
    cairo_new_path(cr);
    // With y pointing down, pi is the left and 1.5 pi the top, so the arc covers most of the upper
    // left quarter.
    cairo_arc(cr, cx, cy, r - 12, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void DiscButton(Canvas& c, Rgb color, const Pictogram& icon, bool on, bool glow) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double margin = w * 0.1;
    // The 5 px lift centres disc and rim together. On a 140 px canvas r = 56 and cy = 65, so the
    // body starts at 9 and the rim ends at 131, leaving 9 px on both sides.
    const double r = (w - 2 * margin) / 2, cx = w / 2, cy = margin + r - 5;
    if (on && glow) {
        // A lemon halo just outside the rim: the "selected" look.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + 5, r * 0.9, cx, cy + 5, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.88, 0.4, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.9, 0.45, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this only gives up the one from
        // its creation.
        cairo_pattern_destroy(g);
    }
    DiscBody(cr, cx, cy, r, color);
    icon(cr, cx, cy, r * 0.62, Shade(color, 0.3));
    // Works on the finished picture, so it must come last to fade the pictogram along with the
    // disc.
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

namespace {

// The pill's body with its rim and gloss; returns the body's height.
double PillBody(Canvas& c, Rgb color) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Two margins and the 10 px rim come off the height: a canvas 150 high has a body of 124.
    const double m = 8, bodyH = h - 2 * m - 10;
    RaisedBody(cr, m, m, w - 2 * m, bodyH, bodyH / 2, color, 5);
    cairo_new_path(cr);
    RoundedRect(cr, m + 24, m + 12, w - 2 * m - 48, 18, 9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return bodyH;
}

}  // namespace

void PillIconButton(Canvas& c, Rgb color, const Pictogram& icon) {
    const double bodyH = PillBody(c, color);
    icon(c.cr(), c.width() / 2.0, 8 + bodyH / 2 + 4, bodyH * 0.36, Shade(color, 0.3));
}

void PillButton(Canvas& c, Rgb color, const std::string& english, double size) {
    cairo_t* cr = c.cr();
    const std::string word = Say(english);
    const double w = c.width(), m = 8;
    const double bodyH = PillBody(c, color);
    // Shrinks in steps of 2 until the word fits. It stops at 36, so a very long word can still be
    // wider than the limit.
    double s = size;
    while (s > 36 && TextWidth(cr, word, s) > w - 2 * m - 60) s -= 2;
    Lettering(cr, word, w / 2, m + bodyH / 2, s, pal::white, Shade(color, 0.45), 8);
}

}  // namespace art
