// The controls of making it yours: the paint pots and the ring round the worn colour, surprise me,
// undo and redo, the face buttons of the photos, and the cover editor's sticker tray and handle.
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"
#include "TintLayers.h"

#include <cmath>

namespace art {

namespace {

const std::string kUi = "Sprites/UI/";

constexpr int kPot = 140;      // the pot's canvas
constexpr int kPotRing = 180;  // the ring's, centred on the pot's

// A paint pot in a colour: a disc of the paint with its darker rim, and on it a white tin that
// the paint brims over and runs down. Everything of the paint's colour follows `paint`, so its
// layers take any colour as the garments' do.
void PaintPot(cairo_t* cr, Rgb paint) {
    const double cx = kPot / 2.0, r = 60, cy = 6 + r;
    const Rgb line = Shade(paint, 0.3);
    DiscBody(cr, cx, cy, r, paint);
    // The tin: a white body, its open top full of paint, a drip down the front.
    const double tw = 28, top = cy - 10, bottom = cy + 32;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - tw, top);
    cairo_line_to(cr, cx - tw + 3, bottom - 6);
    cairo_curve_to(cr, cx - tw + 4, bottom + 2, cx + tw - 4, bottom + 2, cx + tw - 3, bottom - 6);
    cairo_line_to(cr, cx + tw, top);
    cairo_close_path(cr);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - tw, top);
    cairo_curve_to(cr, cx - tw + 2, top + 12, cx - 16, top + 10, cx - 12, top + 22);
    cairo_curve_to(cr, cx - 10, top + 32, cx - 2, top + 32, cx - 2, top + 20);
    cairo_curve_to(cr, cx - 2, top + 12, cx + 8, top + 12, cx + 10, top + 16);
    cairo_curve_to(cr, cx + 12, top + 26, cx + 20, top + 26, cx + 20, top + 16);
    cairo_curve_to(cr, cx + 22, top + 9, cx + tw - 2, top + 10, cx + tw, top);
    cairo_close_path(cr);
    SoftFill(cr, paint, cx - tw, top - 8, cx + tw, top + 30);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx, top, tw, 9);
    SetColor(cr, Shade(paint, 0.12));
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Gloss(cr, cx - 10, top - 2, 8, 3, 0.7);
    Gloss(cr, cx - tw + 10, cy + 16, 3, 8, 0.9);
}

// The 10 px lemon ring with its glow that frames the pot of the worn colour.
void PotRing(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = kPotRing / 2.0, r = 72;
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, r - 10, m, m, m);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.88, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 0.9, 0.45, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    cairo_arc(cr, m, m, r, 0, 2 * M_PI);
    SetColor(cr, pal::lemon);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    Sparkle(cr, m + r * 0.72, m - r * 0.72, 16, pal::white);
    Sparkle(cr, m - r * 0.74, m + r * 0.7, 11, pal::white);
}

void Tray(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), rad = 56;
    cairo_new_path(cr);
    RoundedRect(cr, 6, 16, w - 12, h - 22, rad);
    SetColor(cr, Hex(0xF2C6D6));
    cairo_fill_preserve(cr);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, w - 12, h - 22, rad);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, h - 16);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.98, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::cream.r, pal::cream.g, pal::cream.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    InkStroke(cr, 6);
    // The well the stickers lie in, and its stitching.
    cairo_new_path(cr);
    RoundedRect(cr, 30, 28, w - 60, h - 66, rad - 22);
    SetColor(cr, pal::blush);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xF6B5CB));
    cairo_set_line_width(cr, 5);
    cairo_set_dash(cr, (const double[]){18, 14}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    RoundedRect(cr, 70, 14, w - 140, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

// The corner handle that makes a sticker bigger or smaller.
void ResizeHandle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    cairo_new_path(cr);
    cairo_arc(cr, m, m + 3, 40, 0, 2 * M_PI);
    SetColor(cr, pal::ink, 0.25);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, m, m, 40, 0, 2 * M_PI);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    cairo_arc(cr, m, m, 30, 0, 2 * M_PI);
    SoftFillPreserve(cr, Hex(0xFF6F9F));
    cairo_new_path(cr);
    // A two-headed arrow along the diagonal.
    const double d = 15, head = 11;
    cairo_move_to(cr, m - d, m + d);
    cairo_line_to(cr, m + d, m - d);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, m + s * (d + 3), m - s * (d + 3));
        cairo_line_to(cr, m + s * (d + 3 - head), m - s * (d + 3));
        cairo_line_to(cr, m + s * (d + 3), m - s * (d + 3 - head));
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
}

}  // namespace

void AddControlJobs(Jobs& jobs) {
    // One pot, tinted like the garments; the game draws it once a colour.
    AddTintJobs(jobs, kUi + "paint-pot", kPot, kPot, PaintPot);
    jobs.push_back({kUi + "paint-pot-ring", kPotRing, kPotRing, PotRing});

    struct Round {
        const char* name;
        Rgb color;
        Pictogram icon;
    };
    const Round rounds[] = {
        {"btn-dice", Hex(0xB36CF0), picto::Dice},
        {"btn-undo", Hex(0x2FB4C8),
         [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Undo(cr, x, y, r, false); }},
        {"btn-redo", Hex(0x2FB4C8),
         [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Undo(cr, x, y, r, true); }},
    };
    // "-off": nothing to undo or redo; the same button desaturated, as every button at rest.
    for (const Round& r : rounds)
        for (bool on : {true, false})
            jobs.push_back({kUi + r.name + (on ? "" : "-off"), 160, 160,
                            [r, on](Canvas& c) { DiscButton(c, r.color, r.icon, on, false); }});

    struct FaceButton {
        const char* name;
        picto::Face face;
        Rgb color;
    };
    const FaceButton faces[] = {
        {"face-smile", picto::Face::Smile, Hex(0xFF6F9F)}, {"face-bigsmile", picto::Face::BigSmile, Hex(0xF5A623)},
        {"face-wink", picto::Face::Wink, Hex(0x9A7CF5)},   {"face-surprised", picto::Face::Surprised, Hex(0x4F9BE8)},
        {"face-kiss", picto::Face::Kiss, Hex(0xF25C8C)},
    };
    for (const FaceButton& f : faces)
        jobs.push_back({kUi + f.name, 150, 150, [f](Canvas& c) {
                            DiscButton(
                                c, f.color,
                                [&f](cairo_t* cr, double x, double y, double r, Rgb line) {
                                    picto::FaceIcon(cr, x, y, r * 1.3, line, f.face);
                                },
                                true, false);
                        }});
    jobs.push_back({kUi + "sticker-tray", 1040, 280, Tray});
    jobs.push_back({kUi + "handle-resize", 96, 96, ResizeHandle});
}

}  // namespace art
