// The expressions of the photos, drawn over the body in the figure's own line: skin laid over
// today's eyes, brows and mouth, then the expression's on it.
#include "Figure.h"
#include "Palette.h"

#include <cmath>

namespace art::fig {

namespace {

const Rgb kMouth = Hex(0xC9456A);
const Rgb kTongue = Hex(0xFF9BB0);
const Rgb kLips = Hex(0xE8517E);

// Where today's face is covered: each eye with its brow, and the mouth. The blush and the
// freckles near them are drawn again inside, exactly as the body draws them, so the skin laid over
// meets the body's without a seam.
void FacePatches(cairo_t* cr) {
    for (int side : {-1, 1}) Ellipse(cr, kCx + side * kEyeDx, 222, 52, 58);
    Ellipse(cr, kCx, 313, 46, 27);
}

void Skin(cairo_t* cr, const Model& m) {
    cairo_save(cr);
    cairo_new_path(cr);
    FacePatches(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 640, 480);
    SkinSource(cr, m.skin);
    cairo_fill(cr);
    for (int side : {-1, 1}) DrawCheek(cr, m, side);
    DrawFreckles(cr, m);
    DrawNose(cr, m);
    cairo_restore(cr);
}

// Wide open eyes: today's, a little larger.
void WideEye(cairo_t* cr, const Model& m, double cx) {
    cairo_save(cr);
    cairo_translate(cr, cx, kEyeY);
    cairo_scale(cr, 1.1, 1.1);
    cairo_translate(cr, -cx, -kEyeY);
    DrawOpenEye(cr, m, cx);
    cairo_restore(cr);
}

// A mouth open in a D: the top edge nearly straight, teeth along it, a tongue at the bottom.
void OpenMouth(cairo_t* cr, double w, double depth) {
    const double top = 300;
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - w, top);
    cairo_curve_to(cr, kCx - w / 2, top + 4, kCx + w / 2, top + 4, kCx + w, top);
    cairo_curve_to(cr, kCx + w * 0.85, top + depth, kCx - w * 0.85, top + depth, kCx - w, top);
    cairo_close_path(cr);
    SetColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    Ellipse(cr, kCx, top + depth * 0.78, w * 0.55, depth * 0.32);
    SetColor(cr, kTongue);
    cairo_fill(cr);
    cairo_rectangle(cr, kCx - w, top - 2, 2 * w, depth * 0.24);
    SetColor(cr, pal::white);
    cairo_fill(cr);
    cairo_restore(cr);
    InkStroke(cr, 4.5);
}

void BigSmile(cairo_t* cr, const Model& m) {
    for (int side : {-1, 1}) {
        const double cx = kCx + side * kEyeDx;
        DrawOpenEye(cr, m, cx);
        DrawBrow(cr, m, cx, side, 8, 3);
    }
    OpenMouth(cr, 42, 46);
    // Dimples at the corners of the grin.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, kCx + side * 50, 300, 7, side < 0 ? M_PI * 0.6 : -M_PI * 0.6, side < 0 ? M_PI * 1.4 : M_PI * 0.4);
        InkStroke(cr, 3.5);
    }
}

void Wink(cairo_t* cr, const Model& m) {
    // The eye on screen right closes, as in the blink's wink; the other's brow goes up.
    DrawOpenEye(cr, m, kCx - kEyeDx);
    DrawBrow(cr, m, kCx - kEyeDx, -1, 9, 4);
    DrawClosedEye(cr, kCx + kEyeDx);
    DrawBrow(cr, m, kCx + kEyeDx, 1, -2, 0);
    // A lopsided smile, up on the winking side, with the tip of the tongue out under it.
    cairo_new_path(cr);
    cairo_move_to(cr, 318, 318);
    cairo_curve_to(cr, 318, 338, 340, 338, 340, 316);
    cairo_close_path(cr);
    SetColor(cr, kTongue);
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 292, 306);
    cairo_curve_to(cr, 306, 324, 336, 324, 352, 296);
    InkStroke(cr, 5);
}

void Surprised(cairo_t* cr, const Model& m) {
    for (int side : {-1, 1}) {
        const double cx = kCx + side * kEyeDx;
        WideEye(cr, m, cx);
        DrawBrow(cr, m, cx, side, 14, 8);
    }
    // A round "oh".
    cairo_new_path(cr);
    Ellipse(cr, kCx, 318, 15, 19);
    SetColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    Ellipse(cr, kCx, 331, 10, 7);
    SetColor(cr, kTongue);
    cairo_fill(cr);
    cairo_restore(cr);
    InkStroke(cr, 4.5);
}

void Kiss(cairo_t* cr, const Model& m) {
    for (int side : {-1, 1}) {
        const double cx = kCx + side * kEyeDx;
        DrawClosedEye(cr, cx);
        DrawBrow(cr, m, cx, side, 2, 0);
    }
    // Puckered lips, a little to the side, and a heart blown from them.
    const double lx = 326, ly = 314;
    cairo_new_path(cr);
    Ellipse(cr, lx, ly - 6, 13, 9);
    Ellipse(cr, lx, ly + 7, 12, 9);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, kLips);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, lx - 9, ly + 1);
    cairo_line_to(cr, lx + 9, ly + 1);
    InkStroke(cr, 3);
    Gloss(cr, lx - 5, ly - 9, 4, 2.5, 0.8);
    cairo_new_path(cr);
    HeartPath(cr, 372, 304, 24);
    SoftFillPreserve(cr, pal::pink);
    InkStroke(cr, 3.5);
    Gloss(cr, 367, 299, 3, 2, 0.8);
}

}  // namespace

void DrawExpression(cairo_t* cr, const Model& m, Expression e) {
    Skin(cr, m);
    switch (e) {
        case Expression::BigSmile: BigSmile(cr, m); break;
        case Expression::Wink: Wink(cr, m); break;
        case Expression::Surprised: Surprised(cr, m); break;
        case Expression::Kiss: Kiss(cr, m); break;
    }
}

}  // namespace art::fig
