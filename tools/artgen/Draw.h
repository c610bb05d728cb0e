#pragma once

#include "Color.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Pt {
    double x = 0, y = 0;
    bool corner = false;  // keep a corner here instead of rounding through it
};

// A callback that appends one closed part of a shape to the current path.
using PathFn = std::function<void(cairo_t*)>;

enum class Pattern { None, Dots, Stripes, Hearts, Stars, Flowers, Checks, Glitter, Zigzag };

constexpr double kOutline = 6.0;
constexpr double kDetail = 3.0;

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Closed curve through the points (Catmull-Rom), corners kept where asked.
void Smooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);
// A shape symmetric about x = axis: the left half runs from the top centre to the bottom centre.
void Mirrored(cairo_t* cr, const std::vector<Pt>& leftHalf, double axis = 320);
std::vector<Pt> MirrorPts(const std::vector<Pt>& pts, double axis = 320);
void HeartPath(cairo_t* cr, double cx, double cy, double size);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = 0);
void FlowerPath(cairo_t* cr, double cx, double cy, double r, int petals = 5);
void DiamondPath(cairo_t* cr, double cx, double cy, double w, double h);

// The soft top-left light of every shape: tint at the top left, base colour at the bottom right.
void SoftFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double alpha = 1);
// Fills the current path softly over its own extents (the path is kept).
void SoftFillPreserve(cairo_t* cr, Rgb base, double alpha = 1);
void InkStroke(cairo_t* cr, double width = kOutline, bool preserve = false);

// Draws parts as one silhouette: every outline first, then every fill, so only the outer edge
// is inked and the parts merge. `paint` sets the fill source (null: soft fill of `base`).
void Silhouette(cairo_t* cr, const std::vector<PathFn>& parts, Rgb base,
                double outline = kOutline);
// Runs `draw` with its result kept only inside the union of the parts (patterns, shading).
void Masked(cairo_t* cr, const std::vector<PathFn>& parts, const std::function<void()>& draw);
// Everything the parts cover, as extents.
void PartsExtents(cairo_t* cr, const std::vector<PathFn>& parts, double& x0, double& y0,
                  double& x1, double& y1);

// Draws a pattern over a rectangle (callers clip to the garment first).
void PatternFill(cairo_t* cr, Pattern p, Rgb ink, double x0, double y0, double x1, double y1,
                 double scale = 1.0, unsigned seed = 1);
// A white gloss stroke, the one highlight of glossy things.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.8);
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c = {1, 1, 1}, double alpha = 1);

// Text in the game's one font (DejaVu Sans Bold).
void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size);
double TextWidth(cairo_t* cr, const std::string& text, double size);
// Ink-outlined lettering: outline, then the fill colour, centred at (cx, cy).
void Lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
               Rgb outline, double outlineWidth);

// Desaturates the surface to keep `keep` of its colour (the "off" look of buttons).
void Desaturate(cairo_surface_t* s, double keep);
// Bounding box of the non-transparent pixels; false when the picture is empty.
bool AlphaBounds(cairo_surface_t* s, int& x0, int& y0, int& x1, int& y1);
// Paints `src` scaled to fit into the box, centred, keeping proportions.
void PaintFitted(cairo_t* cr, cairo_surface_t* src, double sx0, double sy0, double sx1, double sy1,
                 double bx, double by, double bw, double bh, double alpha = 1);

}  // namespace art
