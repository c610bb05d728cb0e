/*
 * Builds a hairstyle from overlapping outline paths and paints it as one piece over whatever is
 * already on the canvas. DrawHair gathers the paths from HairParts, inks them all, fills them all,
 * adds strands, cuts the face free along the fringe, inks that cut and puts the accessories on
 * last. That order matters, since each step covers or trims the one before. The shapes sit at
 * fixed places in the figure's coordinates, so a change to the head's constants means checking the
 * numbers here too.
 */
#include "Figure.h"
#include "Palette.h"

#include <cmath>

namespace art::fig {

namespace {

// The dome spans x 168 to 472 and y 50 to 330, so it stands 24 px out from the head on each side
// and 10 px above it.
constexpr double kDomeY = 190, kDomeRx = 152, kDomeRy = 140;

// The fringe's lower edge; a smaller y bares more forehead. Points must run from left to right,
// because FringeRegion goes on from the last one down the right side. They must also reach past
// the face ellipse, x 206 to 434, or the cut would stop short of its sides.
std::vector<Pt> FringePts(Fringe f) {
    switch (f) {
    case Fringe::Straight:
        return {{140, 150}, {200, 156}, {260, 160}, {320, 162}, {380, 160}, {440, 156}, {500, 150}};
    case Fringe::Side:
        return {{140, 150}, {210, 112}, {280, 118}, {350, 140}, {410, 160}, {450, 182}, {500, 200}};
    case Fringe::Part:
        return {{140, 250}, {200, 170}, {270, 112}, {320, 96}, {370, 112}, {440, 170}, {500, 250}};
    case Fringe::Curly:
        return {{140, 150}, {180, 138}, {220, 158}, {260, 140}, {300, 160}, {340, 140},
                {380, 160}, {420, 140}, {460, 158}, {500, 140}};
    case Fringe::Pixie:
        return {{140, 180}, {200, 130}, {260, 148}, {320, 128}, {380, 150}, {440, 138}, {500, 190}};
    }
    return {};
}

// The region that stays free of hair: the face below the fringe.
void FringeRegion(cairo_t* cr, Fringe f) {
    std::vector<Pt> pts = FringePts(f);
    Smooth(cr, pts, false);
    // The curve is left open so that these corners can close it into an area. Both lie outside the
    // face ellipse, which ends at y 358, so the clip in DrawHair hides the straight edges.
    cairo_line_to(cr, 520, 460);
    cairo_line_to(cr, 120, 460);
    cairo_close_path(cr);
}

// Narrower than the head by 14 px a side, so hair overlaps the cheeks. The top stays level with
// the head's at y 60, and the bottom falls 8 px below the chin.
void FaceEllipse(cairo_t* cr) { Ellipse(cr, kCx, kHeadY + 4, 114, kHeadRy + 4); }

// The paths run only after this returns, so the lambdas capture side, L and h by value. The dome
// is added for every style, so the list is never empty.
std::vector<PathFn> HairParts(const HairStyle& h) {
    std::vector<PathFn> parts;
    const double L = h.length;
    if (h.buns) {
        parts.push_back([](cairo_t* cr) {
            // Without a new sub-path cairo would draw a straight line from the end of one circle
            // to the start of the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 190, 92, 60, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 450, 92, 60, 0, 2 * M_PI);
        });
    }
    if (h.pigtails) {
        for (int side : {-1, 1})
            parts.push_back([side](cairo_t* cr) {
                Smooth(cr, SidePts({{176, 226}, {128, 268}, {100, 360}, {104, 470}, {132, 520},
                                    {152, 470}, {166, 380}, {188, 300}, {200, 250}},
                                   side));
            });
    }
    if (h.sidePony) {
        parts.push_back([](cairo_t* cr) {
            Smooth(cr, {{440, 150}, {500, 200}, {530, 300}, {540, 430}, {520, 560}, {490, 600},
                        {480, 520}, {478, 400}, {462, 290}, {440, 230}});
        });
    }
    // The curls below and the long strands in Strands test the same 300, so the three must change
    // together.
    if (L > 300) {
        for (int side : {-1, 1})
            parts.push_back([side, L](cairo_t* cr) {
                double bulge = L > 500 ? 12 : 0;
                // The outer edge runs down to the tip and the inner edge comes back up. At length
                // 430 the middle point is at y 345 and the tip at 440. The cap holds the inner
                // bend at 420 on long hair: length 600 would otherwise put it at 540.
                Smooth(cr, SidePts({{178, 150}, {166, 250}, {160 - bulge, (260 + L) / 2},
                                    {170, L - 20}, {196, L + 10}, {236, L - 6}, {250, L - 40},
                                    {240, std::min(L - 60, 420.0)}, {228, 330}, {208, 250},
                                    {204, 190}},
                                   side));
            });
    }
    if (h.braid) {
        parts.push_back([](cairo_t* cr) {
            for (int i = 0; i < 8; ++i) {
                // Dividing by 7 puts the eighth link exactly at the end: centres go from y 300 to
                // 620, about 46 px apart. Links are 60 px tall, so they overlap without gaps.
                double t = i / 7.0;
                double x = 200 + 26 * t + ((i % 2) ? 8 : -8);
                double y = 300 + 320 * t;
                Ellipse(cr, x, y, 34 - 8 * t, 30);
            }
        });
        parts.push_back([](cairo_t* cr) {
            Smooth(cr, {{226, 640}, {202, 700}, {222, 690}, {236, 712}, {246, 686}, {266, 700},
                        {250, 640}});
        });
    }
    parts.push_back([h](cairo_t* cr) {
        double rx = h.fringe == Fringe::Pixie ? kDomeRx - 12 : kDomeRx;
        double ry = h.fringe == Fringe::Pixie ? kDomeRy - 10 : kDomeRy;
        Ellipse(cr, kCx, kDomeY, rx, ry);
    });
    if (h.curly) {
        // Curls round the rim make the outline bubbly.
        parts.push_back([h](cairo_t* cr) {
            for (int i = 0; i <= 14; ++i) {
                // With y pointing down, 0.92 to 2.08 pi runs from low on the left, about (179,
                // 223), over the top at (320, 56), to the same height on the right.
                double a = M_PI * (0.92 + 1.16 * i / 14.0);
                double x = kCx + (kDomeRx - 6) * std::cos(a), y = kDomeY + (kDomeRy - 6) * std::sin(a);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 30, 0, 2 * M_PI);
            }
            if (h.length > 300)
                for (int side : {-1, 1})
                    for (double y = 240; y < h.length; y += 48) {
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, Sx(174 + (y - 240) * 0.02, side), y, 32, 0, 2 * M_PI);
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, Sx(214, side), y + 20, 26, 0, 2 * M_PI);
                    }
        });
    }
    return parts;
}

// The box is that of all the parts together, so the shading runs on from part to part without
// seams. The streak and rainbow branches only set the source and keep the path, so the caller's
// cairo_fill has to follow.
void HairFill(cairo_t* cr, const HairStyle& h, double x0, double y0, double x1, double y1) {
    if (h.streaks) {
        // The rainbow's bands, in the hair's colour and its tint by turns.
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1 * 0.2 + x0 * 0.8, y1);
        for (int i = 0; i < 6; ++i) {
            Rgb c = i % 2 ? h.color : Tint(h.color, 0.45);
            cairo_pattern_add_color_stop_rgb(g, i / 5.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr, g);
        // The context holds its own reference to the pattern, so it can be released before the
        // fill.
        cairo_pattern_destroy(g);
        return;
    }
    if (!h.rainbow) {
        SoftFill(cr, h.color, x0, y0, x1, y1);
        return;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1 * 0.2 + x0 * 0.8, y1);
    const Rgb stops[] = {pal::pink, pal::peach, pal::lemon, pal::mint, pal::sky, pal::lilac};
    for (int i = 0; i < 6; ++i) {
        Rgb c = Tint(stops[i], 0.15);
        cairo_pattern_add_color_stop_rgb(g, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

void Strands(cairo_t* cr, const HairStyle& h) {
    Rgb line = h.rainbow ? Tint(pal::ink, 0.5) : Shade(h.color, 0.3);
    cairo_set_line_width(cr, kDetail);
    SetColor(cr, line, 0.8);
    // Four strands fan out from the crown, the middle one being skipped. The outer pair ends at x
    // 120 and 520, beyond the dome, and relies on the caller's mask to trim it.
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + i * 14, 64);
        cairo_curve_to(cr, kCx + i * 50, 80, kCx + i * 80, 110, kCx + i * 100, 150);
        cairo_stroke(cr);
    }
    if (h.length > 300) {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, Sx(190, side), 260);
            cairo_curve_to(cr, Sx(180, side), 330, Sx(190, side), h.length - 80, Sx(200, side),
                           h.length - 20);
            cairo_stroke(cr);
        }
    }
    // Shine band, top left.
    cairo_new_path(cr);
    cairo_arc(cr, kCx, kDomeY + 10, kDomeRx - 34, M_PI * 1.18, M_PI * 1.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void Accessory(cairo_t* cr, const HairStyle& h) {
    switch (h.extra) {
    case Extra::None:
        break;
    case Extra::Bow: {
        cairo_new_path(cr);
        double cx = 228, cy = 86;
        Smooth(cr, {{cx, cy, true}, {cx - 50, cy - 36}, {cx - 58, cy + 20}, {cx, cy, true}});
        Smooth(cr, {{cx, cy, true}, {cx + 50, cy - 40}, {cx + 56, cy + 18}, {cx, cy, true}});
        SoftFillPreserve(cr, h.extraColor);
        InkStroke(cr);
        // The knot starts no new path, so it counts on InkStroke having left none; otherwise a
        // line would join it to the loops.
        cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
        SoftFillPreserve(cr, Shade(h.extraColor, 0.1));
        InkStroke(cr);
        break;
    }
    case Extra::Headband: {
        cairo_new_path(cr);
        // The scale makes the unit arc an ellipse of 142 by 130. It is undone before the stroke,
        // or the line width would be scaled as well. Colour 22 wide over ink 34 wide leaves a 6 px
        // rim on each side.
        cairo_save(cr);
        cairo_translate(cr, kCx, kDomeY + 18);
        cairo_scale(cr, kDomeRx - 10, kDomeRy - 10);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.12, M_PI * 1.88);
        cairo_restore(cr);
        cairo_set_line_width(cr, 34);
        SetColor(cr, pal::ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 22);
        SetColor(cr, h.extraColor);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, kCx, kDomeY + 18);
        cairo_scale(cr, kDomeRx - 10, kDomeRy - 10);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.2, M_PI * 1.4);
        cairo_restore(cr);
        cairo_set_line_width(cr, 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_stroke(cr);
        break;
    }
    case Extra::Flower:
        cairo_new_path(cr);
        FlowerPath(cr, 408, 104, 52);
        SoftFillPreserve(cr, h.extraColor);
        InkStroke(cr, 5);
        cairo_arc(cr, 408, 104, 11, 0, 2 * M_PI);
        SetColor(cr, pal::peach);
        cairo_fill_preserve(cr);
        InkStroke(cr, 4);
        break;
    case Extra::StarClips:
        for (auto [x, y, r] : {std::tuple{396.0, 96.0, 26.0}, {438.0, 136.0, 20.0}}) {
            cairo_new_path(cr);
            StarPath(cr, x, y, r, r * 0.5, 5, 0.2);
            SoftFillPreserve(cr, h.extraColor);
            InkStroke(cr, 4);
        }
        break;
    }
    // The ties below depend on the hairstyle, not on extra: they are drawn in extraColor even when
    // extra is None.
    if (h.pigtails) {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_arc(cr, Sx(186, side), 244, 17, 0, 2 * M_PI);
            SoftFillPreserve(cr, h.extraColor);
            InkStroke(cr, 5);
        }
    }
    if (h.braid) {
        cairo_new_path(cr);
        // Covers y 626 to 646, hiding where the last link meets the tuft that starts at 640.
        RoundedRect(cr, 218, 626, 40, 20, 8);
        SoftFillPreserve(cr, h.extraColor);
        InkStroke(cr, 4);
    }
    if (h.sidePony) {
        cairo_new_path(cr);
        cairo_arc(cr, 462, 214, 18, 0, 2 * M_PI);
        SoftFillPreserve(cr, h.extraColor);
        InkStroke(cr, 5);
    }
}

}  // namespace

void DrawHair(cairo_t* cr, const HairStyle& h) {
    const std::vector<PathFn> parts = HairParts(h);
    double x0, y0, x1, y1;
    PartsExtents(cr, parts, x0, y0, x1, y1);
    // The group keeps the clearing below to the hair alone; drawn straight onto the canvas, it
    // would erase the body too.
    cairo_push_group(cr);
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        // All outlines go down before any fill. The fills then hide the inner half of each line
        // and all ink where parts overlap, leaving one outline kOutline wide round the whole
        // shape.
        InkStroke(cr, kOutline * 2);
    }
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        HairFill(cr, h, x0, y0, x1, y1);
        cairo_fill(cr);
    }
    Masked(cr, parts, [&] { Strands(cr, h); });
    // Open the face: below the fringe and inside the face, the hair is cut away.
    cairo_save(cr);
    cairo_new_path(cr);
    FaceEllipse(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    FringeRegion(cr, h.fringe);
    // The restore must undo this operator along with the clip, or the ink and accessories that
    // follow would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    // Ink the cut edge only where there is hair.
    Masked(cr, parts, [&] {
        cairo_save(cr);
        cairo_new_path(cr);
        FaceEllipse(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        Smooth(cr, FringePts(h.fringe), false);
        InkStroke(cr);
        cairo_restore(cr);
        // The cut has two edges: the fringe inside the face, inked above, and the face's sides
        // below the fringe, inked here. The mask keeps the chin bare, as the dome ends at y 330
        // and the ellipse at 358.
        cairo_save(cr);
        cairo_new_path(cr);
        FringeRegion(cr, h.fringe);
        cairo_clip(cr);
        cairo_new_path(cr);
        FaceEllipse(cr);
        InkStroke(cr);
        cairo_restore(cr);
    });
    Accessory(cr, h);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Works on its own copy, so the model's style stays as it was; extraColor is not dyed.
HairStyle Dyed(HairStyle h, const Cloth& cloth) {
    if (!cloth) return h;
    h.color = *cloth;
    // HairFill ignores color for a rainbow, so the flag has to go for the dye to show; streaks
    // keep the six bands.
    if (h.rainbow) h.rainbow = false, h.streaks = true;
    return h;
}

}  // namespace art::fig
