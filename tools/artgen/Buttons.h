#pragma once

#include "Canvas.h"
#include "Color.h"

#include <functional>
#include <string>

namespace art {

// Draws a white pictogram into the disc centred at (cx, cy) with radius r; `line` is the colour
// for inner lines (a shade of the disc).
using Pictogram = std::function<void(cairo_t* cr, double cx, double cy, double r, Rgb line)>;

// The disc of a round button at (cx, cy): its darker rim 10 px lower, the soft fill, the ink
// outline and the gloss at the top left.
void DiscBody(cairo_t* cr, double cx, double cy, double r, Rgb color);
// A round button filling the canvas: bright disc, 10 px darker rim at the bottom, white
// pictogram; "on" glows, "off" is the same button desaturated.
void DiscButton(Canvas& c, Rgb color, const Pictogram& icon, bool on, bool glow = true);
// The body of a raised button: a 10 px darker rim at the bottom, then the body in a soft fill,
// both outlined in ink; (x, y) is the body's top left, h its height without the rim.
void RaisedBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb color, double outline);
// A pill with a word in white.
void PillButton(Canvas& c, Rgb color, const std::string& word, double size = 64);
// A pill with a white pictogram in its middle (an answer a child need not read).
void PillIconButton(Canvas& c, Rgb color, const Pictogram& icon);
}  // namespace art
