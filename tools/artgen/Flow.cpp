// Pictures of the game's flow between screens: the stage curtain that closes over a change of
// screen, and the menu's rate, more-games and keep-this-magazine buttons.
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"

#include <cmath>

namespace art {

namespace {

const std::string kUi = "Sprites/UI/";

// One drape of the curtain, gathered at the outer edge (x = w) and hanging in soft folds; its
// inner edge (x = 0) meets the other drape in the middle of the screen.
void Drape(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb base = Hex(0xF0628F), deep = Shade(base, 0.3), light = Tint(base, 0.35);
    // Folds: a horizontal wash that goes light, base, deep and back, ten times across.
    cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, w, 0);
    const int kFolds = 7;
    for (int i = 0; i <= kFolds * 4; ++i) {
        double t = static_cast<double>(i) / (kFolds * 4);
        Rgb col = i % 4 == 0 ? light : i % 4 == 2 ? deep : base;
        cairo_pattern_add_color_stop_rgb(folds, t, col.r, col.g, col.b);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, folds);
    cairo_fill(cr);
    cairo_pattern_destroy(folds);
    // A little sheen down each fold.
    for (int i = 0; i < kFolds; ++i) {
        double x = (i + 0.25) * w / kFolds;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 0, w / kFolds * 0.12, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The hem: a gold band with a row of little hearts.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 70, w, 70);
    SoftFill(cr, pal::gold, 0, h - 70, w, h);
    for (double x = 40; x < w; x += 80) {
        cairo_new_path(cr);
        HeartPath(cr, x, h - 35, 30);
        SetColor(cr, pal::goldHi);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h - 70);
    cairo_line_to(cr, w, h - 70);
    SetColor(cr, pal::ink, 0.5);
    cairo_set_line_width(cr, kDetail);
    cairo_stroke(cr);
    // The inner edge where the drapes meet: a soft ink line.
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, 2, h);
    SetColor(cr, pal::ink, 0.6);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    // The tie-back tassel on the outer side, a little below the middle.
    double tx = w - 70, ty = h * 0.56;
    cairo_new_path(cr);
    RoundedRect(cr, tx - 60, ty - 18, 120, 36, 18);
    SoftFillPreserve(cr, pal::gold);
    InkStroke(cr, kDetail);
    cairo_new_path(cr);
    Ellipse(cr, tx, ty + 48, 26, 34);
    SoftFillPreserve(cr, pal::gold);
    InkStroke(cr, kDetail);
    Gloss(cr, tx - 8, ty + 38, 6, 10);
}

// The valance across the top: a lilac swag with scallops and a gold trim.
void Valance(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const int kScallops = 6;
    const double sw = w / kScallops, top = 0, bottom = 170;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, w, top);
    cairo_line_to(cr, w, bottom - 60);
    for (int i = kScallops - 1; i >= 0; --i) {
        double x0 = (i + 1) * sw, x1 = i * sw;
        cairo_curve_to(cr, x0 - sw * 0.1, bottom + 30, x1 + sw * 0.1, bottom + 30, x1, bottom - 60);
    }
    cairo_close_path(cr);
    SoftFillPreserve(cr, pal::lilac);
    InkStroke(cr);
    // Gold beads under each scallop.
    for (int i = 0; i < kScallops; ++i) {
        double x = (i + 0.5) * sw;
        cairo_new_path(cr);
        cairo_arc(cr, x, bottom + 22, 20, 0, 2 * M_PI);
        SoftFillPreserve(cr, pal::gold);
        InkStroke(cr, kDetail);
        Gloss(cr, x - 6, bottom + 15, 5, 6);
    }
    // A row of stars along the top band.
    for (int i = 0; i < kScallops; ++i) {
        cairo_new_path(cr);
        StarPath(cr, (i + 0.5) * sw, 60, 26, 11, 5, 0);
        SetColor(cr, pal::goldHi);
        cairo_fill(cr);
    }
}

void StarIcon(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    StarPath(cr, cx, cy + r * 0.04, r * 1.05, r * 0.45, 5, 0);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, kDetail);
    cairo_stroke(cr);
}

// More games: four rounded tiles.
void TilesIcon(cairo_t* cr, double cx, double cy, double r, Rgb) {
    const double s = r * 0.78, gap = r * 0.16;
    for (int i = 0; i < 4; ++i) {
        double x = cx + (i % 2 ? gap / 2 : -gap / 2 - s), y = cy + (i / 2 ? gap / 2 : -gap / 2 - s);
        cairo_new_path(cr);
        RoundedRect(cr, x, y, s, s, s * 0.28);
        SetColor(cr, pal::white);
        cairo_fill(cr);
    }
}

// Keep this magazine: a little cover with an arrow down into a tray.
void KeepIcon(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    RoundedRect(cr, cx - r * 0.55, cy - r * 0.95, r * 1.1, r * 1.35, r * 0.12);
    SetColor(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    HeartPath(cr, cx, cy - r * 0.32, r * 0.5);
    SetColor(cr, line);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.85, cy + r * 0.55);
    cairo_line_to(cr, cx - r * 0.85, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.55);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, r * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void AddFlowJobs(Jobs& jobs) {
    jobs.push_back({kUi + "curtain", 600, 1920, Drape});
    jobs.push_back({kUi + "curtain-top", 1080, 240, Valance});
    jobs.push_back({kUi + "btn-rate", 160, 160, [](Canvas& c) { DiscButton(c, Hex(0xF5B623), StarIcon, true, false); }});
    jobs.push_back({kUi + "btn-more", 160, 160, [](Canvas& c) { DiscButton(c, Hex(0x3FC49C), TilesIcon, true, false); }});
    jobs.push_back({kUi + "btn-keep", 160, 160, [](Canvas& c) { DiscButton(c, Hex(0x4F9BE8), KeepIcon, true, false); }});
}

}  // namespace art
