/*
 * Draws the models' bodies, base clothes, faces and eye overlays with cairo, and queues the
 * pictures for each model. Limbs are laid out once, for the side with the smaller x (side -1), and
 * flipped about kCx for the other. DrawBody inks and fills the parts from BodyParts, then adds
 * inner detail, the base outfit and the face. Eye overlays reuse the same skin gradient and eye
 * drawing at the same coordinates, so they line up when laid over the body. AddFigureJobs walks
 * the static list from Models and stores callbacks that keep references into it.
 */
#include "Figure.h"

#include "Palette.h"
#include "TintLayers.h"

#include <cmath>

namespace art::fig {


namespace {

const Rgb kBaseOutfit = Hex(0xEFE7F4);  // the soft neutral vest and shorts of an undressed model

// Three points down each edge of the arm, for side -1. ArmPath draws through them and ArmEdge
// interpolates between them, so moving a point here changes both.
struct ArmLine {
    Pt outer[3] = {{218, 445}, {172, 590}, {150, 735}};
    Pt inner[3] = {{262, 470}, {220, 595}, {190, 735}};
};
const ArmLine kArm;

Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Blending the blush with the skin keeps it in tune with each model's tone.
Rgb CheekColor(Rgb skin) { return Mix(pal::cheek, skin, 0.35); }

}  // namespace

// The skin's light runs down the whole figure so that eye lids drawn later match exactly.
void SkinSource(cairo_t* cr, Rgb skin) {
    // The axis is fixed in figure coordinates, not fitted to the shape being filled, so two shapes
    // get the same colour where they meet. That holds only while both are drawn under the same
    // transform.
    cairo_pattern_t* g = cairo_pattern_create_linear(150, 60, 490, 1240);
    Rgb t = Tint(skin, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, skin.r, skin.g, skin.b);
    Rgb s = Shade(skin, 0.06);
    cairo_pattern_add_color_stop_rgb(g, 1, s.r, s.g, s.b);
    cairo_set_source(cr, g);
    // The context holds its own reference once the source is set, so ours can be dropped at once.
    cairo_pattern_destroy(g);
}

// Takes an x written for side -1 and reflects it about kCx for side 1; y never changes.
double Sx(double x, int side) { return side < 0 ? x : 2 * kCx - x; }

std::vector<Pt> SidePts(std::vector<Pt> pts, int side) {
    if (side > 0) pts = MirrorPts(pts, kCx);
    return pts;
}

// Gives a point on the arm's edge, with t running from 0 at the top to 1 at the wrist and 0.5 at
// the middle point. Each half is a straight line: t = 0.25 on the outer edge of side -1 is halfway
// from (218, 445) to (172, 590), so (195, 517.5). The drawn edge is a curve through the same
// points, so between them the two can differ slightly. t is not clamped, and values outside 0 to 1
// run past the ends.
Pt ArmEdge(int side, double t, bool outer) {
    const Pt* e = outer ? kArm.outer : kArm.inner;
    Pt p = t < 0.5 ? Lerp(e[0], e[1], t * 2) : Lerp(e[1], e[2], (t - 0.5) * 2);
    return {Sx(p.x, side), p.y};
}

Pt HandCentre(int side) { return {Sx(168, side), 766}; }

PathFn HeadPath() {
    return [](cairo_t* cr) {
        Ellipse(cr, kCx, kHeadY, kHeadRx, kHeadRy);
        Ellipse(cr, 194, 226, 22, 28);
        Ellipse(cr, 446, 226, 22, 28);
    };
}

// Reaches down to y = 430, past the torso's top at 404, so the two fills overlap and leave no ink
// line between them.
PathFn NeckPath() {
    return [](cairo_t* cr) { RoundedRect(cr, 296, 310, 48, 120, 22); };
}

PathFn TorsoPath() {
    return [](cairo_t* cr) {
        Mirrored(cr, {{320, 404}, {276, 408}, {242, 426}, {244, 480}, {260, 545}, {266, 606},
                      {254, 690}, {282, 716}, {320, 720}});
    };
}

PathFn ArmPath(int side) {
    return [side](cairo_t* cr) {
        // Runs down the outer edge, round the wrist at (170, 748) and back up the inner edge. The
        // wrist dips below the top of the hand, at 766 - 31 = 735, so arm and hand merge.
        std::vector<Pt> pts = {{240, 422}, kArm.outer[0], kArm.outer[1], kArm.outer[2],
                               {170, 748}, kArm.inner[2], kArm.inner[1], kArm.inner[0]};
        Smooth(cr, SidePts(pts, side));
    };
}

PathFn HandPath(int side) {
    return [side](cairo_t* cr) {
        Pt c = HandCentre(side);
        Ellipse(cr, c.x, c.y, 26, 31);
    };
}

PathFn LegPath(int side) {
    return [side](cairo_t* cr) {
        Smooth(cr, SidePts({{256, 680}, {257, 800}, {266, 950}, {277, 1100}, {282, 1196},
                            {308, 1196}, {310, 1100}, {314, 950}, {318, 800}, {319, 688}},
                           side));
    };
}

PathFn FootPath(int side) {
    return [side](cairo_t* cr) { Ellipse(cr, Sx(288, side), 1220, 36, 20); };
}

std::vector<PathFn> BodyParts() {
    return {LegPath(-1), LegPath(1), FootPath(-1), FootPath(1), TorsoPath(), ArmPath(-1),
            ArmPath(1),  HandPath(-1), HandPath(1), NeckPath(), HeadPath()};
}

// Built on the first call and constant afterwards, so references to its elements stay valid until
// the program ends. AddFigureJobs relies on that.
const std::vector<Model>& Models() {
    static const std::vector<Model> models = [] {
        std::vector<Model> m;
        HairStyle amelia{Hex(0xF5C65B), Fringe::Side, 640};
        amelia.extra = Extra::Headband;
        amelia.extraColor = pal::pink;
        HairStyle elle{Hex(0xD9713F), Fringe::Straight, 0};
        elle.pigtails = true;
        elle.extra = Extra::None;
        elle.extraColor = pal::mint;
        HairStyle lydia{Hex(0x7A4B2E), Fringe::Straight, 350};
        lydia.extra = Extra::Flower;
        lydia.extraColor = pal::lemon;
        HairStyle mia{Hex(0x3B2C3F), Fringe::Part, 520};
        mia.braid = true;
        mia.extraColor = pal::sky;
        HairStyle violet{Hex(0x4A3028), Fringe::Curly, 0};
        violet.curly = true;
        violet.buns = true;
        violet.extra = Extra::StarClips;
        violet.extraColor = pal::lilac;
        // The order of these entries sets the file numbers: the first becomes pers1. Inserting one
        // earlier in the list renumbers all that follow.
        m.push_back({"Amelia", pal::skins[0], Hex(0x4F9BE8), Hex(0xC89A45), 0, false, amelia});
        m.push_back({"Elle", pal::skins[1], Hex(0x4FB37E), Hex(0xB05A33), 1, true, elle});
        m.push_back({"Lydia", pal::skins[2], Hex(0x9A6A3A), Hex(0x5E3A25), 2, false, lydia});
        m.push_back({"Mia", pal::skins[3], Hex(0x6B4226), Hex(0x2E2230), 1, false, mia});
        m.push_back({"Violet", pal::skins[4], Hex(0x8A5FC4), Hex(0x2E1E1A), 0, false, violet});
        return m;
    }();
    return models;
}

void DrawOpenEye(cairo_t* cr, const Model& m, double cx) {
    const double cy = kEyeY;
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, kEyeRx, kEyeRy);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    // The clip keeps the iris and pupil, which sit a little right of and below the centre, from
    // spilling over the edge of the eye.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx + 2, cy + 5, 24, 0, 2 * M_PI);
    SoftFill(cr, m.eyes, cx - 24, cy - 20, cx + 24, cy + 28);
    cairo_fill_preserve(cr);
    InkStroke(cr, 3);
    cairo_arc(cr, cx + 2, cy + 6, 12, 0, 2 * M_PI);
    SetColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The path is not part of what cairo_save keeps, so the eye's edge is built again. Inking it
    // after the iris puts the line on top.
    Ellipse(cr, cx, cy, kEyeRx, kEyeRy);
    InkStroke(cr, 5);
    // Two highlights: the big one top left (the light), a small one below right.
    cairo_arc(cr, cx - 8, cy - 6, 8.5, 0, 2 * M_PI);
    SetColor(cr, pal::white);
    cairo_fill(cr);
    cairo_arc(cr, cx + 10, cy + 14, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // Upper lash line and a flick at the outer corner.
    double out = cx < kCx ? -1 : 1;
    cairo_new_path(cr);
    // Angles grow clockwise because y runs down, so this sweep passes over the top of the eye
    // through 1.5 pi.
    cairo_arc(cr, cx, cy + 4, kEyeRx + 2, M_PI * 1.12, M_PI * 1.88);
    InkStroke(cr, 7);
    cairo_move_to(cr, cx + out * 30, cy - 16);
    cairo_line_to(cr, cx + out * 42, cy - 26);
    InkStroke(cr, 5);
}

// Draws lines only and covers nothing, so skin must already lie over an open eye. Lid does this
// for the overlays.
void DrawClosedEye(cairo_t* cr, double cx) {
    const double cy = kEyeY;
    double out = cx < kCx ? -1 : 1;
    cairo_new_path(cr);
    // A happy closed eye: a downward curve with two little lashes.
    cairo_move_to(cr, cx - 28, cy + 2);
    // The curve sags to 17 below kEyeY in the middle: (2 + 3 * 22 + 3 * 22 + 2) / 8.
    cairo_curve_to(cr, cx - 14, cy + 22, cx + 14, cy + 22, cx + 28, cy + 2);
    InkStroke(cr, 7);
    cairo_move_to(cr, cx + out * 27, cy + 4);
    cairo_line_to(cr, cx + out * 40, cy - 4);
    cairo_move_to(cr, cx + out * 14, cy + 14);
    cairo_line_to(cr, cx + out * 20, cy + 26);
    InkStroke(cr, 5);
}

// Lift raises the whole brow, while arch raises only the control points and so bends the middle.
// The outer end sits 4 lower. With lift 8 and arch 3 the inner end is at kEyeY - 60, the outer at
// kEyeY - 56 and the control points at kEyeY - 75.
void DrawBrow(cairo_t* cr, const Model& m, double cx, int side, double lift, double arch) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 26, kEyeY - 52 + (side < 0 ? 4 : 0) - lift);
    cairo_curve_to(cr, cx - 10, kEyeY - 64 - lift - arch, cx + 10, kEyeY - 64 - lift - arch, cx + 26,
                   kEyeY - 52 + (side > 0 ? 4 : 0) - lift);
    SetColor(cr, m.brows);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// Adds to the current path without clearing it, so the path must be empty on entry. The colour is
// translucent, and a second coat without fresh skin under it would come out darker.
void DrawCheek(cairo_t* cr, const Model& m, int side) {
    Ellipse(cr, kCx + side * 86, 292, 26, 15);
    SetColor(cr, CheekColor(m.skin), 0.6);
    cairo_fill(cr);
}

void DrawFreckles(cairo_t* cr, const Model& m) {
    if (!m.freckles) return;
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            // The three freckles lie 72, 85 and 98 from the centre line, the middle one 8 lower.
            cairo_arc(cr, kCx + side * (72 + i * 13), 276 + (i % 2) * 8, 3.2, 0, 2 * M_PI);
            SetColor(cr, Shade(m.skin, 0.3), 0.8);
            cairo_fill(cr);
        }
}

void DrawNose(cairo_t* cr, const Model& m) {
    // A small soft curve lit from the left.
    cairo_new_path(cr);
    cairo_move_to(cr, 314, 262);
    cairo_curve_to(cr, 318, 272, 326, 272, 330, 266);
    SetColor(cr, Shade(m.skin, 0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

namespace {

// Lays skin over an open eye, then draws the closed or half-closed one. The half lid paints only
// the upper part, so it needs the body's open eye beneath it.
void Lid(cairo_t* cr, const Model& m, double cx, bool closed) {
    const double cy = kEyeY;
    cairo_save(cr);
    cairo_new_path(cr);
    // The margin of 8 also hides the eye's own outline, whose 5-wide stroke reaches 2.5 past the
    // edge.
    Ellipse(cr, cx, cy, kEyeRx + 8, kEyeRy + 8);
    cairo_clip(cr);
    cairo_new_path(cr);
    if (closed) {
        Ellipse(cr, cx, cy, kEyeRx + 8, kEyeRy + 8);
    } else {
        // The upper half of the eye, with a gently curved lower edge.
        cairo_move_to(cr, cx - 50, cy);
        cairo_curve_to(cr, cx - 20, cy + 8, cx + 20, cy + 8, cx + 50, cy);
        cairo_line_to(cr, cx + 50, cy - 60);
        cairo_line_to(cr, cx - 50, cy - 60);
        cairo_close_path(cr);
    }
    SkinSource(cr, m.skin);
    cairo_fill(cr);
    cairo_restore(cr);
    double out = cx < kCx ? -1 : 1;
    cairo_new_path(cr);
    if (closed) {
        DrawClosedEye(cr, cx);
    } else {
        // The lower part of the open eye still shows: the lid's edge crosses it.
        cairo_save(cr);
        Ellipse(cr, cx, cy, kEyeRx, kEyeRy);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 40, cy + 1);
        // Follows the lid's lower edge about 1 further down, so the 7-wide stroke hides where skin
        // meets eye. The clip ends it at the eye's rim.
        cairo_curve_to(cr, cx - 20, cy + 9, cx + 20, cy + 9, cx + 40, cy + 1);
        InkStroke(cr, 7);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + 4, kEyeRx + 2, M_PI * 0.98, M_PI * 1.02);
        cairo_move_to(cr, cx + out * 30, cy + 2);
        cairo_line_to(cr, cx + out * 42, cy - 6);
        InkStroke(cr, 5);
        cairo_new_path(cr);
        cairo_arc_negative(cr, cx, cy - 2, kEyeRx + 1, M_PI * 0.05, M_PI * 0.95);
        InkStroke(cr, 5);
    }
}

void DrawFace(cairo_t* cr, const Model& m) {
    for (int side : {-1, 1}) {
        double cx = kCx + side * kEyeDx;
        DrawOpenEye(cr, m, cx);
        DrawBrow(cr, m, cx, side, 0, 0);
        DrawCheek(cr, m, side);
    }
    // Freckles overlap the blush, so they come after the cheeks. An expression's skin patch
    // repeats this order to match the body.
    DrawFreckles(cr, m);
    DrawNose(cr, m);
    // Mouth
    cairo_new_path(cr);
    if (m.mouth == 1) {
        cairo_move_to(cr, 296, 300);
        cairo_curve_to(cr, 308, 318, 332, 318, 344, 300);
        InkStroke(cr, 5);
    } else {
        // Half the width of an open mouth; mouth 2 is the wider one, and mouth 1 is the plain
        // smile line above.
        double w = m.mouth == 2 ? 30 : 24;
        cairo_move_to(cr, kCx - w, 298);
        cairo_curve_to(cr, kCx - w / 2, 302, kCx + w / 2, 302, kCx + w, 298);
        cairo_curve_to(cr, kCx + w * 0.8, 330, kCx - w * 0.8, 330, kCx - w, 298);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xC9456A));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // The mouth's floor is at y = 322 in the middle, so the clip leaves only the tongue's top,
        // from 316 down.
        Ellipse(cr, kCx, 326, w * 0.6, 10);
        SetColor(cr, Hex(0xFF9BB0));
        cairo_fill(cr);
        // The teeth end at y = 304, while the lip dips to 301 in the middle, so the clipped strip
        // is thinnest there.
        cairo_rectangle(cr, kCx - w, 296, 2 * w, 8);
        SetColor(cr, pal::white);
        cairo_fill(cr);
        cairo_restore(cr);
        InkStroke(cr, 4.5);
    }
}

void DrawBaseOutfit(cairo_t* cr) {
    std::vector<PathFn> shorts = {[](cairo_t* c) {
        Mirrored(c, {{320, 598}, {268, 598, true}, {260, 650}, {252, 700}, {248, 770, true},
                     {316, 772, true}, {320, 742, true}});
    }};
    // The shorts go first because the vest hangs to y = 650, over their waist at 598, and its
    // inked hem must lie on top.
    Silhouette(cr, shorts, Shade(kBaseOutfit, 0.06));
    std::vector<PathFn> vest = {[](cairo_t* c) {
        Mirrored(c, {{320, 456}, {298, 444}, {288, 414, true}, {266, 414, true}, {256, 446},
                     {252, 476}, {262, 545}, {268, 606}, {266, 644, true}, {320, 650}});
    }};
    Silhouette(cr, vest, kBaseOutfit);
    // A stitched hem and a tiny bow keep the basics from looking blank.
    cairo_new_path(cr);
    cairo_move_to(cr, 272, 628);
    cairo_curve_to(cr, 300, 634, 340, 634, 368, 628);
    SetColor(cr, Shade(kBaseOutfit, 0.25));
    cairo_set_line_width(cr, kDetail);
    cairo_set_dash(cr, (const double[]){8, 8}, 2, 0);
    cairo_stroke(cr);
    // Dashes stay set on the context, so without this reset the bow and the whole face would be
    // stroked dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    Ellipse(cr, 306, 468, 12, 8);
    Ellipse(cr, 334, 468, 12, 8);
    SetColor(cr, pal::pink);
    cairo_fill_preserve(cr);
    InkStroke(cr, kDetail);
}

}  // namespace

void DrawBody(cairo_t* cr, const Model& m) {
    const std::vector<PathFn> parts = BodyParts();
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        // The stroke is centred on the edge and the fills cover its inner half, so double width
        // leaves kOutline showing outside.
        InkStroke(cr, kOutline * 2);
    }
    // A separate loop, since filling each part right after inking it would let later outlines cut
    // across earlier fills.
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        SkinSource(cr, m.skin);
        cairo_fill(cr);
    }
    // Inner detail: ear curls, knees, finger hint, neck shadow.
    Rgb detail = Shade(m.skin, 0.28);
    SetColor(cr, detail);
    cairo_set_line_width(cr, kDetail);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // A mirrored arc needs mirrored angles: pi minus each end, swapped, turns 0.6 pi to 1.6 pi
        // into -0.6 pi to 0.4 pi.
        cairo_arc(cr, Sx(198, side), 228, 10, side < 0 ? M_PI * 0.6 : -M_PI * 0.6,
                  side < 0 ? M_PI * 1.6 : M_PI * 0.4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, Sx(280, side), 955);
        cairo_curve_to(cr, Sx(288, side), 962, Sx(298, side), 962, Sx(304, side), 955);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // A soft shadow under the chin.
    cairo_move_to(cr, 302, 356);
    cairo_curve_to(cr, 312, 366, 328, 366, 338, 356);
    SetColor(cr, Shade(m.skin, 0.12), 0.35);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    DrawBaseOutfit(cr);
    DrawFace(cr, m);
}

// Draws only the eyes, in the body's coordinates, for a picture laid over the body.
void DrawEyeOverlay(cairo_t* cr, const Model& m, Eyes e) {
    for (int side : {-1, 1}) {
        double cx = kCx + side * kEyeDx;
        switch (e) {
        case Eyes::Open:
            DrawOpenEye(cr, m, cx);
            break;
        case Eyes::Half:
            Lid(cr, m, cx, false);
            break;
        case Eyes::Closed:
            Lid(cr, m, cx, true);
            break;
        case Eyes::Wink:
            // The wink closes the eye on screen right; the other stays open and is redrawn so
            // the overlay is whole on its own.
            if (side > 0) Lid(cr, m, cx, true);
            else DrawOpenEye(cr, m, cx);
            break;
        }
    }
}

}  // namespace art::fig

namespace art::fig {

void AddFigureJobs(Jobs& jobs) {
    // Must stay a reference: the callbacks below capture elements of this list, and a local copy
    // would be gone once this function returns.
    const auto& models = Models();
    for (size_t i = 0; i < models.size(); ++i) {
        const Model& m = models[i];
        const std::string n = std::to_string(i + 1);
        jobs.push_back({kDressup + "pers" + n, kFigureW, kFigureH,
                        [&m](Canvas& c) { DrawBody(c.cr(), m); }});
        jobs.push_back({kDressup + "coafuri/pers" + n + "-coafura0", kFigureW, kFigureH,
                        [&m](Canvas& c) { DrawHair(c.cr(), m.hair); }});
        // The same hair drawn through a callback that receives the colour, so dyed versions keep
        // the shape of the plain one.
        AddTintJobs(jobs, kDressup + "coafuri/pers" + n + "-coafura0", kFigureW, kFigureH,
                    [&m](cairo_t* cr, Rgb cloth) { DrawHair(cr, Dyed(m.hair, cloth)); });
        const std::pair<const char*, Eyes> frames[] = {
            {"-clipit1", Eyes::Half}, {"-clipit2", Eyes::Closed}, {"-wink", Eyes::Wink}};
        // The eye state is copied into each callback, because the frames array lasts only for this
        // pass of the loop.
        for (const auto& [suffix, eyes] : frames)
            jobs.push_back({kDressup + "pers" + n + suffix, kFigureW, kFigureH,
                            [&m, e = eyes](Canvas& c) { DrawEyeOverlay(c.cr(), m, e); }});
        for (const ExpressionName& x : kExpressions)
            jobs.push_back({kDressup + "pers" + n + "-face-" + x.name, kFigureW, kFigureH,
                            [&m, e = x.expression](Canvas& c) { DrawExpression(c.cr(), m, e); }});
    }
}

}  // namespace art::fig
