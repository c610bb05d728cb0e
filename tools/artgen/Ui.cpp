/*
 * Draws the game's interface pictures in code and queues each one as a job: backgrounds, buttons,
 * panels, cover and photo pieces, particles, and the name plates and greetings of the models.
 * AddUiJobs paints nothing itself. It appends entries made of a path, a pixel size and a callable,
 * and that callable gets a Canvas of the size when the job runs. The drawing functions take their
 * outer shapes from the canvas, but many inner positions are plain numbers chosen for the
 * registered size, so the two have to change together. Jobs outlive the call that adds them, so
 * their callables hold copies of local table entries and refer only to tables with static storage.
 * Pictures that carry translatable or spoken-style words are flagged through jobs.back() straight
 * after they are added.
 */
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"
#include "Random.h"
#include "Words.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

namespace {

// Ends in a slash because the picture names are appended to it as they are.
const std::string kUi = "Sprites/UI/";

// ---------------------------------------------------------------- backgrounds

struct Backdrop {
    // Appended to kUi to form the path of the picture.
    const char* name;
    // The colours at the top and bottom edge of the canvas, blended evenly between them.
    Rgb top, bottom;
    // Used at an opacity of 0.32, so the paper shows through and the motif looks paler than the
    // value here.
    Rgb motif;
    int motifKind;  // 0 hearts, 1 stars, 2 flowers, 3 dots, 4 sparkles
    // Starts the generator that scatters the motifs, so a different value gives the same backdrop
    // another arrangement.
    unsigned seed;
};

// Leaves only a path in the context; the caller sets the colour and fills it. The size s is a
// rough width, not a radius: a dot of size 100 has a radius of 30. Kind 4 leaves the path empty,
// because DrawBackdrop draws its sparkles directly and does not come here for them.
void Motif(cairo_t* cr, int kind, double x, double y, double s) {
    cairo_new_path(cr);
    switch (kind) {
    case 0: HeartPath(cr, x, y, s); break;
    case 1: StarPath(cr, x, y, s * 0.5, s * 0.22, 5, 0.2); break;
    case 2: FlowerPath(cr, x, y, s * 0.8); break;
    case 3: cairo_arc(cr, x, y, s * 0.3, 0, 2 * M_PI); break;
    default: break;
    }
}

// Paints from back to front: the opaque gradient, the bands, the motifs, then the glow. The glow
// has to come last, since it also lightens the bands and motifs behind the middle of the picture.
void DrawBackdrop(Canvas& c, const Backdrop& b) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, b.top.r, b.top.g, b.top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.bottom.r, b.bottom.g, b.bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context took its own reference in cairo_set_source, so this gives up only the one held
    // here. Each pattern made in these functions needs the same pairing, or it leaks.
    cairo_pattern_destroy(g);
    // Soft wide bands give the paper some depth without competing with the model.
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        // The five bands start at heights 300, 680, 1060, 1440 and 1820. They run from 100 pixels
        // left of the canvas to 100 pixels right of it, so the ends of the strokes stay out of
        // sight.
        cairo_move_to(cr, -100, 300 + i * 380);
        cairo_curve_to(cr, w * 0.3, 200 + i * 380, w * 0.7, 460 + i * 380, w + 100, 320 + i * 380);
        SetColor(cr, pal::white, 0.16);
        cairo_set_line_width(cr, 90);
        cairo_stroke(cr);
    }
    Random rng(b.seed);
    for (int i = 0; i < 46; ++i) {
        // Each turn takes three numbers in a fixed order, x, y, then s, before it is decided what
        // to draw. Changing the kind of motif therefore leaves the arrangement alone, while
        // adding, dropping or reordering a call moves what follows.
        double x = rng.Range(0, w), y = rng.Range(0, h), s = rng.Range(40, 110);
        // Every fifth turn is a sparkle whatever the motif: i = 0, 5, ... 45 gives 10 sparkles and
        // 36 motifs out of 46. With kind 4 all 46 are sparkles. Sparkle needs no fill afterwards,
        // hence the continue.
        if (b.motifKind == 4 || i % 5 == 0) {
            Sparkle(cr, x, y, s * 0.35, pal::white, 0.7);
            continue;
        }
        Motif(cr, b.motifKind, x, y, s);
        SetColor(cr, b.motif, 0.32);
        cairo_fill(cr);
    }
    // A soft pool of light where the model stands.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.48, 0, w / 2, h * 0.48, w * 0.6);
    // The light falls from 0.45 in the centre to nothing at 0.6 of the width, 648 pixels on a
    // canvas 1080 wide. Past the last stop a cairo gradient keeps its end value, here fully
    // transparent, so painting the whole canvas does not change the rest.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

// ---------------------------------------------------------------- small pieces

void Card(cairo_t* cr, double x, double y, double w, double h, double r, Rgb paper, Rgb rim) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y + 10, w, h - 10, r);
    SetColor(cr, rim);
    cairo_fill_preserve(cr);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h - 10, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb t = Tint(paper, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(g, 1, paper.r, paper.g, paper.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    InkStroke(cr, 6);
}

// Used for both the 900x900 and the 960x600 panel, so positions are measured from the edges of the
// canvas. The lower measures are larger than the upper ones (hearts at 70 from the top but 90 from
// the bottom) because the card's lip takes up the lowest part.
void Panel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Card(cr, 6, 6, w - 12, h - 12, 60, pal::cream, Hex(0xF2C6D6));
    cairo_new_path(cr);
    RoundedRect(cr, 34, 34, w - 68, h - 88, 40);
    SetColor(cr, Hex(0xF6B5CB));
    cairo_set_line_width(cr, 5);
    // Cairo copies the dash lengths during the call, so the temporary array need not live any
    // longer.
    cairo_set_dash(cr, (const double[]){18, 14}, 2, 0);
    cairo_stroke(cr);
    // The dash is part of the context's state and would carry over to later strokes on this
    // canvas, so it is switched off as soon as the frame is drawn.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double x : {70.0, w - 70})
        for (double y : {70.0, h - 90}) {
            cairo_new_path(cr);
            HeartPath(cr, x, y, 40);
            SetColor(cr, pal::pink);
            cairo_fill(cr);
        }
}

// Takes the canvas to be square: the width serves for both directions, and the height is not
// looked at.
void SlotHighlight(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    // Builds a glow from six strokes on the same outline, from 29.2 wide at 0.07 opacity down to
    // 13.2 wide at 0.42. They overlap, so the light is strongest near the frame and thins out away
    // from it. The widest reaches 14.6 pixels from a line only 10 pixels inside the canvas, so its
    // outermost part is cut off.
    for (int i = 6; i >= 1; --i) {
        cairo_new_path(cr);
        RoundedRect(cr, 10, 10, w - 20, w - 20, 36);
        SetColor(cr, pal::lemon, 0.07 * (7 - i));
        cairo_set_line_width(cr, 10 + i * 3.2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    RoundedRect(cr, 10, 10, w - 20, w - 20, 36);
    SetColor(cr, pal::lemon);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    Sparkle(cr, w - 26, 26, 18, pal::white);
    Sparkle(cr, 28, w - 28, 12, pal::white);
}

// Draws an empty instant photo from back to front: shadow, white card, dashed window with a camera
// in it, and a strip of tape over the top edge.
void PhotoSlot(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_new_path(cr);
    RoundedRect(cr, 14, 18, w - 24, h - 26, 18);
    SetColor(cr, pal::ink, 0.18);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, w - 24, h - 24, 18);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xEBC9D8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The window for the photo. On the 320x420 canvas it is 252x290 and ends at y = 320, while the
    // white card ends at 404. That leaves a strip of 84 pixels below it against 22 at the sides,
    // the wide lower margin of an instant photo.
    const double ix = 30, iy = 30, iw = w - 68, ih = h - 130;
    cairo_new_path(cr);
    RoundedRect(cr, ix, iy, iw, ih, 12);
    SetColor(cr, pal::blush);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xF6B5CB));
    cairo_set_line_width(cr, 5);
    cairo_set_dash(cr, (const double[]){14, 10}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The camera is drawn into a group and then painted once at 0.9, so it fades as one picture.
    // Fading its parts one by one would let overlapping parts show through each other.
    cairo_push_group(cr);
    picto::Camera(cr, ix + iw / 2, iy + ih / 2, 56, Hex(0xF6B5CB));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, ix + iw / 2, iy + ih / 2 - 2, 64, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF6B5CB), 0.0);
    cairo_fill(cr);
    // Tape at the top.
    cairo_save(cr);
    // The origin moves to the middle of the tape before the turn, so the strip tilts about its own
    // centre and not about the corner of the canvas.
    cairo_translate(cr, w / 2, 12);
    cairo_rotate(cr, -0.06);
    cairo_new_path(cr);
    cairo_rectangle(cr, -60, -16, 120, 34);
    SetColor(cr, pal::mint, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Accepts n from 1 to 3 only, as it picks one of three colours with n - 1 and does not check it.
// AddUiJobs keeps to that range.
void NumberBadge(Canvas& c, int n) {
    const Rgb cols[] = {pal::pink, pal::sky, pal::mint};
    DiscButton(c, Shade(cols[n - 1], 0.08), [n](cairo_t* cr, double cx, double cy, double r, Rgb line) {
        Lettering(cr, std::to_string(n), cx, cy, r * 1.7, pal::white, Shade(line, 0.1), 10);
    }, true, false);
}

// The heights of the photo, the words and the arrow are fixed numbers for the 1080x1440 canvas;
// only the frame and the horizontal centring follow the canvas size.
void CoverEmpty(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::cream.r, pal::cream.g, pal::cream.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::blush.r, pal::blush.g, pal::blush.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    RoundedRect(cr, 40, 40, w - 80, h - 80, 50);
    SetColor(cr, pal::pink);
    cairo_set_line_width(cr, 10);
    cairo_set_dash(cr, (const double[]){34, 22}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A polaroid with a heart, and the words under it.
    cairo_save(cr);
    // From here to the restore, positions are relative to the middle of the polaroid, which leans
    // about 4 degrees anticlockwise. The sparkles and words after the restore stand upright in
    // canvas positions.
    cairo_translate(cr, w / 2, 560);
    cairo_rotate(cr, -0.07);
    cairo_new_path(cr);
    RoundedRect(cr, -190, -230, 380, 440, 20);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    RoundedRect(cr, -160, -200, 320, 300, 12);
    SetColor(cr, Tint(pal::sky, 0.5));
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
    HeartPath(cr, 0, -50, 170);
    SoftFillPreserve(cr, pal::pink);
    InkStroke(cr, 6);
    cairo_restore(cr);
    Sparkle(cr, w / 2 + 230, 330, 40, pal::lemon);
    Sparkle(cr, w / 2 - 240, 760, 30, pal::lilac);
    Lettering(cr, Say("Choose a photo!"), w / 2, 980, 92, pal::ink, pal::white, 0);
    picto::Arrow(cr, w / 2, 1170, 70, -M_PI / 2);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, 1170, 90, 0, 2 * M_PI);
    SetColor(cr, pal::pink);
    cairo_fill(cr);
    picto::Arrow(cr, w / 2, 1170, 60, -M_PI / 2);
}

// Works with the origin in the middle of the canvas, so the card, its shadow, the words and the
// star all tilt together.
void CoverHint(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.04);
    cairo_new_path(cr);
    // The shadow is the card's own shape moved 6 pixels right and 10 down, drawn first so that
    // only this edge of it shows.
    RoundedRect(cr, -w / 2 + 20, -h / 2 + 24, w - 40, h - 44, 50);
    SetColor(cr, pal::ink, 0.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, -w / 2 + 14, -h / 2 + 14, w - 40, h - 44, 50);
    SetColor(cr, Hex(0xFFF3B0));
    cairo_fill_preserve(cr);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, 10);
    // The path is kept so that the narrower ink line can run along the middle of this white one,
    // leaving white on both sides of it.
    cairo_stroke_preserve(cr);
    InkStroke(cr, 4);
    // Between the star and the card's right edge.
    const std::string words = Say("Tap a photo");
    // The size goes down in steps of 2 and stops at 36 whatever the width is then. The limit of
    // 420 comes from the layout: centred on x = 50 the words run from -160 to 260, between the
    // star, whose points reach -182, and the card's right edge at 274.
    double size = 60;
    while (size > 36 && TextWidth(cr, words, size) > 420) size -= 2;
    Lettering(cr, words, 50, -6, size, pal::ink, pal::ink, 0);
    // A little pointing hand-star.
    cairo_new_path(cr);
    StarPath(cr, -w / 2 + 80, -6, 38, 18, 5, 0);
    SoftFillPreserve(cr, pal::pink);
    InkStroke(cr, 4);
    cairo_restore(cr);
}

// A white burst, solid in the centre and slightly warm and thinner towards the edges, so that a
// little of what lies behind it shows through there.
void Flash(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, h * 0.62);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.93, 0.7);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays, an eighth of pi apart, make the full circle, each 0.12 radians wide. Their
        // length of 1400 is more than the 1101 or so from the centre to a corner of the 1080x1920
        // canvas, so their ends fall outside the picture.
        double a = i * M_PI / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + 1400 * std::cos(a - 0.06), h / 2 + 1400 * std::sin(a - 0.06));
        cairo_line_to(cr, w / 2 + 1400 * std::cos(a + 0.06), h / 2 + 1400 * std::sin(a + 0.06));
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
}

// Laid out for 900x420. The flower comes first because the words are meant to lie over it, and the
// small ornaments go on top of both.
void Logo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    // A flower behind the P, petals as the brand's mark.
    cairo_new_path(cr);
    FlowerPath(cr, 150, 170, 140, 5);
    SoftFillPreserve(cr, Tint(pal::pink, 0.25));
    InkStroke(cr, 7);
    cairo_new_path(cr);
    cairo_arc(cr, 150, 170, 34, 0, 2 * M_PI);
    SoftFillPreserve(cr, pal::lemon);
    InkStroke(cr, 5);
    // Draws one word as a stack: a shadow 8 pixels lower, a white stroke 26 wide, an ink stroke 10
    // wide, then the coloured fill. The order matters, since the fill hides the inner half of the
    // strokes. What stays outside the letters is 5 pixels of ink and 8 of white beyond it.
    auto word = [&](const std::string& t, double cx, double cy, double size, Rgb fill) {
        cairo_new_path(cr);
        TextPath(cr, t, cx, cy + 8, size);
        SetColor(cr, pal::ink, 0.3);
        cairo_set_line_width(cr, 26);
        cairo_stroke(cr);
        cairo_new_path(cr);
        TextPath(cr, t, cx, cy, size);
        SetColor(cr, pal::white);
        cairo_set_line_width(cr, 26);
        cairo_stroke_preserve(cr);
        SetColor(cr, pal::ink);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        // The gradient is placed by the word's own centre and size, so each word gets the whole
        // run from light to full colour. The full colour is reached at 0.6 and stays to the
        // bottom.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size / 2, 0, cy + size / 2);
        Rgb t0 = Tint(fill, 0.5);
        cairo_pattern_add_color_stop_rgb(g, 0, t0.r, t0.g, t0.b);
        cairo_pattern_add_color_stop_rgb(g, 0.6, fill.r, fill.g, fill.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    };
    word("Petal", w / 2 + 110, 130, 160, pal::pink);
    word("Press", w / 2 + 150, 300, 140, pal::lilac);
    Sparkle(cr, w - 50, 60, 36, pal::lemon);
    Sparkle(cr, 90, 350, 28, pal::mint);
    cairo_new_path(cr);
    HeartPath(cr, w - 42, 372, 50);
    SoftFillPreserve(cr, pal::coral);
    InkStroke(cr, 5);
}

// Takes the canvas to be square, and its fixed positions suit 512 pixels. Nothing is painted
// outside the rounded square, so the corners stay as the canvas was.
void AppIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, w, w, 110);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, w);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.75, 0.84);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.71, 0.61, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A magazine with a flower on its cover.
    cairo_save(cr);
    // The magazine, its shadow and the flower are placed around this origin and lean together; the
    // sparkles after the restore are in canvas positions again.
    cairo_translate(cr, w / 2, w / 2 + 10);
    cairo_rotate(cr, -0.1);
    cairo_new_path(cr);
    RoundedRect(cr, -150, -190, 300, 380, 26);
    SetColor(cr, pal::ink, 0.25);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, -160, -205, 300, 380, 26);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 8);
    cairo_new_path(cr);
    RoundedRect(cr, -125, -175, 230, 44, 22);
    SetColor(cr, pal::pink);
    cairo_fill(cr);
    FlowerPath(cr, -10, 30, 190, 5);
    SoftFillPreserve(cr, pal::pink);
    InkStroke(cr, 7);
    cairo_new_path(cr);
    cairo_arc(cr, -10, 30, 34, 0, 2 * M_PI);
    SoftFillPreserve(cr, pal::lemon);
    InkStroke(cr, 6);
    cairo_restore(cr);
    Sparkle(cr, 420, 100, 48, pal::white);
    Sparkle(cr, 90, 420, 30, pal::white);
}

// Draws a capsule whose ends are half circles, since the corner radius is half the height. It must
// be wider than it is high for the gloss to have any length.
void Pill(cairo_t* cr, double x, double y, double w, double h, Rgb c, bool gloss) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, h / 2);
    SoftFill(cr, c, x, y, x + w, y + h);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    if (gloss) {
        cairo_new_path(cr);
        // The gloss covers just the straight part between the round ends. For the slider's 588x40
        // pill at x = 6 it starts at 26 and is 548 long and 8 high.
        RoundedRect(cr, x + h / 2, y + 7, w - h, h * 0.2, h * 0.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    }
}

void Toggle(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Pill(cr, 6, 6, w - 12, h - 12, on ? Hex(0x3FC49C) : Hex(0xCFC6DA), true);
    // The knob sits half the canvas height from its end: on 160x90 its centre is at 45 when off
    // and 115 when on.
    double kx = on ? w - h / 2 : h / 2;
    cairo_new_path(cr);
    cairo_arc(cr, kx, h / 2 + 2, h / 2 - 14, 0, 2 * M_PI);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    // The tick takes the side the knob has left. It runs from x = 30 to 62, and the knob, with a
    // radius of 31, begins at 84.
    if (on) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, h / 2);
        cairo_line_to(cr, 42, h / 2 + 12);
        cairo_line_to(cr, 62, h / 2 - 12);
        SetColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

// Two equal boxes, the pink one 8 pixels lower than the white one, give the field a lip at the
// bottom like that of the cards.
void Dropdown(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_new_path(cr);
    RoundedRect(cr, 6, 14, w - 12, h - 20, 32);
    SetColor(cr, Hex(0xF2C6D6));
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, w - 12, h - 20, 32);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    // Centres the arrow's disc on the white face and not on the canvas: for a height of 110 that
    // is 51 instead of 55.
    const double cx = w - 62, cy = 6 + (h - 20) / 2;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
    SoftFill(cr, pal::pink, cx - 34, cy - 34, cx + 34, cy + 34);
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
    picto::Arrow(cr, cx, cy + 2, 24, M_PI / 2);
}

// Puts one line of text on a card between two hearts. The text shrinks from 84 in steps of 2 until
// it leaves 100 pixels free at each side, but not below 36. The hearts are centred 55 pixels from
// the edges, inside that free space. The small upward shift follows the paper, which ends above
// the card's lip.
void DialogWords(Canvas& c, const std::string& text, Rgb accent) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Card(cr, 6, 6, w - 12, h - 12, 50, pal::cream, Tint(accent, 0.4));
    double size = 84;
    while (size > 36 && TextWidth(cr, text, size) > w - 200) size -= 2;
    Lettering(cr, text, w / 2, h / 2 - 4, size, pal::ink, pal::ink, 0);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        HeartPath(cr, w / 2 + side * (w / 2 - 55), h / 2 - 4, 46);
        SetColor(cr, accent);
        cairo_fill(cr);
    }
}

// Takes i from 0 to 7, which also indexes the glow colours, so a new particle needs an entry
// there, a case here and a higher count in AddUiJobs. Most cases only leave a path and a colour
// for the shared fill, outline and gloss at the end; those that paint themselves return early and
// skip that finish.
void Particle(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    // Both the centre and the radius of the glow, half of the 64-pixel canvas the particles are
    // registered with.
    const double m = 32;
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
    Rgb glow[] = {pal::pink, pal::lemon, pal::white, pal::lilac, pal::sky, pal::mint, pal::sky, pal::pink};
    Rgb gc = glow[i];
    // The first stop lies halfway out, and cairo holds its value inwards, so the glow is even up
    // to 16 pixels from the centre and fades to nothing at 32, the edge of the canvas.
    cairo_pattern_add_color_stop_rgba(g, 0.5, gc.r, gc.g, gc.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, gc.r, gc.g, gc.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    Rgb col = pal::pink;
    switch (i) {
    case 0: HeartPath(cr, m, m + 2, 46); col = Hex(0xFF5E8E); break;
    case 1: StarPath(cr, m, m + 2, 24, 11, 5, 0); col = Hex(0xFFD23F); break;
    case 2: Sparkle(cr, m, m, 28, Hex(0xFFF6C8)); Sparkle(cr, m, m, 14, pal::white); return;
    case 3: FlowerPath(cr, m, m, 27); col = pal::lilac; break;
    case 4:
        cairo_arc(cr, m, m, 22, 0, 2 * M_PI);
        SetColor(cr, Tint(pal::sky, 0.5), 0.45);
        cairo_fill_preserve(cr);
        SetColor(cr, pal::sky);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Gloss(cr, m - 8, m - 8, 6, 4, 0.9);
        return;
    case 5:
        Ellipse(cr, m - 8, m + 14, 10, 8);
        SetColor(cr, Hex(0x3FC49C));
        cairo_fill(cr);
        // The fill before this has emptied the path, so the stem starts afresh, and it is stroked
        // in the green that is still the current colour.
        cairo_move_to(cr, m + 1, m + 14);
        cairo_line_to(cr, m + 1, m - 18);
        cairo_line_to(cr, m + 16, m - 10);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        return;
    case 6: DiamondPath(cr, m, m, 36, 48); col = Hex(0x7CC4FF); break;
    default: Ellipse(cr, m, m, 14, 24); col = Hex(0xFF9CC0); break;
    }
    SoftFillPreserve(cr, col);
    SetColor(cr, Shade(col, 0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The flower's yellow middle has to wait for the shared fill and outline, which would
    // otherwise cover it.
    if (i == 3) {
        cairo_arc(cr, m, m, 7, 0, 2 * M_PI);
        SetColor(cr, pal::lemon);
        cairo_fill(cr);
    }
    Gloss(cr, m - 7, m - 7, 4, 3, 0.9);
}

struct ModelColor {
    // Drawn on the plate and in the greeting, and also part of both picture paths, as in
    // "AmeliaLS" and "norisorAmelia". Changing it renames the pictures too.
    const char* name;
    // Fills the name plate and colours the name row of the greeting.
    Rgb color;
    // The second sentence of the greeting; Bubble passes it through Say before measuring it.
    const char* line;
};
// Has static storage on purpose of use: the jobs made from it keep references to these entries and
// read them only when they run.
const ModelColor kModels[5] = {{"Amelia", Hex(0xFF6F9F), "Let's dress up!"},
                               {"Elle", Hex(0x3FC49C), "Pick my outfit!"},
                               {"Lydia", Hex(0xFF8A5C), "Let's get glam!"},
                               {"Mia", Hex(0x4F9BE8), "Style me, please!"},
                               {"Violet", Hex(0x9A7CF5), "Time to sparkle!"}};

// The sparkle and the heart go over the finished pill, so PillButton has to come first.
void NamePlate(Canvas& c, const ModelColor& m) {
    PillButton(c, m.color, m.name, 84);
    cairo_t* cr = c.cr();
    Sparkle(cr, c.width() - 40, 30, 22, pal::white);
    cairo_new_path(cr);
    HeartPath(cr, 58, c.height() / 2.0 - 8, 40);
    SetColor(cr, pal::white, 0.9);
    cairo_fill(cr);
}

// The space of `text` nearest to byte `at`, or npos.
size_t NearestSpace(const std::string& text, size_t at) {
    size_t best = std::string::npos;
    // Looks at each space in turn. The distances are taken as larger minus smaller, because size_t
    // would wrap below zero. Only a strictly nearer space replaces the best one, so the earlier of
    // two equals wins: in "Let's get glam!" the middle is byte 7, the spaces at 5 and 9 are both 2
    // away, and 5 is kept.
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos || (i > at ? i - at : at - i) < (best > at ? best - at : at - best)) best = i;
    return best;
}

// Draws the speech bubble first, then works out rows that fit it, and throws if the greeting
// cannot be made to fit at a readable size.
void Bubble(Canvas& c, const ModelColor& m) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Makes one path of the body and its tail, moved down by dy. The tail starts at h - 90 while
    // the body reaches h - 80, so the two overlap by 10 pixels and leave no gap.
    auto shape = [&](double dy) {
        cairo_new_path(cr);
        RoundedRect(cr, 10, 10 + dy, w - 20, h - 90, 70);
        cairo_move_to(cr, 90, h - 90 + dy);
        cairo_line_to(cr, 60, h - 14 + dy);
        cairo_line_to(cr, 170, h - 90 + dy);
        cairo_close_path(cr);
    };
    shape(8);
    SetColor(cr, pal::ink, 0.2);
    cairo_fill(cr);
    // Outline both parts first so the tail joins the bubble seamlessly.
    shape(0);
    InkStroke(cr, 12);
    shape(0);
    // The white covers the inner half of the outline, and with it the lines where the tail and the
    // body cross.
    SetColor(cr, pal::white);
    cairo_fill(cr);
    const std::string hi = Say(std::string("Hi, I'm ") + m.name + "!"), line = Say(m.line);
    const double room = w - 90;
    // Returns the largest size, going down from the given one in steps of 2, at which the text
    // fits the room. Unlike the loops in CoverHint and DialogWords it has no lower limit, so a
    // result below 36 tells the caller that the text is too long.
    auto fit = [&](const std::string& text, double size) {
        while (TextWidth(cr, text, size) > room) size -= 2;
        return size;
    };
    struct Row {
        std::string text;
        double size;
        // True for rows that belong to the sentence with the name, which are drawn in the model's
        // colour; the others are in ink.
        bool name;
    };
    // The name and the line on a row each; one too long for the game's smallest text goes on two,
    // broken at the space nearest its middle.
    std::vector<Row> rows;
    for (const auto& [text, size, name] : {Row{hi, 56, true}, Row{line, 44, false}}) {
        // The halves are counted in bytes. In UTF-8 this is still a clean place to cut, because
        // the byte of a space never occurs inside another character.
        const size_t cut = NearestSpace(text, text.size() / 2);
        // A text stays on one row if it fits at 36 or more, and also if it has no space to break
        // at. In that second case its size may be below 36, and the check after the loop catches
        // it.
        if (fit(text, size) >= 36 || cut == std::string::npos) rows.push_back({text, fit(text, size), name});
        else
            for (const std::string& part : {text.substr(0, cut), text.substr(cut + 1)})
                rows.push_back({part, fit(part, std::min(size, 44.0)), name});
    }
    // Stops the job rather than drawing text under the smallest size, and puts the whole greeting
    // in the message so that the wording to shorten can be found.
    for (const Row& r : rows)
        if (r.size < 36) throw std::runtime_error("the greeting \"" + hi + " " + line + "\" does not fit its bubble");
    // Two rows where they always stood; more share the bubble's body evenly.
    const double body = h - 100, step = rows.size() == 2 ? 80 : std::min(62.0, body / static_cast<double>(rows.size()));
    // With more than two rows the block is centred on the body: three rows lie at 58, 120 and 182,
    // four at 37.5, 92.5, 147.5 and 202.5. Two rows lie at 90 and 170.
    double y = rows.size() == 2 ? 90 : 10 + body / 2 - step * (static_cast<double>(rows.size()) - 1) / 2;
    for (const Row& r : rows) {
        if (r.name) Lettering(cr, r.text, w / 2, y, r.size, m.color, Shade(m.color, 0.45), 0);
        else Lettering(cr, r.text, w / 2, y, r.size, pal::ink, pal::ink, 0);
        y += step;
    }
    Sparkle(cr, w - 50, 40, 22, pal::lemon);
}

// The way on to the next screen: a chunky filled arrow with "GO" on it and a lemon sparkle,
// unlike the thin arrows of the pagers beside it.
void GoButton(Canvas& c) {
    const Rgb green = Hex(0x3CC860);
    DiscButton(c, green, [&](cairo_t* cr, double cx, double cy, double r, Rgb line) {
        // The arrow's tail, its tip and the place where shaft and head meet, all in terms of the
        // radius the button passes in.
        const double x0 = cx - r * 1.1, x1 = cx + r * 1.28, neck = cx + r * 0.4;
        // Half heights, measured up and down from the centre line.
        const double shaft = r * 0.5, head = r * 0.98;
        auto arrow = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x0, cy - shaft);
            cairo_line_to(cr, neck, cy - shaft);
            cairo_line_to(cr, neck, cy - head);
            cairo_line_to(cr, x1, cy);
            cairo_line_to(cr, neck, cy + head);
            cairo_line_to(cr, neck, cy + shaft);
            cairo_line_to(cr, x0, cy + shaft);
            cairo_close_path(cr);
        };
        // Rounded corners: the same shape stroked thick in its own colour, then filled.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is built twice because the first stroke uses it up. The stroke in the line
        // colour reaches 7 pixels past the shape and the white one 4, which leaves a rim of 3
        // pixels.
        arrow();
        SetColor(cr, line);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        arrow();
        SetColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        // The word is centred on the shaft, moved slightly towards the head. Its size is a fixed
        // 38 and does not follow r, so a button of another size needs another value.
        Lettering(cr, Say("GO"), (x0 + neck) / 2 + r * 0.06, cy, 38, line, line, 0);
    }, true);
    // The sparkle sits on the rim, top right, over the glow.
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double sx = w * 0.8, sy = w * 0.2;
    cairo_new_path(cr);
    StarPath(cr, sx, sy, w * 0.13, w * 0.035, 4, 0);
    SetColor(cr, pal::lemon);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    InkStroke(cr, 4);
    Sparkle(cr, sx + w * 0.1, sy + w * 0.1, w * 0.04, pal::white);
}

}  // namespace

// Appends one job for each picture and leaves the jobs already in the list alone. The entries give
// a path, width, height and drawing function; the remaining members keep their defaults.
void AddUiJobs(Jobs& jobs) {
    const Backdrop backs[] = {
        {"bg-menu", Hex(0xFFE3EC), Hex(0xFFC9DC), pal::pink, 0, 11},
        {"bg-chooser", Hex(0xEEE6FF), Hex(0xD9CCFF), pal::lilac, 1, 12},
        {"bg-dressup", Hex(0xFFF6EC), Hex(0xFFE3EC), pal::peach, 2, 13},
        {"bg-stage", Hex(0xE0F8EF), Hex(0xC2EFDF), pal::mint, 3, 14},
        {"bg-photo", Hex(0xE2F2FF), Hex(0xC9E6FF), pal::sky, 4, 15},
        {"bg-cover", Hex(0xFFF1E4), Hex(0xFFD9C2), pal::coral, 0, 16},
        {"bg-archive", Hex(0xF3ECFF), Hex(0xFFE3EC), pal::lilac, 2, 17},
    };
    // The backdrop is captured by value, since the table is local and gone by the time the job
    // runs.
    for (const Backdrop& b : backs)
        jobs.push_back({kUi + b.name, 1080, 1920, [b](Canvas& c) { DrawBackdrop(c, b); }});

    using picto::Arrow;
    // An icon receives the centre, a radius and the button's line colour. Pictograms with that
    // signature are listed directly; the others are wrapped in a lambda that ignores the colour or
    // adds a fixed argument. The arrow angles follow cairo's downward y axis, so pi / 2 points
    // down and -pi / 2 up.
    struct Round { const char* name; Rgb color; std::function<void(cairo_t*, double, double, double, Rgb)> icon; };
    const std::vector<Round> rounds = {
        {"btn-left", Hex(0x4F9BE8), [](cairo_t* cr, double x, double y, double r, Rgb) { Arrow(cr, x, y, r, M_PI); }},
        {"btn-right", Hex(0x4F9BE8), [](cairo_t* cr, double x, double y, double r, Rgb) { Arrow(cr, x, y, r, 0); }},
        {"btn-up", Hex(0x4F9BE8), [](cairo_t* cr, double x, double y, double r, Rgb) { Arrow(cr, x, y, r, -M_PI / 2); }},
        {"btn-down", Hex(0x4F9BE8), [](cairo_t* cr, double x, double y, double r, Rgb) { Arrow(cr, x, y, r, M_PI / 2); }},
        {"btn-back", Hex(0xFF8A5C), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Back(cr, x, y, r); }},
        {"btn-home", Hex(0xFF6F9F), picto::Home},
        {"btn-reset", Hex(0xF5A623), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Reset(cr, x, y, r); }},
        {"btn-turn", Hex(0x9A7CF5), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Turn(cr, x, y, r); }},
        {"btn-save", Hex(0x3FC49C), picto::Save},
        {"btn-camera", Hex(0xFF6F9F), picto::Camera},
        {"btn-archive", Hex(0x9A7CF5), picto::Archive},
        {"btn-settings", Hex(0x7A8CF0), picto::Settings},
        {"btn-music-on", Hex(0x3FC49C), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Music(cr, x, y, r, true); }},
        {"btn-music-off", Hex(0xA99BB8), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Music(cr, x, y, r, false); }},
        {"btn-sfx-on", Hex(0x4F9BE8), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Speaker(cr, x, y, r, true); }},
        {"btn-sfx-off", Hex(0xA99BB8), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Speaker(cr, x, y, r, false); }},
        {"btn-close", Hex(0xFF6F7F), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Cross(cr, x, y, r); }},
        {"btn-delete", Hex(0xFF6F7F), picto::Trash},
    };
    // Copies the whole entry, including its icon function, because the list does not outlive this
    // call.
    for (const Round& r : rounds)
        jobs.push_back({kUi + r.name, 160, 160, [r](Canvas& c) { DiscButton(c, r.color, r.icon, true, false); }});
    jobs.push_back({kUi + "btn-x", 120, 120, [](Canvas& c) {
                        DiscButton(c, Hex(0xFF6F7F), [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Cross(cr, x, y, r); }, true, false);
                    }});
    jobs.push_back({kUi + "btn-shutter", 240, 240, [](Canvas& c) {
                        DiscButton(c, Hex(0xFF6F9F), [](cairo_t* cr, double x, double y, double r, Rgb line) {
                            // A shutter: white ring round a camera.
                            cairo_new_path(cr);
                            // The ring is 0.16 r thick around 1.25 r, so it covers 1.17 r to 1.33
                            // r and stays clear of the camera, which is drawn with 0.75 r.
                            cairo_arc(cr, x, y, r * 1.25, 0, 2 * M_PI);
                            SetColor(cr, pal::white);
                            cairo_set_line_width(cr, r * 0.16);
                            cairo_stroke(cr);
                            picto::Camera(cr, x, y, r * 0.75, line);
                        }, true);
                    }});
    jobs.push_back({kUi + "btn-next", 200, 200, [](Canvas& c) {
                        DiscButton(c, Hex(0x2FC47E), [](cairo_t* cr, double x, double y, double r, Rgb) {
                            Arrow(cr, x + r * 0.08, y, r * 1.15, 0);
                        }, true);
                    }});
    jobs.push_back({kUi + "btn-go", 200, 200, GoButton});
    // Flags the job added just before. It has to stay directly after its own push_back, because
    // back() means whatever job is last at that moment.
    jobs.back().words = true;
    struct Word { const char* name; const char* text; Rgb color; };
    const Word words[] = {{"btn-yes", "Yes", Hex(0x2FC47E)}, {"btn-no", "No", Hex(0xFF6F7F)},
                          {"btn-play", "Play", Hex(0xFF6F9F)}, {"btn-ok", "OK", Hex(0x4F9BE8)},
                          {"btn-cancel", "Cancel", Hex(0x9A7CF5)}};
    for (const Word& w : words) {
        // The entry is copied, and the text pointers in it stay valid because they point to string
        // literals.
        jobs.push_back({kUi + w.name, 360, 160, [w](Canvas& c) { PillButton(c, w.color, w.text); }});
        jobs.back().words = true;
    }
    // The settings panel's ways to its pages: wider pills for longer words.
    const Word wide[] = {{"btn-privacy-policy", "Privacy policy", Hex(0x9A7CF5)},
                         {"btn-privacy-settings", "Privacy settings", Hex(0x4F9BE8)},
                         {"btn-withdraw", "Withdraw consent", Hex(0xFF6F7F)}};
    for (const Word& w : wide) {
        jobs.push_back({kUi + w.name, 640, 160, [w](Canvas& c) { PillButton(c, w.color, w.text, 60); }});
        jobs.back().words = true;
    }

    // The same function serves both panels, as it measures from the canvas edges.
    jobs.push_back({kUi + "panel", 900, 900, Panel});
    jobs.push_back({kUi + "panel-wide", 960, 600, Panel});
    // One even colour over the whole canvas, so the picture looks the same however it is
    // stretched; the same holds for the white and black ones after it.
    jobs.push_back({kUi + "dim", 64, 64, [](Canvas& c) { SetColor(c.cr(), pal::ink, 0.6); cairo_paint(c.cr()); }});
    jobs.push_back({kUi + "white", 64, 64, [](Canvas& c) { SetColor(c.cr(), pal::white); cairo_paint(c.cr()); }});
    // Plain black on purpose: fades to and from black need the real thing.
    jobs.push_back({kUi + "black", 64, 64, [](Canvas& c) { cairo_set_source_rgb(c.cr(), 0, 0, 0); cairo_paint(c.cr()); }});
    jobs.push_back({kUi + "slot-highlight", 220, 220, SlotHighlight});
    jobs.push_back({kUi + "photo-slot", 320, 420, PhotoSlot});
    for (int n = 1; n <= 3; ++n)
        jobs.push_back({kUi + "num" + std::to_string(n), 120, 120, [n](Canvas& c) { NumberBadge(c, n); }});
    jobs.push_back({kUi + "cover-empty", 1080, 1440, CoverEmpty});
    jobs.back().words = true;
    jobs.push_back({kUi + "cover-hint", 600, 200, CoverHint});
    jobs.back().words = true;
    jobs.push_back({kUi + "flash", 1080, 1920, Flash});
    jobs.push_back({kUi + "logo", 900, 420, Logo});
    jobs.push_back({kUi + "icon", 512, 512, AppIcon});
    jobs.push_back({kUi + "slider-track", 600, 60, [](Canvas& c) {
                        cairo_t* cr = c.cr();
                        cairo_new_path(cr);
                        // The track has the same box as slider-fill, 6, 10, 588 and 40, so that
                        // the fill lies exactly over it. A change to one needs the same change to
                        // the other.
                        RoundedRect(cr, 6, 10, 588, 40, 20);
                        SetColor(cr, Hex(0xF2DCE6));
                        cairo_fill_preserve(cr);
                        InkStroke(cr, 5);
                        cairo_new_path(cr);
                        RoundedRect(cr, 20, 18, 560, 8, 4);
                        SetColor(cr, Hex(0xE2C3D2));
                        cairo_fill(cr);
                    }});
    jobs.push_back({kUi + "slider-fill", 600, 60, [](Canvas& c) { Pill(c.cr(), 6, 10, 588, 40, pal::pink, true); }});
    jobs.push_back({kUi + "slider-knob", 90, 90, [](Canvas& c) {
                        cairo_t* cr = c.cr();
                        cairo_new_path(cr);
                        // The knob's lower disc is 6 pixels below the white one, which leaves a
                        // darker edge at the bottom.
                        cairo_arc(cr, 45, 50, 36, 0, 2 * M_PI);
                        SetColor(cr, Hex(0xE2C3D2));
                        cairo_fill_preserve(cr);
                        InkStroke(cr, 5);
                        cairo_new_path(cr);
                        cairo_arc(cr, 45, 44, 36, 0, 2 * M_PI);
                        SetColor(cr, pal::white);
                        cairo_fill_preserve(cr);
                        InkStroke(cr, 5);
                        cairo_new_path(cr);
                        HeartPath(cr, 45, 46, 34);
                        SetColor(cr, pal::pink);
                        cairo_fill(cr);
                    }});
    jobs.push_back({kUi + "toggle-on", 160, 90, [](Canvas& c) { Toggle(c, true); }});
    jobs.push_back({kUi + "toggle-off", 160, 90, [](Canvas& c) { Toggle(c, false); }});
    jobs.push_back({kUi + "dropdown", 600, 110, Dropdown});
    // The thumb of a long list or text: grabbed to move through it quickly.
    jobs.push_back({kUi + "scroll-thumb", 56, 200, [](Canvas& c) {
                        cairo_t* cr = c.cr();
                        cairo_new_path(cr);
                        // The radius of 23 is half the width of 46, which makes the ends full half
                        // circles.
                        RoundedRect(cr, 5, 5, 46, 190, 23);
                        SoftFill(cr, pal::pink, 5, 5, 51, 195);
                        cairo_fill_preserve(cr);
                        InkStroke(cr, 5);
                    }});
    // Say is called inside the callable, so the text is looked up when the job runs and not when
    // it is added.
    jobs.push_back({kUi + "dialog-exit", 900, 220, [](Canvas& c) { DialogWords(c, Say("Leave the game?"), pal::coral); }});
    jobs.back().words = true;
    jobs.push_back({kUi + "dialog-rate", 900, 220, [](Canvas& c) { DialogWords(c, Say("Do you like Petal Press?"), pal::pink); }});
    jobs.back().words = true;
    for (int i = 0; i < 8; ++i)
        jobs.push_back({"Sprites/Particles/p" + std::to_string(i), 64, 64, [i](Canvas& c) { Particle(c, i); }});
    // The entries are captured by reference, which is valid only because kModels has static
    // storage. A local table here would have to be copied like the others.
    for (const ModelColor& m : kModels) {
        jobs.push_back({kButtons + m.name + "LS", 560, 160, [&m](Canvas& c) { NamePlate(c, m); }});
        jobs.push_back({kButtons + "norisor" + m.name, 520, 320, [&m](Canvas& c) { Bubble(c, m); }});
        // Only the bubble is flagged; the plate shows nothing but the name.
        jobs.back().words = true;
    }
}

}  // namespace art
