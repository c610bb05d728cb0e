#pragma once

#include "Color.h"

#include <cairo.h>

// White pictograms for round buttons, drawn into a box of half-size r around (cx, cy);
// `line` is the disc's shade for inner lines.
namespace art::picto {

void Walls(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Floor(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Lights(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Confetti(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Frame(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Title(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Subtitle(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Filter(cairo_t* cr, double cx, double cy, double r, Rgb line);

void Arrow(cairo_t* cr, double cx, double cy, double r, double angle);  // angle 0 points right
void Back(cairo_t* cr, double cx, double cy, double r);
void Home(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Reset(cairo_t* cr, double cx, double cy, double r);
void Turn(cairo_t* cr, double cx, double cy, double r);
void Save(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Camera(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Archive(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Settings(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Music(cairo_t* cr, double cx, double cy, double r, bool on);
void Speaker(cairo_t* cr, double cx, double cy, double r, bool on);
void Cross(cairo_t* cr, double cx, double cy, double r);
void Trash(cairo_t* cr, double cx, double cy, double r, Rgb line);
void Slash(cairo_t* cr, double cx, double cy, double r);

void Dice(cairo_t* cr, double cx, double cy, double r, Rgb line);  // surprise me
// A bold arrow curling back to the left over the top; mirrored, it goes on (redo).
void Undo(cairo_t* cr, double cx, double cy, double r, bool redo);
void Heart(cairo_t* cr, double cx, double cy, double r);
void Door(cairo_t* cr, double cx, double cy, double r, Rgb line);  // an open door: leaving

// The category bar's tabs (TabPictograms.cpp).
void TabHair(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabDress(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabBlouse(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabSkirt(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabTrousers(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabShorts(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabTights(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabShoes(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabBag(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabNecklace(cairo_t* cr, double cx, double cy, double r, Rgb line);
void TabCrown(cairo_t* cr, double cx, double cy, double r, Rgb line);

enum class Face { Smile, BigSmile, Wink, Surprised, Kiss };
// A round white face with the expression in the line colour.
void FaceIcon(cairo_t* cr, double cx, double cy, double r, Rgb line, Face face);

}  // namespace art::picto
