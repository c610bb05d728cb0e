#pragma once

#include "Canvas.h"
#include "Color.h"
#include "Job.h"

#include <functional>

namespace art {

// A picture that takes a colour, as the game draws it: the fabric (light grey, its alpha where the
// cloth is) multiplied by the colour, then the details over it in their own colours.
struct TintLayers {
    Canvas fabric;
    Canvas details;
};

// A drawing of something in a given colour of its cloth. Everything it draws must either keep its
// own colour or follow the cloth's by a tint or a shade (Tint, Shade, SoftFill, a Mix with a fixed
// colour), as every garment of the wardrobe does.
using ClothDrawing = std::function<void(cairo_t* cr, Rgb cloth)>;

// Splits the drawing into the two layers. It is drawn twice, in black and in white cloth: what
// differs between the two follows the colour and goes into the fabric, what stays goes into the
// details. So the layers give back the drawing in every colour exactly (to a level of rounding),
// with its highlights, its shaded folds and its own prints. Throws when they would not: a drawing
// whose shape, or whose colours other than by a tint or a shade, depend on the cloth's.
TintLayers SplitForTint(int width, int height, const ClothDrawing& draw);

// Paints the layers in a colour over what the context holds, as the game does.
void PaintTinted(cairo_t* cr, const TintLayers& layers, Rgb colour);

// The two pictures of a drawing that takes a colour, beside its own picture at `path`:
// `path-fabric` and `path-details` (pp::wardrobe::FabricOf, DetailsOf).
void AddTintJobs(Jobs& jobs, const std::string& path, int width, int height, ClothDrawing draw);

}  // namespace art
