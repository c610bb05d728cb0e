/*
 * Draws the wardrobe's items, from hair to crowns, with cairo in one set of figure coordinates
 * whose centre line is x = 320. DrawItem finds the category's row in kDrawings by name and calls
 * its function with the 1-based item number and an optional colour. Garments start from a Look in
 * a table, which Dyed recolours; their outline is a list of PathFn that Garment paints as
 * silhouette, pattern and details, in that order. Necklaces and crowns paint straight onto the
 * context and pick their colours through Own, while hair goes to the figure's own drawing. All of
 * it shares the context's current path and pen settings, so a path left over from one shape would
 * run into the next.
 */
#include "Figure.h"
#include "Items.h"
#include "Palette.h"
#include "Pictograms.h"

#include <cmath>
#include <stdexcept>

namespace art {

using fig::ArmEdge;
using fig::Sx;
using fig::SidePts;

namespace {

// A garment's colours and pattern as plain data, one row per item in the tables below. The rows
// are filled by position, so a new field belongs at the end, or the values of every row shift.
struct Look {
    // The base colour of the cloth. Dyed replaces it, and the seams, bands and cuffs that are
    // computed from it with Shade or Tint then follow the chosen colour by themselves.
    Rgb color;
    Pattern pattern = Pattern::None;
    Rgb patternColor{1, 1, 1};
    // Means something different per category: trousers and shorts use it as an index into their
    // own short table of cuts, while tights and shoes branch on its value.
    int cut = 0;
    // The colour of bows, buttons, collars and cuffs. Dyed leaves it alone, so these stay as they
    // are in the table whatever the cloth.
    Rgb trim{1, 1, 1};
    // > 0: in another colour, the pattern is this tint or shade of the cloth (a lighter stripe, a
    // darker weave), so that it follows the colour as it does in the garment's own.
    double patternTint = 0;
    // Applied after patternTint in Dyed, so the shade wins if a row sets both.
    double patternShade = 0;
};

// The look with its cloth in the given colour; its own without one. Prints in colours of their
// own keep them, so each garment still reads in every colour.
Look Dyed(Look l, const Cloth& cloth) {
    // With no colour chosen the row is used exactly as written, including a pattern colour that
    // was already given as a tint of the cloth.
    if (!cloth) return l;
    l.color = *cloth;
    // Example: the fourth dress is sky with stripes of Tint(sky, 0.6) and patternTint 0.6. Dyed in
    // coral it gets stripes of Tint(coral, 0.6). The first dress has patternTint 0, so its white
    // dots stay white on any cloth.
    if (l.patternTint > 0) l.patternColor = Tint(*cloth, l.patternTint);
    if (l.patternShade > 0) l.patternColor = Shade(*cloth, l.patternShade);
    return l;
}

// A colour of an accessory that takes the chosen colour: its own without one.
Rgb Own(const Cloth& cloth, Rgb own) { return cloth ? *cloth : own; }

// Outline and fill the parts as one garment, then lay the pattern inside and the details on top.
void Garment(cairo_t* cr, const std::vector<PathFn>& parts, const Look& l, unsigned seed,
             const std::function<void()>& details = {}) {
    // The silhouette has to come first, since the pattern and the details are painted over its
    // fill. The same parts are run again below for the extents and the mask, so a PathFn must add
    // the same path each time and leave the painting to its caller.
    Silhouette(cr, parts, l.color);
    if (l.pattern != Pattern::None) {
        double x0, y0, x1, y1;
        // The pattern is laid over the box around all parts together, so it runs on without a
        // break from the sleeves to the body or from the bodice to the skirt.
        PartsExtents(cr, parts, x0, y0, x1, y1);
        Masked(cr, parts, [&] { PatternFill(cr, l.pattern, l.patternColor, x0, y0, x1, y1, 1.0, seed); });
    }
    // The details are drawn outside the mask, so bows and cuffs may reach past the outline. The
    // test is needed because calling an empty std::function throws; tights pass no details.
    if (details) details();
}

// Strokes the path the caller has just laid and clears it, as cairo_stroke does. The colour and
// width stay set on the context afterwards, so later strokes must set their own.
void DetailLine(cairo_t* cr, Rgb c, double w = kDetail) {
    SetColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// The new path matters: cairo_arc draws a line from the current point to the start of the arc, so
// a leftover point would give the button a tail. The fill keeps the path so that the ink outline
// can use it again.
void Button(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SoftFillPreserve(cr, c);
    InkStroke(cr, kDetail);
}

void Bow(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    Smooth(cr, {{cx, cy, true}, {cx - s, cy - s * 0.7}, {cx - s * 1.05, cy + s * 0.55}, {cx, cy, true}});
    Smooth(cr, {{cx, cy, true}, {cx + s, cy - s * 0.7}, {cx + s * 1.05, cy + s * 0.55}, {cx, cy, true}});
    SoftFillPreserve(cr, c);
    InkStroke(cr, 4);
    // There is no new path before the knot because InkStroke has just used up the loops' path. If
    // the path were kept there, the loops would be filled again in the knot's darker shade.
    cairo_arc(cr, cx, cy, s * 0.28, 0, 2 * M_PI);
    SoftFillPreserve(cr, Shade(c, 0.1));
    InkStroke(cr, 4);
}

// ---------------------------------------------------------------- tops (blouse and bodice)

enum Neck { Round, VNeck, Square, Collar };
// How far down the arm each sleeve goes is set in SleevePath, and TopDetails repeats the fractions
// for the long and three-quarter ones (1.0 and 0.78). Change both together, or the cuff line
// leaves the sleeve's end.
enum Sleeve { NoSleeve, Short, Puff, Long, ThreeQuarter, Flutter };

// Returns a closure that holds copies of its arguments, so it can be run several times after this
// call has ended. A larger hemY makes the top longer, and flare pushes the hem outward on each
// side.
PathFn TopBody(int neck, double hemY, double flare) {
    return [=](cairo_t* cr) {
        // Just the half left of x = 320 is listed, and Mirrored supplies the other. The points run
        // from the neckline's centre over the shoulder and down the side to the hem's centre. Both
        // ends lie on x = 320, so the two halves meet.
        std::vector<Pt> pts;
        switch (neck) {
        case VNeck: pts = {{320, 486, true}, {288, 414, true}}; break;
        case Square: pts = {{320, 452}, {286, 452, true}, {282, 412, true}}; break;
        case Collar: pts = {{320, 422}, {290, 412, true}}; break;
        default: pts = {{320, 444}, {296, 432}, {286, 412, true}}; break;
        }
        // The flare sets in gradually below the waist at y = 604. For hemY 690 and flare 26 the
        // point halfway down is (245, 647) and the hem corner is (228, 690); with no flare they
        // would be at x = 258 and 254.
        for (Pt p : std::vector<Pt>{{252, 414}, {234, 434}, {244, 486}, {256, 546}, {262, 604},
                                    {258 - flare * 0.5, (604 + hemY) / 2},
                                    {254 - flare, hemY, true}, {320, hemY + 6}})
            pts.push_back(p);
        Mirrored(cr, pts);
    };
}

// For side 1 the shape is the mirror image of side -1. A garment without sleeves still gets a
// PathFn, which adds nothing to the path, so TopParts need not treat that case apart.
PathFn SleevePath(int side, int sleeve) {
    return [=](cairo_t* cr) {
        if (sleeve == NoSleeve) return;
        if (sleeve == Puff) {
            Pt o = ArmEdge(side, 0.12, true), i = ArmEdge(side, 0.12, false);
            // The ellipse is centred between the outer and inner edge of the upper arm, then moved
            // 2 towards the body and 4 down. Since side is -1 or 1, subtracting side * 2 moves
            // inward on both arms.
            Ellipse(cr, (o.x + i.x) / 2 - side * 2, (o.y + i.y) / 2 + 4, 44, 50);
            return;
        }
        // The part of the arm that is covered, from 0 at the shoulder to 1 at the far end. The
        // last value, 0.78, is the three-quarter sleeve.
        double t = sleeve == Short ? 0.3 : sleeve == Long ? 1.0 : sleeve == Flutter ? 0.26 : 0.78;
        double grow = sleeve == Flutter ? 18 : 8;
        std::vector<Pt> pts;
        pts.push_back({Sx(244, side), 412});
        // The outline goes down the outer edge of the arm and back up the inner one, so the points
        // form one loop. The cloth stands off the arm more and more on the way down: a long sleeve
        // by 8 * 0.4 = 3.2 at the shoulder and 8 * 1.4 = 11.2 at the wrist.
        for (double s : {0.0, t * 0.5, t}) {
            Pt p = ArmEdge(-1, s, true);
            pts.push_back({Sx(p.x - grow * (0.4 + s), side), p.y, s == t});
        }
        // The reversed order keeps the outline from crossing itself. Comparing s == t is exact
        // here because the list holds t itself and not a computed copy; it picks out the cuff,
        // which is widened by half of grow.
        for (double s : {t, t * 0.5, 0.0}) {
            Pt p = ArmEdge(-1, s, false);
            pts.push_back({Sx(p.x + 6 + (s == t ? grow * 0.5 : 0), side), p.y + 4, s == t});
        }
        Smooth(cr, pts);
    };
}

// Gives the two sleeves and the body as separate parts, so that they may overlap at the shoulder.
// DrawDress appends the skirt's parts to this list to make one garment of bodice and skirt.
std::vector<PathFn> TopParts(int neck, int sleeve, double hemY, double flare) {
    return {SleevePath(-1, sleeve), SleevePath(1, sleeve), TopBody(neck, hemY, flare)};
}

void TopDetails(cairo_t* cr, const Look& l, int neck, int sleeve, double hemY) {
    // Taken from the dyed colour, so seams stay a darker version of whatever cloth was chosen.
    Rgb line = Shade(l.color, 0.35);
    if (neck == Collar) {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            Smooth(cr, SidePts({{320, 424, true}, {290, 410, true}, {282, 440}, {300, 456}}, side));
            SetColor(cr, l.trim);
            cairo_fill_preserve(cr);
            InkStroke(cr, 4);
        }
    }
    if (sleeve == Long || sleeve == ThreeQuarter) {
        double t = sleeve == Long ? 1.0 : 0.78;
        for (int side : {-1, 1}) {
            // The cuff seam crosses the arm 0.06 before the sleeve ends: at 0.94 for a long sleeve
            // and 0.72 for a three-quarter one. Its ends run a little past the arm on both sides,
            // because the sleeve is wider than the arm.
            Pt o = ArmEdge(side, t - 0.06, true), i = ArmEdge(side, t - 0.06, false);
            cairo_new_path(cr);
            cairo_move_to(cr, o.x - side * 10, o.y);
            cairo_line_to(cr, i.x + side * 6, i.y + 4);
            DetailLine(cr, line);
        }
    }
    if (sleeve == Puff) {
        for (int side : {-1, 1}) {
            // The elastic band of a puff sleeve: a 12 wide stroke in the trim colour across the
            // arm, with a thin ink line along its middle. The path is kept after the first stroke
            // so that the second follows it exactly.
            Pt o = ArmEdge(side, 0.26, true), i = ArmEdge(side, 0.26, false);
            cairo_new_path(cr);
            cairo_move_to(cr, o.x - side * 6, o.y + 6);
            cairo_line_to(cr, i.x, i.y + 8);
            SetColor(cr, l.trim);
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            InkStroke(cr, 3);
        }
    }
    (void)hemY;
}

// ---------------------------------------------------------------- skirts

enum SkirtCut { ALine, Flare, Tutu, Pencil, Tiered, Bubble, Pleated, Wrap };

// Every cut begins 60 to each side of the centre, from x = 260 to 380, so one bodice and one
// waistband fit all skirts. hemHalf is half the hem's width.
PathFn SkirtPath(int cut, double topY, double hemY, double hemHalf) {
    return [=](cairo_t* cr) {
        const double topHalf = 60;
        switch (cut) {
        case Pencil:
            // The pencil skirt has fixed sides and does not read hemHalf, which is why its rows in
            // the tables give 0 there.
            Mirrored(cr, {{320, topY}, {320 - topHalf, topY, true}, {244, 700}, {246, hemY, true},
                          {320, hemY + 4}});
            return;
        case Bubble:
            // Widest a little below the middle and drawn in again at the hem: with hemHalf 150 the
            // half width is 170 at the widest point and 126 at the hem.
            Mirrored(cr, {{320, topY}, {320 - topHalf, topY, true}, {320 - hemHalf - 20, (topY + hemY) / 2 + 20},
                          {320 - hemHalf + 24, hemY, true}, {320, hemY + 6}});
            return;
        case Flare:
        case Tutu:
            // The extra point at 60 % of the length makes the side swing out. For the first dress
            // (600 to 930, hemHalf 170) it lies at y = 798 with half width 132.6, where a straight
            // side would be at 126.
            Mirrored(cr, {{320, topY}, {320 - topHalf, topY, true}, {320 - hemHalf * 0.78, (topY * 0.4 + hemY * 0.6)},
                          {320 - hemHalf, hemY, true}, {320, hemY + 10}});
            return;
        case Wrap:
            // The wrap skirt is lopsided, its hem 60 above hemY on the right and 20 below it on
            // the left, so the whole outline is listed and Mirrored cannot be used.
            Smooth(cr, {{320 - topHalf, topY, true}, {320 + topHalf, topY, true},
                        {320 + hemHalf * 0.8, (topY + hemY) / 2}, {320 + hemHalf, hemY - 60, true},
                        {320, hemY - 10}, {320 - hemHalf, hemY + 20, true},
                        {320 - hemHalf * 0.8, (topY + hemY) / 2}});
            return;
        default:
            // Covers the A-line, tiered and pleated skirts. They share one shape and differ in
            // what SkirtDetails draws on it.
            Mirrored(cr, {{320, topY}, {320 - topHalf, topY, true}, {320 - hemHalf, hemY, true},
                          {320, hemY + 8}});
            return;
        }
    };
}

// The tutu's scalloped hem: a part of its own, since circles added to the skirt's own path
// could cancel against it where they overlap.
std::vector<PathFn> SkirtParts(int cut, double topY, double hemY, double hemHalf) {
    std::vector<PathFn> parts = {SkirtPath(cut, topY, hemY, hemHalf)};
    if (cut == Tutu)
        parts.push_back([=](cairo_t* cr) {
            // The circles have radius 26 and stand 38 apart, so neighbours overlap and the hem has
            // no gaps.
            for (double x = 320 - hemHalf + 20; x <= 320 + hemHalf - 20; x += 38) {
                // Starts each circle without a connecting line from the last one. cairo_new_path
                // would be wrong inside a PathFn, since it would throw away what the path already
                // holds.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, hemY - 2, 26, 0, 2 * M_PI);
            }
        });
    return parts;
}

// Must be given the same topY, hemY and hemHalf as SkirtParts, because the folds and tiers are
// worked out again from these numbers and not read from the path.
void SkirtDetails(cairo_t* cr, const Look& l, int cut, double topY, double hemY, double hemHalf) {
    Rgb line = Shade(l.color, 0.35);
    if (cut == Pleated || cut == ALine) {
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 320 + i * 22, topY + 34);
            // The five folds fan out from the waist to the hem: with hemHalf 150 the outermost go
            // from 44 beside the centre at the top to 108 at the bottom.
            cairo_line_to(cr, 320 + i * hemHalf * 0.36, hemY - 4);
            DetailLine(cr, line);
        }
    }
    if (cut == Tiered) {
        for (double f : {0.45, 0.72}) {
            double y = topY + (hemY - topY) * f;
            // The half width at this height, on the straight side from 60 at the waist to hemHalf
            // at the hem. For the third dress (600 to 1010, hemHalf 175) the first tier is at y =
            // 784.5 with half width 111.75.
            double half = 60 + (hemHalf - 60) * f;
            cairo_new_path(cr);
            cairo_move_to(cr, 320 - half, y);
            for (double x = 320 - half; x < 320 + half; x += 30)
                cairo_curve_to(cr, x + 5, y + 14, x + 25, y + 14, x + 30, y);
            InkStroke(cr, 4);
        }
    }
    if (cut == Tutu) {
        for (double x = 320 - hemHalf + 40; x < 320 + hemHalf - 20; x += 46) {
            cairo_new_path(cr);
            // Each line starts at 0.4 of its distance from the centre at the hem, so the net folds
            // spread out like rays from the waist.
            cairo_move_to(cr, 320 + (x - 320) * 0.4, topY + 40);
            cairo_line_to(cr, x, hemY - 14);
            SetColor(cr, pal::white, 0.5);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
    if (cut == Wrap) {
        cairo_new_path(cr);
        cairo_move_to(cr, 344, topY + 30);
        cairo_curve_to(cr, 330, topY + 120, 300, hemY - 80, 280, hemY + 6);
        DetailLine(cr, line);
        // Drawn after the wrap's edge, so that the bow covers the point where that line starts.
        Bow(cr, 350, topY + 28, 26, l.trim);
    }
}

// Runs from x = 258 to 382, 2 wider on each side than the skirts' top edge, and so hides it.
// Callers put it at most 4 above the garment's top.
void Waistband(cairo_t* cr, double topY, Rgb c) {
    cairo_new_path(cr);
    RoundedRect(cr, 258, topY, 124, 30, 12);
    SoftFillPreserve(cr, c);
    InkStroke(cr, 5);
}

// ---------------------------------------------------------------- legs (trousers, shorts)

PathFn LegwearPath(double hemY, double hemOut, double hemIn, double crotchY) {
    // Half an outline again: down the outer side, across the hem, up the inner side to the crotch
    // on the centre line. Trousers and shorts share it and differ in the numbers.
    return [=](cairo_t* cr) {
        double kneeOut = hemY > 1000 ? 254 : 250;
        // The knee point is held at least 10 above the hem, or the outline of shorts would run
        // down past their hem and back. A hem at 1150 puts it at 950, a hem at 800 at 790. The
        // inner side is likewise kept at x = 318 or less, clear of the centre line.
        Mirrored(cr, {{320, 592}, {260, 592, true}, {252, 660}, {248, 730},
                      {kneeOut + (hemOut - kneeOut) * 0.1, std::min(hemY - 10, 950.0)},
                      {hemOut, hemY, true}, {hemIn, hemY + 2, true},
                      {std::min(hemIn, 318.0), (crotchY + hemY) / 2}, {320, crotchY, true}});
    };
}

// ---------------------------------------------------------------- categories

const Look kDresses[12] = {
    {pal::pink, Pattern::Dots, pal::white, 0, pal::lemon},
    {pal::lilac, Pattern::Stars, pal::lemon, 1, pal::white},
    {pal::mint, Pattern::Flowers, pal::white, 2, pal::pink},
    {pal::sky, Pattern::Stripes, Tint(pal::sky, 0.6), 3, pal::white, 0.6},
    {pal::coral, Pattern::Hearts, Tint(pal::coral, 0.55), 4, pal::lemon, 0.55},
    {pal::lemon, Pattern::Checks, pal::peach, 5, pal::sky},
    {Hex(0xFF9CC9), Pattern::Glitter, pal::white, 6, pal::lilac},
    {pal::peach, Pattern::Zigzag, pal::white, 7, pal::mint},
    {Hex(0x8E7CE6), Pattern::Glitter, pal::goldHi, 8, pal::gold},
    {pal::white, Pattern::Hearts, pal::pink, 9, pal::pink},
    {Hex(0x55C7E8), Pattern::Dots, pal::lemon, 10, pal::lemon},
    {Hex(0xF26D9A), Pattern::Flowers, pal::lemon, 11, pal::white},
};

// k runs from 1 to 12 and picks row k - 1 of both the look and the cut. It is not checked here, so
// callers must keep to that range.
void DrawDress(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kDresses[k - 1], cloth);
    struct Cut { int neck, sleeve, skirt; double hem, half; };
    // Goes with kDresses row by row: a dress is moved or exchanged by changing both tables. The
    // hem is a y position and half is half the hem's width.
    const Cut cuts[12] = {
        {Round, Puff, Flare, 930, 170},  {VNeck, NoSleeve, Tutu, 900, 190},
        {Square, Flutter, Tiered, 1010, 175}, {Collar, Short, ALine, 940, 150},
        {Round, NoSleeve, Bubble, 890, 150}, {Collar, Long, Pleated, 960, 160},
        {VNeck, Puff, Flare, 1130, 210}, {Square, Short, Wrap, 960, 150},
        {Round, Flutter, Tutu, 960, 205}, {Collar, Puff, ALine, 920, 160},
        {Square, NoSleeve, Pencil, 900, 0}, {Round, Long, Tiered, 1100, 200},
    };
    const Cut& c = cuts[k - 1];
    // The bodice ends at 640 and the skirt begins at 600. The 40 they share keeps a gap from
    // opening at the waist, and as one garment the two get a common outline.
    std::vector<PathFn> parts = TopParts(c.neck, c.sleeve, 640, 0);
    for (const PathFn& p : SkirtParts(c.skirt, 600, c.hem, c.half)) parts.push_back(p);
    // The categories take their seeds from separate hundreds (blouses from 100, skirts from 200
    // and so on), so no two garments share one. The seed depends on the item number alone and is
    // the same in every run.
    Garment(cr, parts, l, static_cast<unsigned>(k), [&] {
        TopDetails(cr, l, c.neck, c.sleeve, 640);
        SkirtDetails(cr, l, c.skirt, 600, c.hem, c.half);
        // The waist seam, with a sash on some.
        cairo_new_path(cr);
        // Dresses 1, 4, 7 and 10 get a sash and a bow in the trim colour, the others a curved seam
        // in a darker shade of the cloth. Either one covers the join of bodice and skirt around y
        // = 606.
        if (k % 3 == 1) {
            RoundedRect(cr, 258, 596, 124, 28, 12);
            SoftFillPreserve(cr, l.trim);
            InkStroke(cr, 4);
            Bow(cr, 320, 610, 30, l.trim);
        } else {
            cairo_move_to(cr, 262, 606);
            cairo_curve_to(cr, 290, 614, 350, 614, 378, 606);
            DetailLine(cr, Shade(l.color, 0.35));
        }
        if (k == 9) {
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // Three gold stars on the bodice at x = 290, 320 and 350, with the middle one 20
                // lower.
                StarPath(cr, 290 + i * 30, 500 + (i % 2) * 20, 12, 5, 5, 0);
                SetColor(cr, pal::gold);
                cairo_fill(cr);
            }
        }
    });
}

const Look kBlouses[12] = {
    {pal::white, Pattern::Dots, pal::pink, 0, pal::pink},
    {pal::sky, Pattern::Stripes, pal::white, 1, pal::white},
    {pal::lemon, Pattern::Flowers, pal::pink, 2, pal::white},
    {pal::pink, Pattern::Hearts, pal::white, 3, pal::white},
    {pal::mint, Pattern::Checks, pal::white, 4, pal::lemon},
    {pal::lilac, Pattern::Stars, pal::white, 5, pal::lemon},
    {pal::coral, Pattern::None, pal::white, 6, pal::white},
    {Hex(0xFFD1E3), Pattern::Glitter, pal::white, 7, pal::lilac},
    {pal::peach, Pattern::Zigzag, pal::white, 8, pal::mint},
    {Hex(0x6A8DFF), Pattern::Dots, pal::white, 9, pal::white},
    {pal::white, Pattern::Stripes, pal::sky, 10, pal::coral},
    {pal::gold, Pattern::Glitter, pal::white, 11, pal::white},
};

// Works like DrawDress without a skirt: k from 1 to 12 picks row k - 1 of kBlouses and of the cuts
// below, which belong together.
void DrawBlouse(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kBlouses[k - 1], cloth);
    struct Cut { int neck, sleeve; double hem, flare; };
    const Cut cuts[12] = {
        {Collar, Puff, 680, 0},  {Round, Short, 690, 4},   {Square, Flutter, 670, 8},
        {VNeck, Long, 700, 6},   {Collar, Short, 690, 0},  {Round, Puff, 700, 22},
        {VNeck, ThreeQuarter, 680, 4}, {Square, NoSleeve, 690, 26}, {Round, Long, 700, 2},
        {Collar, Flutter, 680, 10}, {Round, Short, 690, 0}, {VNeck, Puff, 690, 14},
    };
    const Cut& c = cuts[k - 1];
    Garment(cr, TopParts(c.neck, c.sleeve, c.hem, c.flare), l, static_cast<unsigned>(100 + k), [&] {
        TopDetails(cr, l, c.neck, c.sleeve, c.hem);
        Rgb line = Shade(l.color, 0.35);
        // Four buttons down the front at y = 470, 520, 570 and 620, on the blouses with a collar
        // and on the ninth, which has a round neck.
        if (c.neck == Collar || k == 9)
            for (int i = 0; i < 4; ++i) Button(cr, 320, 470 + i * 50, 7, l.trim);
        // Applies to blouses 6, 8 and 12, whose flare is large enough for a peplum; the seam marks
        // where it sets in at the waist.
        if (c.flare > 12) {
            cairo_new_path(cr);
            cairo_move_to(cr, 262, 612);
            cairo_curve_to(cr, 290, 622, 350, 622, 378, 612);
            DetailLine(cr, line);
        }
        // Both of these have the V neck, whose point is at y = 486, so the bow at 480 sits right
        // on it.
        if (k == 4 || k == 12) Bow(cr, 320, c.neck == VNeck ? 480 : 446, 26, l.trim);
        if (k == 7) {
            // A big heart motif on the plain one.
            cairo_new_path(cr);
            HeartPath(cr, 320, 540, 90);
            // The motif has a fixed colour and not one taken from the cloth, so it stays white
            // when the blouse is dyed.
            SoftFillPreserve(cr, pal::white);
            InkStroke(cr, 4);
        }
        if (k == 11) {
            cairo_new_path(cr);
            StarPath(cr, 320, 540, 46, 22, 5, 0);
            SoftFillPreserve(cr, pal::coral);
            InkStroke(cr, 4);
        }
    });
}

const Look kSkirts[12] = {
    {pal::pink, Pattern::Dots, pal::white, 0, pal::white},
    {pal::sky, Pattern::Checks, pal::white, 1, pal::white},
    {pal::lilac, Pattern::Glitter, pal::white, 2, pal::lemon},
    {pal::mint, Pattern::Flowers, pal::white, 3, pal::pink},
    {pal::coral, Pattern::Stripes, pal::white, 4, pal::white},
    {pal::lemon, Pattern::Hearts, pal::pink, 5, pal::pink},
    {Hex(0x4D7BD6), Pattern::Stars, pal::white, 6, pal::white},
    {pal::peach, Pattern::Zigzag, pal::white, 7, pal::lilac},
    {Hex(0xFFB6D5), Pattern::Glitter, pal::white, 2, pal::pink},
    {pal::white, Pattern::Dots, pal::sky, 4, pal::sky},
    {pal::mint, Pattern::Checks, pal::pink, 6, pal::pink},
    {Hex(0xE65C8A), Pattern::Hearts, pal::white, 1, pal::lemon},
};

// k from 1 to 12 picks row k - 1 of kSkirts and of the cuts. The top at 596 must be the same in
// SkirtParts and SkirtDetails.
void DrawSkirt(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kSkirts[k - 1], cloth);
    struct Cut { int cut; double hem, half; };
    const Cut cuts[12] = {{ALine, 860, 130}, {Pleated, 880, 150}, {Tutu, 850, 180},
                          {Flare, 960, 170}, {Tiered, 930, 160}, {Bubble, 830, 140},
                          {Pencil, 900, 0},  {Wrap, 900, 150},   {Flare, 1010, 195},
                          {Tiered, 1060, 180}, {Pleated, 840, 140}, {Flare, 880, 165}};
    const Cut& c = cuts[k - 1];
    Garment(cr, SkirtParts(c.cut, 596, c.hem, c.half), l, static_cast<unsigned>(200 + k), [&] {
        SkirtDetails(cr, l, c.cut, 596, c.hem, c.half);
        // The band covers y = 592 to 622. It hides the skirt's top edge at 596 and ends above the
        // folds, which start at 630.
        Waistband(cr, 592, Shade(l.color, 0.12));
        // Bow and buttons are centred at 606 and 607, the middle of the waistband, and must be
        // drawn after it.
        if (k == 1 || k == 6) Bow(cr, 356, 606, 22, l.trim);
        if (k == 2 || k == 11) {
            Button(cr, 290, 607, 7, l.trim);
            Button(cr, 350, 607, 7, l.trim);
        }
    });
}

const Look kTrousers[12] = {
    {Hex(0x6F9BE0), Pattern::None, pal::white, 0, pal::lemon},
    {pal::pink, Pattern::Stripes, pal::white, 1, pal::white},
    {pal::mint, Pattern::Dots, pal::white, 2, pal::white},
    {pal::lilac, Pattern::Checks, pal::white, 3, pal::white},
    {pal::lemon, Pattern::Flowers, pal::pink, 4, pal::pink},
    {pal::coral, Pattern::Hearts, pal::white, 5, pal::white},
    {Hex(0x9ED0FF), Pattern::Stars, pal::white, 0, pal::pink},
    {pal::peach, Pattern::Zigzag, pal::white, 1, pal::mint},
    {Hex(0x8A79D8), Pattern::Glitter, pal::white, 2, pal::lemon},
    {pal::white, Pattern::Hearts, pal::coral, 3, pal::coral},
    {Hex(0x3F9E8A), Pattern::Checks, pal::lemon, 4, pal::lemon},
    {Hex(0xFF9EC4), Pattern::Glitter, pal::white, 5, pal::white},
};

// The look's cut chooses the shape here, not k itself: six shapes serve twelve trousers, so
// numbers 1 and 7 share the first one.
void DrawTrousers(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kTrousers[k - 1], cloth);
    struct Cut { double hem, out, in; bool cuffs; };
    // Hems stay above the ankle so every pair of shoes covers or clears them.
    // Inner hems stay clear of the centre line so the two legs read as two legs.
    const Cut cuts[6] = {{1150, 262, 310, false}, {1150, 234, 311, false}, {1060, 266, 309, true},
                         {1150, 244, 310, true},  {1150, 270, 309, false}, {1120, 230, 311, false}};
    // A cut beyond 5 in kTrousers would read past the end of this table.
    const Cut& c = cuts[l.cut];
    Garment(cr, {LegwearPath(c.hem, c.out, c.in, 780)}, l, static_cast<unsigned>(300 + k), [&] {
        Rgb line = Shade(l.color, 0.35);
        Waistband(cr, 590, Shade(l.color, 0.1));
        for (int side : {-1, 1}) {
            // Pockets and the centre crease.
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(262, side), 630);
            cairo_curve_to(cr, Sx(286, side), 640, Sx(294, side), 660, Sx(292, side), 680);
            DetailLine(cr, line);
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(288, side), 820);
            // The crease ends 30 above the hem, midway between its two corners: for the first cut
            // at x = (262 + 310) / 2 = 286 and y = 1120, mirrored for the other leg.
            cairo_line_to(cr, Sx((c.out + c.in) / 2, side), c.hem - 30);
            DetailLine(cr, line);
            if (c.cuffs) {
                cairo_new_path(cr);
                // The rectangle needs its left edge, and mirroring swaps which hem corner that is.
                // With corners 266 and 309 the cuff starts at 262 on one leg; on the other they
                // become 374 and 331, and it starts at 327. It is 43 + 8 = 51 wide on both.
                RoundedRect(cr, std::min(Sx(c.out, side), Sx(c.in, side)) - 4, c.hem - 30,
                            std::abs(c.in - c.out) + 8, 34, 10);
                SoftFillPreserve(cr, l.trim);
                InkStroke(cr, 4);
            }
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 320, 624);
        // Ends 8 above the crotch at 780, so the seam stays inside the cloth.
        cairo_line_to(cr, 320, 772);
        DetailLine(cr, line);
        if (k == 1) {
            // Denim: orange top-stitching.
            cairo_new_path(cr);
            cairo_move_to(cr, 320, 622);
            cairo_line_to(cr, 320, 760);
            SetColor(cr, pal::peach);
            cairo_set_line_width(cr, 3);
            // Stitches of 8 with gaps of 6, drawn over the dark seam.
            cairo_set_dash(cr, (const double[]){8, 6}, 2, 0);
            cairo_stroke(cr);
            // The dash pattern is part of the context's state. Without this reset the button's
            // outline and whatever is drawn later would come out dashed.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        Button(cr, 320, 605, 8, pal::gold);
    });
}

const Look kShorts[12] = {
    {Hex(0x6F9BE0), Pattern::None, pal::white, 0, pal::peach},
    {pal::pink, Pattern::Dots, pal::white, 1, pal::white},
    {pal::mint, Pattern::Stripes, pal::white, 2, pal::pink},
    {pal::lemon, Pattern::Checks, pal::white, 3, pal::white},
    {pal::lilac, Pattern::Hearts, pal::white, 0, pal::lemon},
    {pal::coral, Pattern::Flowers, pal::white, 1, pal::white},
    {pal::sky, Pattern::Stars, pal::white, 2, pal::lemon},
    {pal::peach, Pattern::Zigzag, pal::white, 3, pal::mint},
    {Hex(0xFFC2DC), Pattern::Glitter, pal::white, 0, pal::pink},
    {pal::white, Pattern::Stripes, pal::coral, 1, pal::coral},
    {Hex(0x7E6BD9), Pattern::Stars, pal::lemon, 2, pal::lemon},
    {pal::gold, Pattern::Glitter, pal::white, 3, pal::white},
};

// Four cuts shared by twelve shorts, chosen by the look's cut from 0 to 3. The detail number in
// the cut decides how the hem is finished: 0 and 2 a cuff, 1 frills, 3 a side stripe.
void DrawShorts(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kShorts[k - 1], cloth);
    struct Cut { double hem, out, in; int detail; };
    const Cut cuts[4] = {{800, 240, 312, 0}, {820, 234, 313, 1}, {870, 244, 311, 2}, {790, 236, 313, 3}};
    const Cut& c = cuts[l.cut];
    // The crotch lies 36 above the hem, so it moves with the length: a hem at 800 puts it at 764.
    // The front seam below stops 4 higher still.
    Garment(cr, {LegwearPath(c.hem, c.out, c.in, c.hem - 36)}, l, static_cast<unsigned>(400 + k), [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 320, 624);
        cairo_line_to(cr, 320, c.hem - 40);
        DetailLine(cr, Shade(l.color, 0.35));
        Waistband(cr, 590, Shade(l.color, 0.1));
        for (int side : {-1, 1}) {
            // The left edge and width of this leg's hem. The smaller of the two corners is taken
            // because mirroring exchanges left and right.
            double x0 = std::min(Sx(c.out, side), Sx(c.in, side)), w = std::abs(c.in - c.out);
            if (c.detail == 1) {
                // Frills at the hem.
                cairo_new_path(cr);
                // Lower half circles of radius 13, set 22 apart so that they overlap by 4. On the
                // left leg, with the hem from 234 to 313, their centres are at 241, 263, 285 and
                // 307, and the last one just reaches the centre line at 320.
                for (double x = x0 - 4; x < x0 + w; x += 22) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + 11, c.hem + 4, 13, 0, M_PI);
                }
                SetColor(cr, l.trim);
                cairo_fill_preserve(cr);
                InkStroke(cr, 3);
            } else if (c.detail == 2 || c.detail == 0) {
                cairo_new_path(cr);
                RoundedRect(cr, x0 - 4, c.hem - 26, w + 8, 28, 10);
                // One kind of cuff is a lighter tint of the cloth and follows the chosen colour;
                // the other has the trim colour and keeps it.
                SoftFillPreserve(cr, c.detail == 0 ? Tint(l.color, 0.3) : l.trim);
                InkStroke(cr, 4);
            } else {
                // Sporty side stripe.
                cairo_new_path(cr);
                cairo_move_to(cr, Sx(252, side), 640);
                cairo_line_to(cr, Sx(c.out + 6, side), c.hem - 6);
                SetColor(cr, l.trim);
                cairo_set_line_width(cr, 12);
                cairo_stroke(cr);
            }
        }
        // Numbers 1, 5 and 9, which are the ones with cut 0, close with a bow, the rest with a
        // gold button.
        if (k % 4 == 1) Bow(cr, 320, 606, 24, l.trim);
        else Button(cr, 320, 605, 8, pal::gold);
    });
}

const Look kTights[12] = {
    {pal::pink, Pattern::None, pal::white, 0},
    {pal::white, Pattern::Dots, pal::pink, 0},
    {pal::lilac, Pattern::Stripes, pal::white, 0},
    {pal::mint, Pattern::Hearts, pal::white, 1},
    {pal::sky, Pattern::Stars, pal::white, 0},
    {pal::coral, Pattern::Stripes, pal::lemon, 3},
    {Hex(0x4A4E8A), Pattern::Glitter, pal::goldHi, 0},
    {pal::lemon, Pattern::Flowers, pal::pink, 2},
    {pal::white, Pattern::Checks, pal::lilac, 3},
    {Hex(0xFF9EC4), Pattern::Hearts, pal::white, 0},
    {pal::peach, Pattern::Zigzag, pal::white, 1},
    {Hex(0x9B86F0), Pattern::Stars, pal::lemon, 2},
};

// Tights are the figure's own leg and foot outlines painted as cloth, so they fit the body
// exactly. Shorter cuts use the same outlines and are cut off by a clip.
void DrawTights(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kTights[k - 1], cloth);
    // Cuts: 0 full tights, 1 footless leggings, 2 capri leggings, 3 knee socks.
    std::vector<PathFn> parts = {fig::LegPath(-1), fig::LegPath(1)};
    // The foot belongs to the full tights and the socks; both kinds of leggings leave it bare.
    if (l.cut == 0 || l.cut == 3) {
        parts.push_back(fig::FootPath(-1));
        parts.push_back(fig::FootPath(1));
    }
    // The piece over the hips, which joins the two legs. Knee socks do without it, so that they
    // stay two separate things.
    if (l.cut != 3)
        parts.push_back([](cairo_t* c) {
            Mirrored(c, {{320, 596}, {264, 596, true}, {256, 690}, {320, 720}});
        });
    // The strip of the picture in which cloth may appear. Socks keep what is below 900, leggings
    // what is above 1176 or 1050, and the full tights everything from 0 to 1280.
    double top = l.cut == 3 ? 900 : 0, bottom = l.cut == 1 ? 1176 : l.cut == 2 ? 1050 : 1280;
    // The saved state takes the clip away again before the bands are drawn. They lie half above
    // and half below the cut, so inside the clip one half of each would be missing.
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, 640, bottom - top);
    cairo_clip(cr);
    Garment(cr, parts, l, static_cast<unsigned>(500 + k));
    cairo_restore(cr);
    // A band where the cut ends, so the edge reads as a hem and not a slice.
    for (double y : {top, bottom}) {
        // An end at 0 or 1280 is the edge of the strip and not a cut in the cloth, so it gets no
        // band. Socks therefore have one at the top only, leggings one at the bottom, and full
        // tights none.
        if (y <= 0 || y >= 1280) continue;
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            // The leg is thicker higher up: at the socks' top the band goes from x = 256 to 324,
            // at the leggings' hems from 266 to 322.
            double half = y < 1000 ? 28 : 22;
            double cx = Sx(y < 1000 ? 290 : 294, side);
            RoundedRect(cr, cx - half - 6, y - 12, 2 * half + 12, 24, 10);
            SoftFillPreserve(cr, l.cut == 3 ? pal::white : Shade(l.color, 0.1));
            InkStroke(cr, 4);
        }
    }
}

// ---------------------------------------------------------------- shoes

const Look kShoes[12] = {
    {pal::pink, Pattern::None, pal::white, 0, pal::white},
    {Hex(0xE2455F), Pattern::None, pal::white, 1, pal::gold},
    {pal::white, Pattern::None, pal::sky, 2, pal::sky},
    {Hex(0x9A5B3C), Pattern::None, pal::white, 3, pal::peach},
    {pal::lemon, Pattern::Dots, pal::white, 4, pal::white},
    {pal::mint, Pattern::None, pal::white, 5, pal::pink},
    {pal::lilac, Pattern::Stars, pal::white, 6, pal::white},
    {Hex(0xFF6FA0), Pattern::Glitter, pal::white, 7, pal::white},
    {pal::sky, Pattern::None, pal::white, 8, pal::white},
    {pal::coral, Pattern::None, pal::white, 9, pal::lemon},
    {pal::peach, Pattern::Hearts, pal::white, 10, pal::white},
    {pal::gold, Pattern::Glitter, pal::white, 11, pal::white},
};

// Draws one shoe. The points are written for side -1 and mirrored for side 1, so both shoes come
// from the same numbers.
void DrawShoe(cairo_t* cr, int side, const Look& l, unsigned seed) {
    const int cut = l.cut;
    // P refers to this call's side, and the parts below hold copies of P. They must therefore not
    // be kept beyond this call.
    auto P = [&](std::vector<Pt> pts) { return SidePts(std::move(pts), side); };
    // The y where a boot's shaft begins, so a smaller number means a taller boot. 0 stands for a
    // shoe without a shaft.
    const double shaft = cut == 3 ? 1010 : cut == 4 ? 1060 : cut == 6 ? 1140 : cut == 8 ? 1150 : 0;
    std::vector<PathFn> parts;
    if (shaft > 0) {
        parts.push_back([=](cairo_t* c) {
            double widen = cut == 4 ? 10 : 4;
            // The shaft ends at 1200 while the foot starts at 1190, so the two overlap and merge
            // into one outline. The top is 60 wide, or 72 for cut 4.
            Smooth(c, P({{264 - widen, shaft, true}, {316 + widen, shaft, true}, {316, 1200}, {262, 1200}}));
        });
    }
    // The foot part of every shoe.
    const double sole = cut == 10 ? 14 : 0;
    parts.push_back([=](cairo_t* c) {
        Smooth(c, P({{250, 1222}, {258, 1198}, {288, 1190}, {318, 1198}, {328, 1222},
                     {316, 1244 + sole}, {262, 1246 + sole}}));
    });
    // Handled before Garment and left early: the filled foot part would cover the skin that should
    // show between the straps.
    if (cut == 5) {
        // Sandals: a sole and straps only.
        cairo_new_path(cr);
        Smooth(cr, P({{248, 1232}, {288, 1226}, {330, 1232}, {318, 1248}, {260, 1250}}));
        SoftFillPreserve(cr, Tint(l.color, 0.3));
        InkStroke(cr, 5);
        for (double y : {1206.0, 1226.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(258, side), y);
            cairo_curve_to(cr, Sx(280, side), y - 8, Sx(300, side), y - 8, Sx(320, side), y);
            SetColor(cr, pal::ink);
            // A border made from two strokes along one path: 16 in ink, then 9 in the shoe's
            // colour, which leaves 3.5 of ink showing on each side. Bands, chains and handles
            // elsewhere are made in the same way.
            cairo_set_line_width(cr, 16);
            cairo_stroke_preserve(cr);
            SetColor(cr, l.color);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        FlowerPath(cr, Sx(288, side), 1206, 22);
        SoftFillPreserve(cr, l.trim);
        InkStroke(cr, 3);
        return;
    }
    Garment(cr, parts, l, seed, [&] {
        Rgb line = Shade(l.color, 0.35);
        switch (cut) {
        case 0:
            Bow(cr, Sx(290, side), 1200, 16, l.trim);
            break;
        case 1:
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(262, side), 1196);
            cairo_line_to(cr, Sx(316, side), 1196);
            InkStroke(cr, 14);
            // The strap's path is laid a second time because InkStroke without its last argument
            // does not keep it. The strap then gets its colour inside the wider ink line.
            cairo_move_to(cr, Sx(262, side), 1196);
            cairo_line_to(cr, Sx(316, side), 1196);
            SetColor(cr, l.color);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            Button(cr, Sx(306, side), 1196, 6, l.trim);
            break;
        case 2:
        case 6:
        case 11:
            // Sneakers: a white sole and laces.
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(252, side), 1232);
            cairo_curve_to(cr, Sx(280, side), 1240, Sx(310, side), 1240, Sx(328, side), 1230);
            InkStroke(cr, 4);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // The laces of the high sneakers sit on the shaft, from 1150 down, and those of
                // the low ones on the foot, from 1196.
                double y = (cut == 6 ? 1150 : 1196) + i * 14;
                cairo_move_to(cr, Sx(278, side), y);
                cairo_line_to(cr, Sx(302, side), y + 6);
                SetColor(cr, l.trim);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            if (cut != 2) {
                cairo_new_path(cr);
                StarPath(cr, Sx(280, side), cut == 6 ? 1176 : 1220, 11, 5, 5, 0);
                SetColor(cr, pal::white);
                cairo_fill(cr);
            }
            break;
        case 3:
        case 8:
            // Boot cuffs: fur on the ankle boots, a fold on the tall ones.
            cairo_new_path(cr);
            if (cut == 8) {
                // Circles of radius 13 every 16, so that the tufts run into each other. All go
                // into one path and are filled and inked together, and the fur stays white in any
                // colour.
                for (double x = 258; x <= 320; x += 16) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, Sx(x, side), shaft + 4, 13, 0, 2 * M_PI);
                }
                SetColor(cr, pal::white);
                cairo_fill_preserve(cr);
                InkStroke(cr, 3);
            } else {
                // A rectangle has no mirrored form, so the corner that becomes the left edge is
                // passed in. For side -1 that is 256; for side 1 it is 324, which mirrors to 316.
                // The fold then covers 256 to 324 or 316 to 384.
                RoundedRect(cr, Sx(side < 0 ? 256 : 324, side), shaft - 4, 68, 36, 12);
                SoftFillPreserve(cr, Tint(l.color, 0.2));
                InkStroke(cr, 4);
                cairo_new_path(cr);
                cairo_move_to(cr, Sx(310, side), 1080);
                cairo_line_to(cr, Sx(310, side), 1180);
                DetailLine(cr, line);
            }
            break;
        case 4:
            Gloss(cr, Sx(276, side), 1110, 6, 34, 0.7);
            break;
        case 7:
            cairo_new_path(cr);
            HeartPath(cr, Sx(296, side), 1212, 26);
            SetColor(cr, pal::white);
            cairo_fill_preserve(cr);
            InkStroke(cr, 3);
            break;
        case 9: {
            // Roller skates: a plate and four wheels.
            cairo_new_path(cr);
            // The same choice of corner as for the boot's fold: 250 on one side, and 330 mirrored
            // to 310 on the other, each 80 wide.
            RoundedRect(cr, Sx(side < 0 ? 250 : 330, side), 1244, 80, 10, 4);
            SetColor(cr, pal::silver);
            cairo_fill_preserve(cr);
            InkStroke(cr, 3);
            // The wheels reach down to y = 1274, still inside the 1280 high picture.
            for (double x : {262.0, 316.0}) {
                cairo_new_path(cr);
                cairo_arc(cr, Sx(x, side), 1262, 12, 0, 2 * M_PI);
                SetColor(cr, l.trim);
                cairo_fill_preserve(cr);
                InkStroke(cr, 4);
            }
            break;
        }
        case 10:
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(252, side), 1238);
            cairo_line_to(cr, Sx(328, side), 1236);
            InkStroke(cr, 4);
            break;
        default:
            break;
        }
        // The highlight is drawn last so that nothing covers it. Sandals have returned before this
        // point.
        Gloss(cr, Sx(270, side), 1206, 9, 5, 0.85);
    });
}

void DrawShoes(cairo_t* cr, int k, const Cloth& cloth) {
    const Look l = Dyed(kShoes[k - 1], cloth);
    // The shoes reach a little over the centre line, to 328 and 312, so they overlap there and the
    // one drawn second lies in front. Seeds 50 apart keep the pair's patterns from being given the
    // same one.
    DrawShoe(cr, 1, l, static_cast<unsigned>(600 + k));
    DrawShoe(cr, -1, l, static_cast<unsigned>(650 + k));
}

// ---------------------------------------------------------------- bags

void DrawBag(cairo_t* cr, int k, const Cloth& cloth) {
    // The bag hangs from the figure's hand, and everything is placed relative to cx and top, so it
    // follows if the hand is moved. k runs from 1 to 12.
    const Pt hand = fig::HandCentre(1);
    const double cx = hand.x + 8, top = hand.y + 36;
    struct B { Rgb color; Pattern p; Rgb pc; int shape; double patternShade = 0; };
    const B bags[12] = {
        {pal::pink, Pattern::None, pal::white, 0},      {pal::lilac, Pattern::Dots, pal::white, 1},
        {pal::mint, Pattern::None, pal::white, 2},      {pal::sky, Pattern::Stripes, pal::white, 3},
        {pal::coral, Pattern::None, pal::white, 4},     {pal::lemon, Pattern::Checks, pal::white, 5},
        {Hex(0xD9A066), Pattern::Checks, Hex(0xB07A45), 6, 0.2}, {pal::white, Pattern::Hearts, pal::pink, 7},
        {pal::peach, Pattern::Flowers, pal::white, 8},  {Hex(0xFF9EC4), Pattern::Stars, pal::white, 9},
        {pal::gold, Pattern::Glitter, pal::white, 10},  {Hex(0xC6B6FF), Pattern::Glitter, pal::white, 11},
    };
    const B& b = bags[k - 1];
    // Wrapping the row in a Look lets Dyed and Garment serve bags too. The basket's patternShade
    // of 0.2 makes its weave a darker version of the chosen colour; the other bags have 0 there
    // and keep their pattern's colour.
    const Look l = Dyed(Look{b.color, b.p, b.pc, 0, {1, 1, 1}, 0, b.patternShade}, cloth);
    // Set by every branch of the switch below, as the default takes the shapes without a case of
    // their own.
    PathFn body;
    switch (b.shape) {
    case 1:  // heart purse
        body = [=](cairo_t* c) { HeartPath(c, cx, top + 60, 150); };
        break;
    case 2:  // round purse
        body = [=](cairo_t* c) { Ellipse(c, cx, top + 64, 64, 60); };
        break;
    case 3:  // star clutch
        body = [=](cairo_t* c) { StarPath(c, cx, top + 64, 76, 40, 5, 0); };
        break;
    case 6:  // basket
        body = [=](cairo_t* c) {
            Smooth(c, {{cx - 70, top + 10, true}, {cx + 70, top + 10, true}, {cx + 56, top + 110},
                       {cx - 56, top + 110}});
        };
        break;
    case 9:  // bucket bag
        body = [=](cairo_t* c) {
            Smooth(c, {{cx - 52, top, true}, {cx + 52, top, true}, {cx + 62, top + 110, true},
                       {cx - 62, top + 110, true}});
        };
        break;
    case 10:  // gold box bag
        body = [=](cairo_t* c) { RoundedRect(c, cx - 70, top, 140, 104, 22); };
        break;
    case 11:  // diamond-shaped sparkle bag
        body = [=](cairo_t* c) {
            Smooth(c, {{cx, top - 6, true}, {cx + 74, top + 56, true}, {cx, top + 130, true},
                       {cx - 74, top + 56, true}});
        };
        break;
    default:  // handbags with a flap
        body = [=](cairo_t* c) {
            Smooth(c, {{cx - 66, top + 6, true}, {cx + 66, top + 6, true}, {cx + 74, top + 104},
                       {cx, top + 112}, {cx - 74, top + 104}});
        };
        break;
    }
    // The handle runs up through the hand.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 40, top + 12);
    // The curve peaks about 25 above the centre of the hand: its ends lie 48 below and its control
    // points 50 above, which gives 0.25 * 48 - 0.75 * 50 = -25.5.
    cairo_curve_to(cr, cx - 40, hand.y - 50, cx + 40, hand.y - 50, cx + 40, top + 12);
    Rgb handle = b.shape >= 10 ? pal::gold : Shade(l.color, 0.2);
    // The last argument keeps the path, so the coloured stroke can follow on the same curve. The
    // handle comes before the bag, so the body lies over its lower ends.
    InkStroke(cr, 16, true);
    SetColor(cr, handle);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    Garment(cr, {body}, l, static_cast<unsigned>(700 + k), [&] {
        // The same shapes that take the default outline above. A new shape needs a decision in
        // both places, or it gets a flap that does not fit its body.
        if (b.shape == 0 || b.shape == 4 || b.shape == 5 || b.shape == 7 || b.shape == 8) {
            cairo_new_path(cr);
            Smooth(cr, {{cx - 66, top + 6, true}, {cx + 66, top + 6, true}, {cx + 50, top + 50},
                        {cx, top + 62}, {cx - 50, top + 50}});
            SoftFillPreserve(cr, Shade(l.color, 0.08));
            InkStroke(cr, 4);
            Button(cr, cx, top + 56, 9, pal::gold);
        }
        if (b.shape == 4) Bow(cr, cx, top + 84, 24, pal::white);
        if (b.shape == 6) {
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // The blossoms sit on the rim, 36 apart, and stick out above it, which works
                // because details are not masked by the garment's outline.
                FlowerPath(cr, cx - 36 + i * 36, top + 4, 30);
                SoftFillPreserve(cr, i == 1 ? pal::pink : pal::lemon);
                InkStroke(cr, 3);
            }
        }
        if (b.shape == 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 60, top + 40);
            cairo_line_to(cr, cx + 60, top + 40);
            InkStroke(cr, 4);
            // Two gold balls side by side on the frame line form the clasp.
            Button(cr, cx - 10, top + 40, 8, pal::gold);
            Button(cr, cx + 10, top + 40, 8, pal::gold);
        }
        if (b.shape >= 10) {
            // Special bags: gems and big sparkles on top of the glitter.
            cairo_new_path(cr);
            DiamondPath(cr, cx, top + 56, 40, 52);
            // The gem's colour is fixed per bag, so it stands out from the body when that is dyed.
            SetColor(cr, b.shape == 10 ? pal::pink : pal::sky);
            cairo_fill_preserve(cr);
            InkStroke(cr, 4);
            Gloss(cr, cx - 6, top + 46, 5, 8);
            Sparkle(cr, cx + 48, top + 18, 16);
            Sparkle(cr, cx - 46, top + 90, 12);
        }
        Gloss(cr, cx - 40, top + 30, 14, 7);
    });
    // These two sparkles stand in the air beside the bag and are drawn after it as a whole.
    if (b.shape >= 10) {
        Sparkle(cr, cx + 70, top - 20, 20, pal::goldHi);
        Sparkle(cr, cx - 76, top + 8, 14, pal::goldHi);
    }
}

// ---------------------------------------------------------------- necklaces

void Chain(cairo_t* cr, Rgb c, double dip, double width = 5) {
    // A hanging curve between two fixed points at the neck. Its lowest point is at 415 + 0.75 *
    // dip, so a dip of 50 ends at 452.5, just above the pendants' centre at 462.
    cairo_new_path(cr);
    cairo_move_to(cr, 292, 400);
    cairo_curve_to(cr, 292, 420 + dip, 348, 420 + dip, 348, 400);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Sets eleven beads on the same curve as Chain by working out its Bezier formula, so the two must
// be changed together. With dip 52 the middle bead, at t = 0.5, comes to (320, 454).
void Beads(cairo_t* cr, const std::vector<Rgb>& colors, double dip, double r) {
    for (int i = 0; i <= 10; ++i) {
        double t = i / 10.0, u = 1 - t;
        double x = u * u * u * 292 + 3 * u * u * t * 292 + 3 * u * t * t * 348 + t * t * t * 348;
        double y = u * u * u * 400 + 3 * u * u * t * (420 + dip) + 3 * u * t * t * (420 + dip) + t * t * t * 400;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // The colours repeat along the string: with five of them, the sixth bead has the first
        // colour again. The list must hold at least one, since an empty one would mean a division
        // by zero.
        SoftFillPreserve(cr, colors[static_cast<size_t>(i) % colors.size()]);
        InkStroke(cr, 3);
        Gloss(cr, x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.25);
    }
}

void DrawNecklace(cairo_t* cr, int k, const Cloth& cloth) {
    const double py = 462;
    // Fills and inks one shape in a fresh path, so the shape function has just to add its outline.
    // It is called at once, which is why capturing by reference is enough.
    auto pendant = [&](const std::function<void()>& shape, Rgb c) {
        cairo_new_path(cr);
        shape();
        SoftFillPreserve(cr, c);
        InkStroke(cr, 4);
    };
    switch (k) {
    case 1:
        Chain(cr, pal::gold, 50);
        // A chosen colour goes to the pendant, while the chain stays gold or silver.
        pendant([&] { HeartPath(cr, 320, py, 46); }, Own(cloth, pal::pink));
        Gloss(cr, 311, py - 6, 5, 4);
        break;
    case 2:
        Beads(cr, {Own(cloth, Hex(0xFFF8F0))}, 52, 9);
        break;
    case 3:
        Chain(cr, pal::silver, 50);
        pendant([&] { StarPath(cr, 320, py, 26, 12, 5, 0); }, Own(cloth, pal::lemon));
        break;
    case 4:
        // In a chosen colour the rainbow becomes that colour and its tint, in turn.
        if (cloth) Beads(cr, {*cloth, Tint(*cloth, 0.45)}, 52, 10);
        else Beads(cr, {pal::pink, pal::lemon, pal::mint, pal::sky, pal::lilac}, 52, 10);
        break;
    case 5:
        Chain(cr, pal::gold, 50);
        pendant([&] { FlowerPath(cr, 320, py, 40); }, Own(cloth, pal::lilac));
        Button(cr, 320, py, 7, pal::lemon);
        break;
    case 6:  // choker with a gem
        cairo_new_path(cr);
        RoundedRect(cr, 292, 384, 56, 18, 8);
        SetColor(cr, Own(cloth, pal::lilac));
        cairo_fill_preserve(cr);
        InkStroke(cr, 4);
        // The gem keeps its own colour, as the band has already taken the chosen one.
        pendant([&] { DiamondPath(cr, 320, 410, 22, 28); }, pal::sky);
        break;
    case 7:  // ribbon choker with a bow
        cairo_new_path(cr);
        RoundedRect(cr, 292, 386, 56, 16, 8);
        SetColor(cr, Own(cloth, pal::pink));
        cairo_fill_preserve(cr);
        InkStroke(cr, 4);
        Bow(cr, 320, 396, 20, Own(cloth, pal::pink));
        break;
    case 8:
        Chain(cr, pal::silver, 56);
        pendant([&] { DiamondPath(cr, 320, py + 8, 30, 42); }, Own(cloth, Hex(0xA8E4FF)));
        Sparkle(cr, 338, py - 12, 10);
        break;
    case 9:
        Chain(cr, pal::gold, 34, 4);
        // The lower of the two chains ends at 461.5. The medallion's top is at 476 - 16 = 460, so
        // it hangs from this one.
        Chain(cr, pal::gold, 62, 4);
        pendant([&] { cairo_arc(cr, 320, py + 14, 16, 0, 2 * M_PI); }, Own(cloth, pal::gold));
        break;
    case 10:
        // The chosen colour alternates with white; the beads at both ends of the string have the
        // colour.
        Beads(cr, {Own(cloth, pal::mint), pal::white}, 50, 9);
        pendant([&] {
            cairo_move_to(cr, 300, py + 20);
            cairo_curve_to(cr, 296, py - 8, 344, py - 8, 340, py + 20);
            cairo_close_path(cr);
        }, pal::peach);
        break;
    case 11:
        Chain(cr, pal::gold, 48);
        // The cherries are centred at 310 and 330 and take the chosen colour. The green stems come
        // afterwards and start inside the fruit, so there is no gap.
        for (int s : {-1, 1}) pendant([&] { cairo_arc(cr, 320 + s * 10, py + 6, 12, 0, 2 * M_PI); }, Own(cloth, Hex(0xE83A5A)));
        cairo_new_path(cr);
        cairo_move_to(cr, 310, py - 4);
        cairo_curve_to(cr, 312, py - 20, 322, py - 26, 332, py - 28);
        cairo_move_to(cr, 330, py - 4);
        cairo_line_to(cr, 332, py - 28);
        SetColor(cr, Hex(0x3E9E5A));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    default:  // crescent moon and stars
        Chain(cr, pal::silver, 50);
        pendant([&] {
            cairo_arc(cr, 320, py + 4, 22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 330, py - 2, 18, 2 * M_PI, 0);
        }, Own(cloth, pal::lemon));
        Sparkle(cr, 298, py - 14, 9, pal::goldHi);
        break;
    }
}

// ---------------------------------------------------------------- crowns

void DrawCrown(cairo_t* cr, int k, const Cloth& cloth) {
    // Smaller y is higher up, so the crowns are built by subtracting from this line.
    const double base = 92;  // the crown's lower edge rests on the hair
    switch (k) {
    case 1:
    // One outline for two crowns that take a chosen colour in opposite ways: the first keeps its
    // gold and colours its balls and gems, the fifth colours its body and keeps those as they are.
    case 5: {
        double h = k == 5 ? 66 : 60, half = k == 5 ? 82 : 92;
        Rgb c = k == 1 ? pal::gold : Own(cloth, pal::pink);
        cairo_new_path(cr);
        // Three points with two dips between them. For the first crown the outer tips are at y =
        // 32, the dips at 59 and the middle tip at 22, and the sides lean out by 6.
        cairo_move_to(cr, 320 - half, base);
        cairo_line_to(cr, 320 - half - 6, base - h);
        cairo_line_to(cr, 320 - half / 2, base - h * 0.55);
        cairo_line_to(cr, 320, base - h - 10);
        cairo_line_to(cr, 320 + half / 2, base - h * 0.55);
        cairo_line_to(cr, 320 + half + 6, base - h);
        cairo_line_to(cr, 320 + half, base);
        cairo_curve_to(cr, 320 + half / 2, base + 10, 320 - half / 2, base + 10, 320 - half, base);
        cairo_close_path(cr);
        SoftFillPreserve(cr, c);
        InkStroke(cr);
        for (double x : {320 - half - 6, 320.0, 320 + half + 6}) {
            cairo_new_path(cr);
            // Each ball sits exactly on a tip, so the middle one is 10 higher, like the tip. The
            // comparison with 320 is exact because that value is written out in the list.
            cairo_arc(cr, x, base - h - (x == 320 ? 10 : 0), 10, 0, 2 * M_PI);
            SoftFillPreserve(cr, k == 1 ? Own(cloth, pal::pink) : pal::goldHi);
            InkStroke(cr, 4);
        }
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            DiamondPath(cr, 320 + i * 44, base - 20, 20, 26);
            const Rgb gem = i == 0 ? pal::sky : pal::mint;  // the gold crown's gems take the colour
            SoftFillPreserve(cr, k == 1 ? Own(cloth, gem) : gem);
            InkStroke(cr, 3);
        }
        Gloss(cr, 320 - half + 18, base - 28, 6, 12);
        break;
    }
    case 3: {  // flower crown: a ring of blossoms over the hair
        const Rgb cols[] = {pal::pink, pal::lemon, pal::lilac, pal::peach, pal::sky};
        for (int i = 0; i < 7; ++i) {
            // Seven places on an ellipse over the head, from 1.12 pi to 1.88 pi. As y grows
            // downward, angles between pi and 2 pi lie on the upper half; the fourth blossom, at
            // 1.5 pi, is the topmost at (320, 70).
            double a = M_PI * (1.12 + 0.76 * i / 6.0);
            double x = 320 + 148 * std::cos(a), y = 196 + 126 * std::sin(a);
            cairo_new_path(cr);
            // The leaf is drawn first and 14 lower, so that its rim shows from behind the blossom.
            cairo_arc(cr, x, y + 14, 18, 0, 2 * M_PI);
            SetColor(cr, Hex(0x6CC58A));
            cairo_fill_preserve(cr);
            InkStroke(cr, 3);
            cairo_new_path(cr);
            FlowerPath(cr, x, y, 44);
            // In a chosen colour the blossoms are that colour and its tint, in turn.
            SoftFillPreserve(cr, cloth ? (i % 2 ? Tint(*cloth, 0.45) : *cloth) : cols[i % 5]);
            InkStroke(cr, 4);
            Button(cr, x, y, 7, pal::white);
        }
        break;
    }
    case 8:
    case 9: {  // cat ears and bunny ears on a band
        cairo_new_path(cr);
        // cairo has no call for an ellipse, so a unit circle's arc is stretched to 146 by 128
        // around the head's centre.
        cairo_save(cr);
        cairo_translate(cr, 320, 196);
        cairo_scale(cr, 146, 128);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.9);
        // The scaling must be undone before the stroke, or the pen would be stretched with it and
        // the band would be enormous. The path itself keeps its place, since cairo has already
        // transformed its points.
        cairo_restore(cr);
        InkStroke(cr, 26, true);
        SetColor(cr, Own(cloth, k == 8 ? pal::lilac : pal::white));
        cairo_set_line_width(cr, 15);
        cairo_stroke(cr);
        // The ears come after the band and cover it where they stand on it. Their outer part takes
        // the chosen colour, the inside stays pink.
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            if (k == 8)
                Smooth(cr, SidePts({{196, 110, true}, {200, 20, true}, {268, 78, true}}, side));
            else
                Ellipse(cr, Sx(262, side), 52, 24, 44);
            SoftFillPreserve(cr, Own(cloth, k == 8 ? pal::lilac : pal::white));
            InkStroke(cr);
            cairo_new_path(cr);
            if (k == 8)
                Smooth(cr, SidePts({{210, 96, true}, {212, 48, true}, {248, 82, true}}, side));
            else
                Ellipse(cr, Sx(262, side), 54, 11, 32);
            SetColor(cr, pal::pink);
            cairo_fill(cr);
        }
        break;
    }
    case 11: {  // unicorn horn on a band
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 320, 196);
        cairo_scale(cr, 146, 128);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.1, M_PI * 1.9);
        cairo_restore(cr);
        // The band is the one the ears have: 26 of ink under 15 of colour. A chosen colour applies
        // to the band; the horn stays gold.
        InkStroke(cr, 26, true);
        SetColor(cr, Own(cloth, pal::pink));
        cairo_set_line_width(cr, 15);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 292, 82);
        cairo_line_to(cr, 320, 14);
        cairo_line_to(cr, 348, 82);
        cairo_close_path(cr);
        SoftFillPreserve(cr, pal::goldHi);
        InkStroke(cr);
        for (int i = 1; i <= 3; ++i) {
            cairo_new_path(cr);
            // Three slanted rings wind up the horn, each 16 higher and 6 shorter than the one
            // below, to follow its taper.
            cairo_move_to(cr, 298 + i * 3, 82 - i * 16);
            cairo_line_to(cr, 342 - i * 3, 75 - i * 16);
            SetColor(cr, pal::gold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            FlowerPath(cr, Sx(260, side), 84, 36);
            SoftFillPreserve(cr, side < 0 ? pal::lilac : pal::mint);
            InkStroke(cr, 3);
        }
        break;
    }
    default: {  // tiaras: a band with a centre piece
        // Of the numbers that come here, 7 is the one odd number, so that tiara is gold and the
        // rest are silver. The metal does not take the chosen colour.
        Rgb metal = (k % 2 == 0) ? pal::silver : pal::gold;
        cairo_new_path(cr);
        cairo_move_to(cr, 222, base + 6);
        // The middle of the band is at about y = 74, and the centre pieces are placed to stand on
        // or above it.
        cairo_curve_to(cr, 260, base - 26, 380, base - 26, 418, base + 6);
        InkStroke(cr, 20, true);
        SetColor(cr, metal);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        // Like the necklaces' pendant, but with a slightly thicker outline.
        auto piece = [&](const std::function<void()>& shape, Rgb c) {
            cairo_new_path(cr);
            shape();
            SoftFillPreserve(cr, c);
            InkStroke(cr, 5);
        };
        switch (k) {
        case 2:
            piece([&] { HeartPath(cr, 320, 46, 70); }, Own(cloth, pal::pink));
            break;
        case 4:
            piece([&] { StarPath(cr, 320, 52, 38, 17, 5, 0); }, Own(cloth, pal::lemon));
            piece([&] { StarPath(cr, 262, 66, 20, 9, 5, 0.3); }, Own(cloth, pal::lemon));
            piece([&] { StarPath(cr, 378, 66, 20, 9, 5, -0.3); }, Own(cloth, pal::lemon));
            break;
        case 6:
            // Five pearls in an arch, at heights 58, 50, 40, 50 and 58. In a chosen colour they
            // alternate between it and its tint, as the beads and blossoms do.
            for (int i = 0; i < 5; ++i)
                piece([&] { cairo_arc(cr, 256 + i * 32, 58 - (i == 2 ? 18 : (i % 2 ? 8 : 0)), 14, 0, 2 * M_PI); },
                      cloth ? (i % 2 ? Tint(*cloth, 0.45) : *cloth) : (i % 2) ? pal::sky : pal::lilac);
            break;
        case 7:
            piece([&] {
                // Both wings start and end at (320, 74) and form one path, so they are filled and
                // outlined as a single butterfly.
                Smooth(cr, {{320, 74, true}, {270, 26}, {262, 76}, {320, 74, true}});
                Smooth(cr, {{320, 74, true}, {370, 26}, {378, 76}, {320, 74, true}});
            }, Own(cloth, pal::lilac));
            break;
        case 10:
            // The diamonds rise towards the middle: y = 60, 48, 36, 48, 60. The middle one stays
            // coral, so a chosen colour has something to contrast with.
            for (int i = -2; i <= 2; ++i)
                piece([&] { DiamondPath(cr, 320 + i * 36, 60 - (2 - std::abs(i)) * 12, 26, 40); },
                      i == 0 ? pal::coral : Own(cloth, pal::mint));
            break;
        default:  // 12: snowflake crystals
            for (int i = -1; i <= 1; ++i) {
                double x = 320 + i * 56, y = i == 0 ? 40 : 64, r = i == 0 ? 34 : 22;
                cairo_new_path(cr);
                // Three lines through the centre, 60 degrees apart, give the six arms of the
                // flake. They go into one path, so the ink of one line cannot cut across the
                // colour of another.
                for (int a = 0; a < 3; ++a) {
                    double ang = a * M_PI / 3;
                    cairo_move_to(cr, x - r * std::cos(ang), y - r * std::sin(ang));
                    cairo_line_to(cr, x + r * std::cos(ang), y + r * std::sin(ang));
                }
                InkStroke(cr, 14, true);
                SetColor(cr, Own(cloth, Hex(0xBFE6FF)));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
            break;
        }
        Sparkle(cr, 366, 30, 12);
        break;
    }
    }
}

// ---------------------------------------------------------------- hair items

const fig::HairStyle& HairItem(int k) {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. k runs from 1 to 12.
    static const std::vector<fig::HairStyle> styles = [] {
        using fig::Extra;
        using fig::Fringe;
        std::vector<fig::HairStyle> s(12);
        // The braces replace the whole entry, so flags and extras must be set after this
        // assignment; before it they would be lost. The other entries follow the same order.
        s[0] = {Hex(0xFF8DB8), Fringe::Straight, 650};
        s[0].extra = Extra::Headband, s[0].extraColor = pal::lemon;
        s[1] = {Hex(0xB59BFF), Fringe::Curly, 520};
        s[1].curly = true, s[1].extra = Extra::Flower, s[1].extraColor = pal::pink;
        s[2] = {Hex(0x71D8BC), Fringe::Straight, 330};
        s[2].extra = Extra::Bow, s[2].extraColor = pal::pink;
        s[3] = {Hex(0x7CC0FF), Fringe::Side, 0};
        s[3].sidePony = true, s[3].extraColor = pal::lemon;
        s[4] = {Hex(0xFFFFFF), Fringe::Part, 660};
        s[4].rainbow = true, s[4].extra = Extra::StarClips, s[4].extraColor = pal::lemon;
        s[5] = {Hex(0xFAD36B), Fringe::Part, 600};
        s[5].braid = true, s[5].extra = Extra::Flower, s[5].extraColor = pal::pink;
        s[6] = {Hex(0x8A5634), Fringe::Straight, 0};
        s[6].pigtails = true, s[6].extraColor = pal::pink;
        s[7] = {Hex(0x2F2637), Fringe::Side, 0};
        s[7].buns = true, s[7].extra = Extra::StarClips, s[7].extraColor = pal::mint;
        s[8] = {Hex(0xD9553A), Fringe::Side, 600};
        s[8].curly = true, s[8].extra = Extra::Bow, s[8].extraColor = pal::mint;
        s[9] = {Hex(0xF3E7D0), Fringe::Pixie, 0};
        s[9].extra = Extra::StarClips, s[9].extraColor = pal::pink;
        s[10] = {Hex(0xFFB07C), Fringe::Curly, 0};
        s[10].curly = true, s[10].pigtails = true, s[10].extraColor = pal::sky;
        s[11] = {Hex(0x8C5BD6), Fringe::Part, 560};
        s[11].extra = Extra::Headband, s[11].extraColor = pal::gold;
        return s;
    }();
    return styles[static_cast<size_t>(k - 1)];
}

// A hair item is a HairStyle and not a Look, so it is recoloured by the figure's own Dyed. The
// shared table is left as it was.
void DrawHairItem(cairo_t* cr, int k, const Cloth& cloth) { fig::DrawHair(cr, fig::Dyed(HairItem(k), cloth)); }

// One drawing per category of the wardrobe table, by name, with its tab's colour and pictogram:
// no two tabs share a colour, and the bar's neighbours differ most.
const Drawing kDrawings[] = {
    {"hair", DrawHairItem, Hex(0xFF9A5C), picto::TabHair, Shown::OnAHead},
    {"dress", DrawDress, Hex(0xFF6F9F), picto::TabDress},
    {"blouse", DrawBlouse, Hex(0x3FC49C), picto::TabBlouse},
    {"skirt", DrawSkirt, Hex(0xB08CFF), picto::TabSkirt},
    {"trousers", DrawTrousers, Hex(0x4F86E8), picto::TabTrousers},
    {"shorts", DrawShorts, Hex(0x8CC63C), picto::TabShorts},
    {"tights", DrawTights, Hex(0xE85FB8), picto::TabTights},
    {"shoes", DrawShoes, Hex(0xFF6B6B), picto::TabShoes},
    {"bag", DrawBag, Hex(0x2FBFCF), picto::TabBag},
    {"necklace", DrawNecklace, Hex(0x8E6CF0), picto::TabNecklace},
    {"crown", DrawCrown, Hex(0xF2B33D), picto::TabCrown},
};

}  // namespace

// Looks the category up by name, so the rows may stand in any order. A category without a row here
// ends in an exception and not in a missing picture.
const Drawing& DrawingOf(const Category& c) {
    for (const Drawing& d : kDrawings)
        if (d.category == c.name) return d;
    throw std::runtime_error("no drawing for the wardrobe's category '" + std::string(c.name) + "'");
}

// The path comes from the wardrobe's own function, so the rule for it is kept in one place.
std::string ItemPath(const Category& c, int k) { return pp::wardrobe::WornPicture(c, k); }

// The icon's path without a file extension: for model 2 and item 7 it is the icon root, then
// pers2/, then the category's icon name and 7.
std::string ModelIconPath(const Category& c, int model, int k) {
    return std::string(pp::wardrobe::kIconRoot) + "pers" + std::to_string(model) + "/" + std::string(c.icon) +
           std::to_string(k);
}

// The entry point for one item. An unknown category throws before anything is painted. The item
// number is passed on unchecked and must be from 1 to 12, as it becomes an index into the tables.
void DrawItem(cairo_t* cr, const Category& c, int k, const Cloth& cloth) { DrawingOf(c).draw(cr, k, cloth); }

}  // namespace art
