/*
 * Draws button symbols straight onto the caller's cairo context, each measured in fractions of r
 * so that it scales with its button. A symbol is built back to front: a path is traced and
 * painted, usually in white, then details go over it in the line colour. Cairo's fill and stroke
 * use up the current path, while the preserve variants keep it for a second pass. Colour, line
 * width and, in some symbols, cap and join stay set on the context afterwards. Angles are in
 * radians and, with y growing downwards, turn clockwise.
 */
#include "Pictograms.h"

#include "Draw.h"
#include "Palette.h"

#include <cmath>

namespace art::picto {

namespace {
const Rgb kWhite{1, 1, 1};

// Uses up the current path, so the next shape can start without cairo_new_path. The source colour
// stays white afterwards.
void WhiteFill(cairo_t* cr) {
    SetColor(cr, kWhite);
    cairo_fill(cr);
}
// Like WhiteFill it uses up the path. The width w stays set on the context, and the cap and join
// are whatever was set before.
void WhiteStroke(cairo_t* cr, double w) {
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}
}  // namespace

void Walls(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    RoundedRect(cr, cx - r, cy - r * 0.85, 2 * r, 1.7 * r, r * 0.18);
    WhiteFill(cr);
    // Wallpaper stripes and a little framed heart.
    for (int i = -2; i <= 2; ++i) {
        // Stripes stand at -0.8r, -0.4r, 0, 0.4r and 0.8r. The inner three run behind the picture,
        // which spans 0.45r to either side, and show only above and below it.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * r * 0.4, cy - r * 0.7);
        cairo_line_to(cr, cx + i * r * 0.4, cy + r * 0.7);
        SetColor(cr, Tint(line, 0.55));
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    }
    // The picture has to come after the stripes, as its white fill is what covers them. The path
    // is kept so that the same edge can be outlined.
    cairo_new_path(cr);
    RoundedRect(cr, cx - r * 0.45, cy - r * 0.5, r * 0.9, r * 0.8, r * 0.1);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, r * 0.09);
    cairo_stroke(cr);
    cairo_new_path(cr);
    HeartPath(cr, cx, cy - r * 0.08, r * 0.55);
    SetColor(cr, line);
    cairo_fill(cr);
}

// A floor seen in perspective: a trapezium 1.2r wide at the far edge and 2r wide at the near one,
// with joints that follow its slant.
void Floor(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.6, cy - r * 0.55);
    cairo_line_to(cr, cx + r, cy + r * 0.7);
    cairo_line_to(cr, cx - r, cy + r * 0.7);
    cairo_close_path(cr);
    WhiteFill(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, r * 0.07);
    for (int i = -2; i <= 2; ++i) {
        // Both ends keep the same share of the width: for i = 2 the joint runs from 0.48r of 0.6r
        // to 0.8r of r, 80 % each time, so the boards converge just as the sides do.
        cairo_move_to(cr, cx + i * r * 0.24, cy - r * 0.55);
        cairo_line_to(cr, cx + i * r * 0.4, cy + r * 0.7);
    }
    // f is the way down from the far edge, and the half width grows with it so that each cross
    // line ends on the slanted sides. For f = 0.25, y is cy - 0.2375r and half is 0.7r.
    for (double f : {0.25, 0.55}) {
        double y = cy - r * 0.55 + f * r * 1.25;
        double half = r * (0.6 + 0.4 * f);
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
    }
    // One stroke paints all the joints together, as the loops only add separate pieces to the
    // path.
    cairo_stroke(cr);
}

void Lights(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A spotlight: lamp top, beam below.
    cairo_new_path(cr);
    // The beam is see-through and goes first. The lamp reaches down to -0.45r, past the beam's top
    // at -0.5r, and so hides the join.
    cairo_move_to(cr, cx - r * 0.22, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.22, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.75);
    cairo_line_to(cr, cx - r * 0.85, cy + r * 0.75);
    cairo_close_path(cr);
    SetColor(cr, kWhite, 0.6);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, cx - r * 0.4, cy - r * 0.95, r * 0.8, r * 0.5, r * 0.15);
    WhiteFill(cr);
    // The pool of light is as wide as the foot of the beam, 0.85r to either side, and rounds off
    // its straight lower edge.
    Ellipse(cr, cx, cy + r * 0.75, r * 0.85, r * 0.2);
    WhiteFill(cr);
    Sparkle(cr, cx + r * 0.75, cy - r * 0.7, r * 0.3, kWhite);
    (void)line;
}

void Confetti(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A party popper with pieces flying out.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.9, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.5, cy - r * 0.1);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.5);
    cairo_close_path(cr);
    WhiteFill(cr);
    // A band across the cone, starting at its left side and ending at its lower one.
    cairo_move_to(cr, cx - r * 0.75, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.75);
    SetColor(cr, line);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    StarPath(cr, cx + r * 0.55, cy - r * 0.55, r * 0.3, r * 0.13, 5, 0.2);
    WhiteFill(cr);
    cairo_arc(cr, cx + r * 0.1, cy - r * 0.8, r * 0.13, 0, 2 * M_PI);
    WhiteFill(cr);
    cairo_arc(cr, cx + r * 0.8, cy + r * 0.15, r * 0.12, 0, 2 * M_PI);
    WhiteFill(cr);
    // The rotation matters only while the rectangle is traced. Cairo keeps the path apart from the
    // saved state, so the tilted piece survives the restore and is filled after it.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.05, cy - r * 0.3);
    cairo_rotate(cr, 0.6);
    cairo_rectangle(cr, -r * 0.08, -r * 0.18, r * 0.16, r * 0.36);
    cairo_restore(cr);
    WhiteFill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.3, cy + r * 0.1);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.1, cx + r * 0.3, cy - r * 0.3, cx + r * 0.55, cy - r * 0.1);
    WhiteStroke(cr, r * 0.1);
}

// A picture frame with a real opening, through which the button shows around the heart.
void Frame(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    RoundedRect(cr, cx - r * 0.78, cy - r, r * 1.56, r * 2, r * 0.12);
    RoundedRect(cr, cx - r * 0.5, cy - r * 0.7, r * 1.0, r * 1.4, r * 0.06);
    // With the even-odd rule the area inside both rectangles counts as outside, whichever way they
    // are traced, so only the border between them is filled. The winding rule, cairo's default,
    // has to come back afterwards, since other symbols fill overlapping shapes that would
    // otherwise get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    WhiteFill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            cairo_new_path(cr);
            // The studs sit in the corners of the border: 0.64r is halfway between its inner edge
            // at 0.5r and its outer one at 0.78r.
            cairo_arc(cr, cx + sx * r * 0.64, cy + sy * r * 0.86, r * 0.1, 0, 2 * M_PI);
            SetColor(cr, line);
            cairo_fill(cr);
        }
    cairo_new_path(cr);
    HeartPath(cr, cx, cy, r * 0.6);
    WhiteFill(cr);
}

void Title(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    TextPath(cr, "Aa", cx, cy + r * 0.05, r * 1.15);
    WhiteFill(cr);
    cairo_new_path(cr);
    // The underline has fully round ends, its corner radius of 0.1r being half its height.
    RoundedRect(cr, cx - r * 0.85, cy + r * 0.62, r * 1.7, r * 0.2, r * 0.1);
    WhiteFill(cr);
    (void)line;
}

void Subtitle(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A ribbon banner with lines of text.
    cairo_new_path(cr);
    // The middle point of each end is pulled in by 0.2r, which cuts the notches of the ribbon.
    cairo_move_to(cr, cx - r, cy - r * 0.35);
    cairo_line_to(cr, cx + r, cy - r * 0.35);
    cairo_line_to(cr, cx + r * 0.8, cy);
    cairo_line_to(cr, cx + r, cy + r * 0.35);
    cairo_line_to(cr, cx - r, cy + r * 0.35);
    cairo_line_to(cr, cx - r * 0.8, cy);
    cairo_close_path(cr);
    WhiteFill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx + r * 0.5, cy);
    SetColor(cr, line);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    for (double y : {-0.75, 0.75}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.6, cy + y * r);
        cairo_line_to(cr, cx + r * 0.6, cy + y * r);
        WhiteStroke(cr, r * 0.13);
    }
}

void Filter(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // Three overlapping see-through circles: colour washes.
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -90, 30 and 150 degrees, 0.38r from the middle. That puts them about
        // 0.66r apart, less than the 1.1r diameter, so the circles overlap, and all three cover
        // the middle.
        double a = -M_PI / 2 + i * 2 * M_PI / 3;
        cairo_new_path(cr);
        cairo_arc(cr, cx + r * 0.38 * std::cos(a), cy + r * 0.38 * std::sin(a) + r * 0.05, r * 0.55, 0, 2 * M_PI);
        // White at 0.55 builds up where circles overlap: two layers cover about 80 % and three
        // about 91 %, which makes the overlaps visible.
        SetColor(cr, kWhite, 0.55);
        cairo_fill_preserve(cr);
        WhiteStroke(cr, r * 0.08);
    }
    Sparkle(cr, cx + r * 0.8, cy - r * 0.8, r * 0.28, kWhite);
    (void)line;
}

// Traces an arrow pointing right in turned coordinates and strokes it once they are restored. With
// y downwards, an angle of M_PI / 2 points down and M_PI points left.
void Arrow(cairo_t* cr, double cx, double cy, double r, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.75, 0);
    // The shaft stops at 0.55r, short of the tip at 0.65r, so that its end does not poke out
    // through the point of the head.
    cairo_line_to(cr, r * 0.55, 0);
    cairo_move_to(cr, r * 0.05, -r * 0.55);
    cairo_line_to(cr, r * 0.65, 0);
    cairo_line_to(cr, r * 0.05, r * 0.55);
    cairo_restore(cr);
    WhiteStroke(cr, r * 0.32);
}

// A hook that bends round on the right and returns to the left at the top, where its head is.
void Back(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // The half circle runs from the top, at (0.1r, -0.45r), over the right to the bottom, and the
    // line then adds the lower tail.
    cairo_arc(cr, cx + r * 0.1, cy + r * 0.1, r * 0.55, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.65);
    WhiteStroke(cr, r * 0.28);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.75, cy - r * 0.45);
    cairo_line_to(cr, cx - r * 0.15, cy - r * 0.95);
    cairo_line_to(cr, cx - r * 0.15, cy + r * 0.05);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Bridges the gap between the head and the start of the half circle, on the same height of
    // -0.45r as the tip.
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.1, cy - r * 0.45);
    WhiteStroke(cr, r * 0.28);
}

void Home(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.9);
    cairo_line_to(cr, cx + r * 0.95, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.7, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.7, cy - r * 0.05);
    cairo_line_to(cr, cx - r * 0.95, cy - r * 0.05);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The door ends at 0.81r and the stroked wall at 0.86r, so a thin white sill is left under it.
    RoundedRect(cr, cx - r * 0.2, cy + r * 0.25, r * 0.4, r * 0.56, r * 0.15);
    SetColor(cr, line);
    cairo_fill(cr);
}

void Reset(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // Runs clockwise from -36 to 261 degrees, 297 in all, and leaves a gap of 63 degrees at the
    // upper right for the head.
    cairo_arc(cr, cx, cy, r * 0.62, -M_PI * 0.2, M_PI * 1.45);
    WhiteStroke(cr, r * 0.26);
    // The head sits on the start of the arc, so this angle has to match the one given to
    // cairo_arc. Its tip is the upper left corner, pointing back across the gap, anticlockwise.
    double a = -M_PI * 0.2;
    double x = cx + r * 0.62 * std::cos(a), y = cy + r * 0.62 * std::sin(a);
    cairo_new_path(cr);
    cairo_move_to(cr, x + r * 0.38, y - r * 0.05);
    cairo_line_to(cr, x - r * 0.22, y - r * 0.42);
    cairo_line_to(cr, x - r * 0.12, y + r * 0.26);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void Turn(cairo_t* cr, double cx, double cy, double r) {
    // Two arrows swapping sides: the model turns round.
    for (int s : {-1, 1}) {
        // s sets both the height and the direction: -1 gives the upper arrow, pointing left, and 1
        // the lower one, pointing right. The shaft runs 0.1r into the head, so no seam shows
        // between them.
        double y = cy + s * r * 0.38;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * r * 0.7, y);
        cairo_line_to(cr, cx + s * r * 0.45, y);
        WhiteStroke(cr, r * 0.22);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * r * 0.9, y);
        cairo_line_to(cr, cx + s * r * 0.35, y - r * 0.38);
        cairo_line_to(cr, cx + s * r * 0.35, y + r * 0.38);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
}

void Save(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A heart going into a tray: "keep it".
    cairo_new_path(cr);
    HeartPath(cr, cx, cy - r * 0.25, r * 1.05);
    WhiteFill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.9, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.9, cy + r * 0.85);
    cairo_line_to(cr, cx + r * 0.9, cy + r * 0.85);
    cairo_line_to(cr, cx + r * 0.9, cy + r * 0.3);
    WhiteStroke(cr, r * 0.2);
    cairo_new_path(cr);
    // The arrow down into the tray lies on the white heart, so it is drawn after it and in the
    // line colour.
    cairo_move_to(cr, cx, cy - r * 0.45);
    cairo_line_to(cr, cx, cy + r * 0.05);
    cairo_move_to(cr, cx - r * 0.2, cy - r * 0.12);
    cairo_line_to(cr, cx, cy + r * 0.08);
    cairo_line_to(cr, cx + r * 0.2, cy - r * 0.12);
    SetColor(cr, line);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
}

void Camera(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    // Body and viewfinder overlap by 0.12r and are filled as one path. This relies on the winding
    // rule, under which the shared strip stays filled.
    RoundedRect(cr, cx - r, cy - r * 0.5, 2 * r, r * 1.35, r * 0.25);
    RoundedRect(cr, cx - r * 0.4, cy - r * 0.78, r * 0.8, r * 0.4, r * 0.12);
    WhiteFill(cr);
    // The lens is made of discs painted from the largest to the smallest. Each fill clears the
    // path, without which cairo_arc would draw a line from the end of the circle before.
    cairo_arc(cr, cx, cy + r * 0.17, r * 0.45, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + r * 0.17, r * 0.3, 0, 2 * M_PI);
    WhiteFill(cr);
    cairo_arc(cr, cx - r * 0.08, cy + r * 0.08, r * 0.09, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.72, cy - r * 0.25, r * 0.1, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
}

void Archive(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // A stack of magazines: the front one with a star on its cover.
    for (int i = 2; i >= 0; --i) {
        cairo_save(cr);
        // i - 1 gives both the shift and the tilt: 2 goes 0.28r to the right and leans clockwise,
        // 1 stays upright in the middle and 0 mirrors 2. The save and restore in each pass keep
        // these from adding up.
        cairo_translate(cr, cx + (i - 1) * r * 0.28, cy + r * 0.05);
        cairo_rotate(cr, (i - 1) * 0.18);
        cairo_new_path(cr);
        RoundedRect(cr, -r * 0.55, -r * 0.8, r * 1.1, r * 1.6, r * 0.12);
        SetColor(cr, i == 1 ? kWhite : Tint(line, 0.6));
        cairo_fill_preserve(cr);
        SetColor(cr, line);
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
        if (i == 1) {
            cairo_new_path(cr);
            RoundedRect(cr, -r * 0.4, -r * 0.65, r * 0.8, r * 0.18, r * 0.09);
            SetColor(cr, line);
            cairo_fill(cr);
            StarPath(cr, 0, r * 0.15, r * 0.35, r * 0.16, 5, 0);
            SetColor(cr, line);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

// The outline is a ring of 16 arcs, alternately a tooth at 0.95r and a gap at 0.72r. The centre is
// a disc in the line colour, not an opening.
void Settings(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        double a = i * M_PI / teeth;
        double rr = (i % 2 == 0) ? r * 0.95 : r * 0.72;
        // Each arc spans 22.5 degrees, half to either side of a: the first goes from -11.25 to
        // 11.25. One arc ends at the angle where the next begins, so the line cairo_arc adds
        // between them is the straight flank of a tooth.
        double a0 = a - M_PI / teeth / 2, a1 = a + M_PI / teeth / 2;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.32, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
}

// Marks a symbol as off, and has to be drawn after it. It has its own colours because white would
// be lost on the white symbol.
void Slash(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.85, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.85);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, r * 0.34);
    // The path is kept and stroked again narrower, which leaves an ink edge of 0.07r on both sides
    // of the coral.
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::coral);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
}

// Two joined notes, crossed out by Slash when `on` is false.
void Music(cairo_t* cr, double cx, double cy, double r, bool on) {
    cairo_new_path(cr);
    Ellipse(cr, cx - r * 0.45, cy + r * 0.55, r * 0.3, r * 0.24);
    Ellipse(cr, cx + r * 0.5, cy + r * 0.4, r * 0.3, r * 0.24);
    WhiteFill(cr);
    cairo_new_path(cr);
    // One open line goes up the left stem, along the slanting beam and down the right stem. The
    // stems stand just inside the right edges of the note heads, at -0.18r against -0.15r.
    cairo_move_to(cr, cx - r * 0.18, cy + r * 0.55);
    cairo_line_to(cr, cx - r * 0.18, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.77, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.77, cy + r * 0.4);
    WhiteStroke(cr, r * 0.16);
    cairo_new_path(cr);
    // The second beam runs 0.25r below the first with the same slope.
    cairo_move_to(cr, cx - r * 0.18, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.77, cy - r * 0.6);
    WhiteStroke(cr, r * 0.2);
    if (!on) Slash(cr, cx, cy, r);
}

void Speaker(cairo_t* cr, double cx, double cy, double r, bool on) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.3);
    cairo_line_to(cr, cx - r * 0.5, cy - r * 0.3);
    cairo_line_to(cr, cx, cy - r * 0.75);
    cairo_line_to(cr, cx, cy + r * 0.75);
    cairo_line_to(cr, cx - r * 0.5, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.9, cy + r * 0.3);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    if (on) {
        // Sound waves: arcs of 45 degrees to either side of straight right, around one centre.
        // When the sound is off, the slash takes their place.
        for (double rr : {0.35, 0.7}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + r * 0.1, cy, r * rr, -M_PI / 4, M_PI / 4);
            WhiteStroke(cr, r * 0.15);
        }
    } else {
        Slash(cr, cx, cy, r);
    }
}

// Two separate lines in one path, painted by a single stroke.
void Cross(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
    cairo_move_to(cr, cx + r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx - r * 0.6, cy + r * 0.6);
    WhiteStroke(cr, r * 0.34);
}

void Trash(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.62, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.62, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.5, cy + r * 0.9);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The lid and its handle overlap and fill as one shape. The lid ends at -0.56r and the stroked
    // can begins at -0.5r, so a thin strip of the button parts them.
    RoundedRect(cr, cx - r * 0.85, cy - r * 0.78, r * 1.7, r * 0.22, r * 0.1);
    RoundedRect(cr, cx - r * 0.25, cy - r * 0.98, r * 0.5, r * 0.3, r * 0.1);
    WhiteFill(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        // The grooves lean in with the sides: 0.27r to 0.22r for the outer ones, much as the can
        // narrows from 0.62r to 0.5r.
        cairo_move_to(cr, cx + i * r * 0.27, cy - r * 0.22);
        cairo_line_to(cr, cx + i * r * 0.22, cy + r * 0.68);
        SetColor(cr, line);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke(cr);
    }
}

void Dice(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Tilts the die by about 11 degrees anticlockwise. The pips are placed before the restore so
    // that they tilt with it, and the sparkle after it, in button coordinates.
    cairo_rotate(cr, -0.2);
    cairo_new_path(cr);
    RoundedRect(cr, -r * 0.82, -r * 0.82, r * 1.64, r * 1.64, r * 0.34);
    WhiteFill(cr);
    // Five pips, the face a child knows best.
    for (auto [x, y] : {std::pair{-0.42, -0.42}, {0.42, -0.42}, {0.0, 0.0}, {-0.42, 0.42}, {0.42, 0.42}}) {
        cairo_new_path(cr);
        cairo_arc(cr, x * r, y * r, r * 0.15, 0, 2 * M_PI);
        SetColor(cr, line);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Sparkle(cr, cx + r * 0.85, cy - r * 0.9, r * 0.3, kWhite);
}

void Undo(cairo_t* cr, double cx, double cy, double r, bool redo) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirrors about the vertical line through cx, as the origin has already been moved there. One
    // set of coordinates thus serves both directions.
    if (redo) cairo_scale(cr, -1, 1);
    cairo_new_path(cr);
    // From the lower right up and over the top, to the left where the head points down.
    cairo_arc_negative(cr, r * 0.08, r * 0.12, r * 0.58, M_PI * 0.45, -M_PI * 0.92);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The same angle as the end of the arc, about -166 degrees, so that the head sits on it:
    // roughly (-0.48r, -0.02r), with the tip 0.58r below. Change both together.
    const double a = -M_PI * 0.92;
    const double hx = r * 0.08 + r * 0.58 * std::cos(a), hy = r * 0.12 + r * 0.58 * std::sin(a);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - r * 0.42, hy - r * 0.08);
    cairo_line_to(cr, hx + r * 0.36, hy - r * 0.12);
    cairo_line_to(cr, hx - r * 0.02, hy + r * 0.58);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Also puts back the caller's cap and join, besides undoing the move and the mirroring.
    cairo_restore(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    HeartPath(cr, cx, cy + r * 0.06, r * 2.0);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void Door(cairo_t* cr, double cx, double cy, double r, Rgb line) {
    // The frame, with the light of outside in it, and the door swung open towards us.
    cairo_new_path(cr);
    RoundedRect(cr, cx - r * 0.62, cy - r * 0.95, r * 1.1, r * 1.9, r * 0.1);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Fits the inside of the frame's stroke exactly: half of its 0.14r width takes the left edge
    // from -0.62r to -0.55r and the right one from 0.48r to 0.41r.
    RoundedRect(cr, cx - r * 0.55, cy - r * 0.88, r * 0.96, r * 1.76, r * 0.06);
    SetColor(cr, kWhite, 0.45);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The hinge side lies on the frame's right edge, at 0.48r, and the free side at r, where the
    // knob is.
    cairo_move_to(cr, cx + r * 0.48, cy - r * 0.95);
    cairo_line_to(cr, cx + r * 1.0, cy - r * 0.72);
    cairo_line_to(cr, cx + r * 1.0, cy + r * 1.1);
    cairo_line_to(cr, cx + r * 0.48, cy + r * 0.95);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx + r * 0.86, cy + r * 0.1, r * 0.09, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
}

// Draws the disc and cheeks common to all the faces, then the eyes and mouth of the chosen one.
// The round cap and join set here stay on the caller's context.
void FaceIcon(cairo_t* cr, double cx, double cy, double r, Rgb line, Face face) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    WhiteFill(cr);
    SetColor(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // ex is a distance from cx, to be added or subtracted for each eye, while ey is already a
    // position on the canvas.
    const double ex = r * 0.36, ey = cy - r * 0.18, lw = r * 0.13;
    auto openEye = [&](double x, double size) {
        cairo_new_path(cr);
        Ellipse(cr, x, ey, r * 0.1 * size, r * 0.13 * size);
        SetColor(cr, line);
        cairo_fill(cr);
    };
    auto closedEye = [&](double x) {
        cairo_new_path(cr);
        // From 27 to 153 degrees the arc passes through the bottom, so the closed lid curves
        // downwards.
        cairo_arc(cr, x, ey - r * 0.06, r * 0.14, M_PI * 0.15, M_PI * 0.85);
        SetColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    auto cheeks = [&] {
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            Ellipse(cr, cx + s * r * 0.58, cy + r * 0.2, r * 0.16, r * 0.1);
            SetColor(cr, Tint(line, 0.45));
            cairo_fill(cr);
        }
    };
    // The cheeks go first so that the mouth is painted over them wherever the two meet.
    cheeks();
    switch (face) {
    case Face::Smile:
        openEye(cx - ex, 1), openEye(cx + ex, 1);
        cairo_new_path(cr);
        // From 36 to 144 degrees through the bottom: the corners lie at about 0.3r and the lowest
        // point at 0.46r.
        cairo_arc(cr, cx, cy + r * 0.08, r * 0.38, M_PI * 0.2, M_PI * 0.8);
        SetColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        break;
    case Face::BigSmile:
        openEye(cx - ex, 1), openEye(cx + ex, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.46, cy + r * 0.12);
        cairo_line_to(cr, cx + r * 0.46, cy + r * 0.12);
        cairo_arc(cr, cx, cy + r * 0.12, r * 0.46, 0, M_PI);
        cairo_close_path(cr);
        SetColor(cr, line);
        // Filled and then stroked on the same path, so that the round join softens the corners of
        // the mouth.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, lw * 0.6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        Ellipse(cr, cx, cy + r * 0.44, r * 0.22, r * 0.1);
        SetColor(cr, Tint(line, 0.55));
        cairo_fill(cr);
        break;
    case Face::Wink:
        openEye(cx - ex, 1), closedEye(cx + ex);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.36, cy + r * 0.22);
        // The right end is 0.08r higher than the left one, which makes the smile lopsided, up
        // towards the winking eye.
        cairo_curve_to(cr, cx - r * 0.16, cy + r * 0.48, cx + r * 0.2, cy + r * 0.46, cx + r * 0.4, cy + r * 0.14);
        SetColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The tongue starts near the mouth line and hangs below it, outlined so that it stands out
        // from the white face.
        cairo_move_to(cr, cx + r * 0.02, cy + r * 0.38);
        cairo_curve_to(cr, cx + r * 0.02, cy + r * 0.62, cx + r * 0.3, cy + r * 0.62, cx + r * 0.28, cy + r * 0.32);
        cairo_close_path(cr);
        SetColor(cr, Tint(line, 0.55));
        cairo_fill_preserve(cr);
        SetColor(cr, line);
        cairo_set_line_width(cr, lw * 0.6);
        cairo_stroke(cr);
        break;
    case Face::Surprised:
        openEye(cx - ex, 1.3), openEye(cx + ex, 1.3);
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            // The brows pass through the top, from 216 to 324 degrees, and so arch upwards,
            // peaking 0.32r above the eye's centre, clear of the enlarged eye.
            cairo_arc(cr, cx + s * ex, ey - r * 0.12, r * 0.2, M_PI * 1.2, M_PI * 1.8);
            SetColor(cr, line);
            cairo_set_line_width(cr, lw * 0.8);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        Ellipse(cr, cx, cy + r * 0.4, r * 0.16, r * 0.2);
        SetColor(cr, line);
        cairo_fill(cr);
        break;
    case Face::Kiss:
        closedEye(cx - ex), closedEye(cx + ex);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.04, cy + r * 0.2);
        // Two bulges to the right that meet at (0.02r, 0.38r) form the puckered lips, like a 3.
        cairo_curve_to(cr, cx + r * 0.22, cy + r * 0.22, cx + r * 0.22, cy + r * 0.36, cx + r * 0.02, cy + r * 0.38);
        cairo_curve_to(cr, cx + r * 0.24, cy + r * 0.42, cx + r * 0.22, cy + r * 0.58, cx - r * 0.04, cy + r * 0.58);
        SetColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The heart's centre is about 0.95r from the middle, so it straddles the edge of the face.
        // The larger white heart beneath gives the coloured one a rim where it leaves the disc.
        HeartPath(cr, cx + r * 0.72, cy - r * 0.62, r * 0.5);
        SetColor(cr, kWhite);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_new_path(cr);
        HeartPath(cr, cx + r * 0.72, cy - r * 0.62, r * 0.3);
        SetColor(cr, line);
        cairo_fill(cr);
        break;
    }
}

}  // namespace art::picto
