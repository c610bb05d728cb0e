#pragma once

#include "Job.h"

#include <cairo.h>

#include <string>
#include <string_view>

#include "wardrobe/WardrobeTable.h"

namespace art {

// The wardrobe table says which categories there are, how many items each has and where their
// pictures go; the art generator adds how each category's items look.
using pp::wardrobe::Category;

// How a category's item previews show its item.
enum class Shown {
    Plain,
    OnAHead,  // on a head, so that it reads as what it is (hair, not a hood); on each model's too
};

// A category's button in the category bar: a bright disc of its own colour with a bold white
// pictogram, so that every tab is told from the others by colour and by shape.
using TabPictogram = void (*)(cairo_t* cr, double cx, double cy, double r, Rgb line);

struct Drawing {
    std::string_view category;  // its name in the wardrobe table
    // Item k (1 or more) on the figure canvas, its cloth in a chosen colour or its own.
    void (*draw)(cairo_t* cr, int k, const Cloth& cloth);
    Rgb tabColor;
    TabPictogram tab;
    Shown shown = Shown::Plain;
};

// The drawing of a category of the wardrobe; throws when the art generator has none.
const Drawing& DrawingOf(const Category& c);

std::string ItemPath(const Category& c, int k);
// The preview of item k on model `model` (1 to 5), for the categories shown on a head:
// "PREZENTARE ELEMENTE/pers<model>/" + the category's icon + k.
std::string ModelIconPath(const Category& c, int model, int k);

// Draws item k of a category on the figure canvas, in its own colours or with its cloth in another.
void DrawItem(cairo_t* cr, const Category& c, int k, const Cloth& cloth = {});

void AddItemJobs(Jobs& jobs);

}  // namespace art
