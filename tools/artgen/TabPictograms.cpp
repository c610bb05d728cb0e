// The category bar's pictograms: one bold white shape a category, each told from the others by
// its outline alone at 120 px (long legs, short legs, legs with feet and stripes, ...), with a few
// inner lines in the disc's shade.
#include "Draw.h"
#include "Pictograms.h"

#include <cmath>

namespace art::picto {

namespace {

const Rgb kWhite{1, 1, 1};

// Fills the current path white with a soft rounding of its corners.
void Solid(cairo_t* cr) {
    // The 6 px stroke adds 3 px all round, whatever r is, so a small drawing is thickened more in
    // proportion. The fill empties the path, and a caller that needs the shape again has to
    // rebuild it.
    SetColor(cr, kWhite);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// Strokes the path the caller has built and empties it. The round ends reach half the width past
// each end point, and the cap stays set on cr for later strokes.
void Line(cairo_t* cr, Rgb line, double width) {
    SetColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The points are in units of r from the middle, with y downwards: for cx = cy = 60 and r = 50,
// (-0.34, -0.78) becomes (43, 21). It starts a new path and leaves it closed but unpainted, for
// Solid to fill. An empty list leaves nothing to paint.
void Polygon(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_path(cr);
    bool first = true;
    for (auto [x, y] : pts) {
        if (first) cairo_move_to(cr, cx + x * r, cy + y * r);
        else cairo_line_to(cr, cx + x * r, cy + y * r);
        first = false;
    }
    cairo_close_path(cr);
}

}  // namespace

// Here and in the functions below, positions are fractions of r from (cx, cy), so a drawing scales
// with r. The outline goes down the right side and up the left with the same numbers mirrored, so
// a change on one side has to be repeated on the other.
void TabHair(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // Long hair flowing past the shoulders round a face (in a light tint of the disc), with a bow.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.98);
    cairo_curve_to(cr, cx + r * 0.62, cy - r * 0.98, cx + r * 0.86, cy - r * 0.56, cx + r * 0.8, cy - r * 0.06);
    cairo_curve_to(cr, cx + r * 0.78, cy + r * 0.36, cx + r * 0.98, cy + r * 0.62, cx + r * 0.86, cy + r * 0.92);
    cairo_curve_to(cr, cx + r * 0.7, cy + r * 1.02, cx + r * 0.5, cy + r * 0.84, cx + r * 0.4, cy + r * 0.96);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.96);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.84, cx - r * 0.7, cy + r * 1.02, cx - r * 0.86, cy + r * 0.92);
    cairo_curve_to(cr, cx - r * 0.98, cy + r * 0.62, cx - r * 0.78, cy + r * 0.36, cx - r * 0.8, cy - r * 0.06);
    cairo_curve_to(cr, cx - r * 0.86, cy - r * 0.56, cx - r * 0.62, cy - r * 0.98, cx, cy - r * 0.98);
    cairo_close_path(cr);
    Solid(cr);
    // The order matters from here on: the face covers the middle of the hair, and the white fringe
    // then covers the top of the face and runs into the hair beside it.
    cairo_new_path(cr);
    Ellipse(cr, cx, cy + r * 0.06, r * 0.5, r * 0.58);
    SetColor(cr, Tint(line, 0.72));
    cairo_fill(cr);
    // A side-swept fringe over the forehead.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.56, cy - r * 0.06);
    cairo_curve_to(cr, cx - r * 0.5, cy - r * 0.7, cx + r * 0.3, cy - r * 0.78, cx + r * 0.58, cy - r * 0.12);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.5, cx - r * 0.2, cy - r * 0.34, cx - r * 0.56, cy - r * 0.06);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * r * 0.22, cy + r * 0.1, r * 0.08, 0, 2 * M_PI);
        SetColor(cr, line);
        cairo_fill(cr);
        cairo_new_path(cr);
        // A strand line between the face and the outer edge, so that the hair at the sides isn't
        // one blank area.
        cairo_move_to(cr, cx + s * r * 0.66, cy + r * 0.1);
        cairo_curve_to(cr, cx + s * r * 0.66, cy + r * 0.4, cx + s * r * 0.76, cy + r * 0.6, cx + s * r * 0.72,
                       cy + r * 0.82);
        Line(cr, line, r * 0.06);
    }
    cairo_new_path(cr);
    // Angles grow clockwise on the screen, so 0.2 to 0.8 pi passes through the bottom of the
    // circle and makes a smile.
    cairo_arc(cr, cx, cy + r * 0.24, r * 0.2, M_PI * 0.2, M_PI * 0.8);
    Line(cr, line, r * 0.08);
    // The bow, top right.
    const double bx = cx + r * 0.56, by = cy - r * 0.74, b = r * 0.26;
    cairo_new_path(cr);
    Smooth(cr, {{bx, by, true}, {bx - b, by - b * 0.8}, {bx - b * 1.1, by + b * 0.6}, {bx, by, true}});
    Smooth(cr, {{bx, by, true}, {bx + b, by - b * 0.8}, {bx + b * 1.1, by + b * 0.6}, {bx, by, true}});
    SetColor(cr, line);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, bx, by, b * 0.32, 0, 2 * M_PI);
    SetColor(cr, Shade(line, 0.15));
    cairo_fill(cr);
}

void TabDress(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A fitted top with little sleeves and a wide, flared skirt to below the knee.
    cairo_new_path(cr);
    // Starts at the left of the neckline and goes clockwise. The neck and hem curves only lean
    // towards their control points: the neck dips to -0.875 r at the middle, not -0.84, and the
    // hem to 1.035 r, not 1.06.
    cairo_move_to(cr, cx - r * 0.28, cy - r * 0.98);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.84, cx + r * 0.12, cy - r * 0.84, cx + r * 0.28, cy - r * 0.98);
    cairo_line_to(cr, cx + r * 0.56, cy - r * 0.82);
    cairo_line_to(cr, cx + r * 0.46, cy - r * 0.56);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.28, cy - r * 0.2);
    cairo_curve_to(cr, cx + r * 0.7, cy + r * 0.3, cx + r * 0.9, cy + r * 0.7, cx + r * 0.92, cy + r * 0.96);
    cairo_curve_to(cr, cx + r * 0.3, cy + r * 1.06, cx - r * 0.3, cy + r * 1.06, cx - r * 0.92, cy + r * 0.96);
    cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.7, cx - r * 0.7, cy + r * 0.3, cx - r * 0.28, cy - r * 0.2);
    cairo_line_to(cr, cx - r * 0.3, cy - r * 0.6);
    cairo_line_to(cr, cx - r * 0.46, cy - r * 0.56);
    cairo_line_to(cr, cx - r * 0.56, cy - r * 0.82);
    cairo_close_path(cr);
    Solid(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.2);
    Line(cr, line, r * 0.1);
    cairo_new_path(cr);
    HeartPath(cr, cx, cy - r * 0.48, r * 0.26);
    SetColor(cr, line);
    cairo_fill(cr);
}

void TabBlouse(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A T-shirt: wide short sleeves, a round neck, a hem at the waist.
    Polygon(cr, cx, cy, r,
            {{-0.34, -0.78},
             {-0.98, -0.44},
             {-0.74, 0.02},
             {-0.5, -0.08},
             {-0.5, 0.8},
             {0.5, 0.8},
             {0.5, -0.08},
             {0.74, 0.02},
             {0.98, -0.44},
             {0.34, -0.78}});
    Solid(cr);
    cairo_new_path(cr);
    // The lower part of a circle centred just above the shirt's top edge, with its lowest point at
    // -0.8 + 0.3 = -0.5 r.
    cairo_arc(cr, cx, cy - r * 0.8, r * 0.3, M_PI * 0.1, M_PI * 0.9);
    Line(cr, line, r * 0.1);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        // Each seam starts on the outline's armpit corner at (0.5, -0.08), so the two have to move
        // together.
        cairo_move_to(cr, cx + s * r * 0.5, cy - r * 0.08);
        cairo_line_to(cr, cx + s * r * 0.56, cy - r * 0.5);
        Line(cr, line, r * 0.07);
    }
}

void TabSkirt(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A short flared skirt below a waistband, with pleats.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.5);
    cairo_curve_to(cr, cx + r * 0.7, cy, cx + r * 0.9, cy + r * 0.4, cx + r * 1.0, cy + r * 0.64);
    cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.8, cx - r * 0.4, cy + r * 0.8, cx - r * 1.0, cy + r * 0.64);
    cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.4, cx - r * 0.7, cy, cx - r * 0.5, cy - r * 0.5);
    cairo_close_path(cr);
    Solid(cr);
    cairo_new_path(cr);
    // The band ends at -0.78 + 0.3 = -0.48 r, just below the skirt's top at -0.5, so the two white
    // shapes overlap without a gap. The line drawn next lies on that lower edge.
    RoundedRect(cr, cx - r * 0.56, cy - r * 0.78, r * 1.12, r * 0.3, r * 0.1);
    Solid(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.56, cy - r * 0.48);
    cairo_line_to(cr, cx + r * 0.56, cy - r * 0.48);
    Line(cr, line, r * 0.08);
    // The pleats fan out, each twice as far from the middle at the bottom as at the top: i = 2
    // goes from 0.36 r to 0.72 r. The middle one is left out.
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * r * 0.18, cy - r * 0.34);
        cairo_line_to(cr, cx + i * r * 0.36, cy + r * 0.6);
        Line(cr, line, r * 0.07);
    }
}

void TabTrousers(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // Long trousers: two legs all the way down, a waistband and a fly.
    Polygon(cr, cx, cy, r,
            {{-0.58, -0.98}, {0.58, -0.98}, {0.66, 1.0}, {0.14, 1.0}, {0.0, -0.22}, {-0.14, 1.0}, {-0.66, 1.0}});
    // The legs part at (0, -0.22) and stand 0.28 r apart at the hem. Solid takes about 3 px from
    // each side of that gap: for r = 50, 14 px becomes about 8.
    Solid(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.74);
    cairo_line_to(cr, cx + r * 0.6, cy - r * 0.74);
    Line(cr, line, r * 0.09);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.74);
    cairo_line_to(cr, cx, cy - r * 0.36);
    Line(cr, line, r * 0.07);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.86, r * 0.07, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
}

void TabShorts(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // Shorts: wide and short, the legs ending well above the middle of the box, with turn-ups.
    Polygon(cr, cx, cy, r,
            {{-0.72, -0.62}, {0.72, -0.62}, {0.96, 0.46}, {0.1, 0.56}, {0.0, 0.06}, {-0.1, 0.56}, {-0.96, 0.46}});
    // From -0.62 to 0.56 r the shorts are 1.18 r tall, against 1.98 for the trousers, and at 1.92
    // r across the hems they are much wider.
    Solid(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.74, cy - r * 0.38);
    cairo_line_to(cr, cx + r * 0.74, cy - r * 0.38);
    Line(cr, line, r * 0.09);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        // Runs almost parallel to the hem and about 0.2 r above it.
        cairo_move_to(cr, cx + s * r * 0.9, cy + r * 0.26);
        cairo_line_to(cr, cx + s * r * 0.16, cy + r * 0.36);
        Line(cr, line, r * 0.08);
    }
}

void TabTights(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // Two slim legs with feet, striped across: tights, not trousers.
    auto leg = [&](int s) {
        // Builds one leg's path without painting it, as it is needed twice: Solid uses up the
        // first one, and the second becomes the clip for the stripes. The sign s mirrors it.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * r * 0.06, cy - r * 1.0);
        cairo_line_to(cr, cx + s * r * 0.5, cy - r * 1.0);
        cairo_line_to(cr, cx + s * r * 0.42, cy + r * 0.56);
        cairo_curve_to(cr, cx + s * r * 0.42, cy + r * 0.7, cx + s * r * 0.9, cy + r * 0.66, cx + s * r * 0.92,
                       cy + r * 0.86);
        cairo_curve_to(cr, cx + s * r * 0.92, cy + r * 1.02, cx + s * r * 0.2, cy + r * 1.04, cx + s * r * 0.14,
                       cy + r * 0.9);
        cairo_close_path(cr);
    };
    for (int s : {-1, 1}) {
        leg(s);
        Solid(cr);
    }
    for (int s : {-1, 1}) {
        // Without the save and restore the second leg's clip would be cut down to what it shares
        // with the first, and its stripes would be lost.
        cairo_save(cr);
        leg(s);
        cairo_clip(cr);
        // Five stripes, at -0.7, -0.4, -0.1, 0.2 and 0.5 r. They are drawn wider than the leg and
        // trimmed by the clip, which follows the path and not Solid's stroke, so a white rim of 3
        // px stays at their ends.
        for (double y = -0.7; y < 0.6; y += 0.3) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + s * r * 0.0, cy + y * r);
            cairo_line_to(cr, cx + s * r * 0.6, cy + y * r);
            Line(cr, line, r * 0.12);
        }
        cairo_restore(cr);
    }
}

void TabShoes(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A shoe from the side: toe to the left, a heel, a strap with a button.
    cairo_new_path(cr);
    // From the toe over the top to the back, down the heel, which stands on y 0.62 r between x
    // 0.72 and 0.94, and back along the sole, which is higher at 0.36 r beside the heel.
    cairo_move_to(cr, cx - r * 0.98, cy + r * 0.26);
    cairo_curve_to(cr, cx - r * 0.98, cy - r * 0.12, cx - r * 0.5, cy - r * 0.2, cx - r * 0.14, cy - r * 0.06);
    cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.08, cx + r * 0.4, cy - r * 0.34, cx + r * 0.56, cy - r * 0.52);
    cairo_line_to(cr, cx + r * 0.94, cy - r * 0.52);
    cairo_line_to(cr, cx + r * 0.94, cy + r * 0.62);
    cairo_line_to(cr, cx + r * 0.72, cy + r * 0.62);
    cairo_line_to(cr, cx + r * 0.68, cy + r * 0.36);
    cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.42, cx - r * 0.4, cy + r * 0.6, cx - r * 0.98, cy + r * 0.26);
    cairo_close_path(cr);
    Solid(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.2, cy - r * 0.04);
    cairo_curve_to(cr, cx - r * 0.04, cy - r * 0.36, cx + r * 0.3, cy - r * 0.44, cx + r * 0.58, cy - r * 0.4);
    Line(cr, line, r * 0.1);
    cairo_new_path(cr);
    cairo_arc(cr, cx + r * 0.4, cy - r * 0.4, r * 0.08, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.9, cy + r * 0.3);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.5, cx + r * 0.2, cy + r * 0.36, cx + r * 0.66, cy + r * 0.3);
    Line(cr, line, r * 0.07);
}

void TabBag(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A handbag: a wide body with a flap, a round handle over it.
    cairo_new_path(cr);
    // The handle is stroked and not filled, so the disc shows through it. Its ends stop 0.02 r
    // above the body's top edge, 1 px for r = 50, and the 3 px that Solid adds to the body closes
    // that gap.
    cairo_arc(cr, cx, cy - r * 0.22, r * 0.5, M_PI, 2 * M_PI);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.82, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.82, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.96, cy + r * 0.78);
    cairo_line_to(cr, cx - r * 0.96, cy + r * 0.78);
    cairo_close_path(cr);
    Solid(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.84, cy - r * 0.16);
    cairo_line_to(cr, cx, cy + r * 0.28);
    cairo_line_to(cr, cx + r * 0.84, cy - r * 0.16);
    Line(cr, line, r * 0.09);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.28, r * 0.12, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
}

void TabNecklace(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // Beads hanging in a U from the top corners, a big heart at the bottom.
    for (int i = 0; i <= 12; ++i) {
        // The angle runs from pi to 0, so the beads go from the top left to the top right along
        // the lower half of an ellipse: i = 0 is at (-0.78, -0.62) r, i = 3 at about (-0.55, 0.07)
        // and i = 6 would be at (0, 0.36). With three left out, ten beads are drawn.
        const double a = M_PI * (1.0 - i / 12.0);
        const double x = cx + r * 0.78 * std::cos(a), y = cy - r * 0.62 + r * 0.98 * std::sin(a);
        if (i >= 5 && i <= 7) continue;  // where the heart hangs
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.12, 0, 2 * M_PI);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    HeartPath(cr, cx, cy + r * 0.5, r * 0.86);
    Solid(cr);
    cairo_new_path(cr);
    HeartPath(cr, cx, cy + r * 0.5, r * 0.42);
    SetColor(cr, line);
    cairo_fill(cr);
}

void TabCrown(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    Polygon(cr, cx, cy, r,
            {{-0.9, 0.58}, {-0.98, -0.5}, {-0.46, -0.06}, {0.0, -0.74}, {0.46, -0.06}, {0.98, -0.5}, {0.9, 0.58}});
    Solid(cr);
    // The balls are centred 0.1 to 0.12 r above the three tips of the polygon and overlap them, so
    // all of it reads as one white shape. A tip moved above has to be moved here too.
    for (auto [x, y] : {std::pair{-0.98, -0.6}, {0.0, -0.86}, {0.98, -0.6}}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + x * r, cy + y * r, r * 0.14, 0, 2 * M_PI);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With its round ends the line reaches 0.88 + 0.045 = 0.925 r, about where the crown's
    // slanting side is at this height (0.918 r).
    cairo_move_to(cr, cx - r * 0.88, cy + r * 0.34);
    cairo_line_to(cr, cx + r * 0.88, cy + r * 0.34);
    Line(cr, line, r * 0.09);
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        DiamondPath(cr, cx + i * r * 0.48, cy + r * 0.12, r * 0.2, r * 0.24);
        SetColor(cr, line);
        cairo_fill(cr);
    }
}

}  // namespace art::picto
