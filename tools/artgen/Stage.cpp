/*
 * Draws the stage scenery (walls, floors, light effects, confetti) and its on/off buttons with
 * cairo, and queues the drawing as jobs. AddStageJobs only appends names, sizes and callbacks;
 * each callback later runs a Draw function with an index, and a switch there picks the style.
 * Floors share one perspective, built from FloorPt and Depth, so tiles, boards and carpet agree
 * with each other. The helpers work on one cairo context and leave their path, source and line
 * width behind, so the order of calls matters. Scattered details come from generators with fixed
 * seeds.
 */
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"
#include "Random.h"

#include <cmath>

namespace art {

namespace {

// Held as doubles so that expressions such as W / 2 are worked out in floating point.
constexpr double W = kStageW, H = kStageH;
constexpr double kHorizon = 930;  // floors start here; the walls fill everything above

// Only sets the source; the caller must still paint or fill. Beyond y0 and y1 cairo extends the
// end colours, so a shape may reach past the gradient.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    // Dropping our reference here is fine because cairo_set_source took its own.
    cairo_pattern_destroy(g);
}

// Fills a disc whose alpha falls from the given value at the centre to zero at radius r, so no rim
// shows. It discards the current path and replaces the source, so call it before building a shape,
// not halfway through.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Offsets and radii are multiples of s: with s = 100 the first puff sits 60 left of the centre and
// 10 below it, with radius 42. All five circles go into one path and one fill, so overlaps do not
// turn denser when alpha is below 1.
void Cloud(cairo_t* cr, double cx, double cy, double s, double alpha = 1) {
    cairo_new_path(cr);
    for (auto [dx, dy, rr] : {std::tuple{-0.6, 0.1, 0.42}, {-0.15, -0.2, 0.55}, {0.4, -0.05, 0.48},
                              {0.8, 0.18, 0.32}, {0.0, 0.2, 0.45}}) {
        // Without a new sub-path, cairo_arc would join each circle to the last one with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + dx * s, cy + dy * s, rr * s, 0, 2 * M_PI);
    }
    SetColor(cr, pal::white, alpha);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- walls

void Curtains(cairo_t* cr) {
    // A theatre backdrop: plum-pink drapes with soft folds, a scalloped valance and a warm glow.
    VerticalGradient(cr, 0, H, Hex(0xFFD6E4), Hex(0xF7B8CF));
    cairo_paint(cr);
    Glow(cr, W / 2, 560, 520, pal::white, 0.7);
    // Each side gets five folds, counted from the outer edge inwards. The foot of fold i moves i *
    // 12 towards that edge, so the drapes open downwards: the fifth on the left spans 224 to 280
    // at the top and 176 to 232 at the bottom. Neighbours overlap by 12 at the foot, which leaves
    // no gaps.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 5; ++i) {
            double x = side < 0 ? i * 56 : W - (i + 1) * 56;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 0);
            cairo_curve_to(cr, x + 20, H * 0.3, x - 10 + side * i * 8, H * 0.6, x + side * i * 12, H);
            cairo_line_to(cr, x + 56 + side * i * 12, H);
            cairo_curve_to(cr, x + 46, H * 0.6, x + 76, H * 0.3, x + 56, 0);
            cairo_close_path(cr);
            // Dark, light, dark across the 56-wide top of this fold makes it look rounded, so the
            // pattern has to be rebuilt for each x.
            cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + 56, 0);
            Rgb a = Hex(0xE0527F), b = Hex(0xB83A66);
            cairo_pattern_add_color_stop_rgb(g, 0, b.r, b.g, b.b);
            cairo_pattern_add_color_stop_rgb(g, 0.45, a.r, a.g, a.b);
            cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // Tie-back cord
        cairo_new_path(cr);
        Ellipse(cr, side < 0 ? 150 : W - 150, 760, 40, 18);
        SetColor(cr, pal::gold);
        cairo_fill_preserve(cr);
        InkStroke(cr, 4);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, W, 90);
    for (double x = 0; x < W; x += 90) {
        cairo_new_sub_path(cr);
        // With y pointing down, the angles 0 to pi trace the lower half of the circle, so the
        // scallops hang from 90 to 135.
        cairo_arc(cr, x + 45, 90, 45, 0, M_PI);
    }
    SetColor(cr, Hex(0xC9436F));
    cairo_fill(cr);
    cairo_new_path(cr);
    for (double x = 0; x < W; x += 90) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 45, 90, 45, 0.05 * M_PI, 0.95 * M_PI);
    }
    SetColor(cr, pal::gold);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void StripedWall(cairo_t* cr) {
    SetColor(cr, pal::blush);
    cairo_paint(cr);
    // No cairo_new_path comes first: these rectangles join whatever path the context holds, so it
    // has to be empty on entry.
    for (double x = 0; x < W; x += 120) {
        cairo_rectangle(cr, x, 0, 60, H);
    }
    SetColor(cr, Hex(0xFFCFDF));
    cairo_fill(cr);
    for (double x = 60; x < W; x += 120)
        for (double y = 60; y < H; y += 140) {
            // The integer division numbers the columns: x = 60 gives 0, 180 gives 1, 300 gives 2.
            // Odd columns drop by 70, half the row step, which staggers the hearts.
            HeartPath(cr, x + 60, y + (static_cast<int>(x) / 120 % 2) * 70, 30);
        }
    SetColor(cr, pal::white, 0.8);
    cairo_fill(cr);
    // Wainscot with a rail.
    cairo_rectangle(cr, 0, 700, W, H - 700);
    SetColor(cr, Hex(0xFFF0F5));
    cairo_fill(cr);
    for (double x = 40; x < W; x += 200) {
        RoundedRect(cr, x, 740, 160, 160, 20);
    }
    SetColor(cr, Hex(0xF6C9D8));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Drawn last so that the rail, from 690 to 714, covers the edge where the wainscot starts at
    // 700.
    cairo_rectangle(cr, 0, 690, W, 24);
    SetColor(cr, Hex(0xF29BB8));
    cairo_fill(cr);
}

void DotsWall(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xE6DBFF), Hex(0xD2C2FF));
    cairo_paint(cr);
    // Odd rows start 55 further right, half the dot spacing: y = 40 is row 0 and starts at x = 20,
    // y = 150 is row 1 and starts at 75.
    for (double y = 40; y < H; y += 110)
        for (double x = (static_cast<int>(y / 110) % 2) * 55 + 20; x < W; x += 110) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
            SetColor(cr, pal::white, 0.65);
            cairo_fill(cr);
        }
    // Bunting across the top.
    const Rgb flags[] = {pal::pink, pal::lemon, pal::mint, pal::sky, pal::coral, pal::lilac};
    cairo_new_path(cr);
    cairo_move_to(cr, -20, 120);
    cairo_curve_to(cr, W * 0.3, 260, W * 0.7, 260, W + 20, 120);
    InkStroke(cr, 5);
    for (int i = 0; i < 11; ++i) {
        // Places the flags by evaluating the same cubic curve as the string above, so its control
        // points are repeated in x and y below and must change together. The middle flag, i = 5,
        // has t = 0.5 and lands at x = W / 2, y = 225. The half step keeps flags off both ends.
        double t = (i + 0.5) / 11.0, u = 1 - t;
        double x = u * u * u * -20 + 3 * u * u * t * W * 0.3 + 3 * u * t * t * W * 0.7 + t * t * t * (W + 20);
        double y = u * u * u * 120 + 3 * u * u * t * 260 + 3 * u * t * t * 260 + t * t * t * 120;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 38, y - 4);
        cairo_line_to(cr, x + 38, y - 4);
        cairo_line_to(cr, x, y + 80);
        cairo_close_path(cr);
        SoftFillPreserve(cr, flags[i % 6]);
        InkStroke(cr, 4);
    }
}

void SkyWall(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0x8FD0FF), Hex(0xD8F0FF));
    cairo_paint(cr);
    // Rainbow arc behind the clouds.
    const Rgb bands[] = {pal::coral, pal::peach, pal::lemon, pal::mint, pal::sky, pal::lilac};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // Radii step by 40 and the stroke is 40 wide, so the bands touch without gaps. Angles pi
        // to 2 pi give the upper half; the outermost band, of radius 640, peaks at y = 320 with
        // its outer edge.
        cairo_arc(cr, W / 2, 980, 640 - i * 40, M_PI, 2 * M_PI);
        SetColor(cr, bands[i], 0.85);
        cairo_set_line_width(cr, 40);
        cairo_stroke(cr);
    }
    Glow(cr, 900, 160, 160, Hex(0xFFF4B0), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, 900, 160, 70, 0, 2 * M_PI);
    SetColor(cr, pal::lemon);
    cairo_fill(cr);
    // The clouds come last because they have to lie over the rainbow and the sun.
    Cloud(cr, 200, 200, 130);
    Cloud(cr, 620, 120, 100, 0.95);
    Cloud(cr, 150, 760, 150);
    Cloud(cr, 930, 720, 160);
    Cloud(cr, 540, 880, 120, 0.9);
}

void NightWall(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0x4B3F8F), Hex(0xB596E8));
    cairo_paint(cr);
    Random rng(404);
    for (int i = 0; i < 90; ++i) {
        // Declarators are initialised left to right, so the draws come in a fixed order, and both
        // branches below use the same three values. Adding a draw would move the later stars.
        double x = rng.Range(0, W), y = rng.Range(0, 1000), r = rng.Range(3, 8);
        if (i % 6 == 0) Sparkle(cr, x, y, r * 3, pal::goldHi, 0.95);
        else {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
            SetColor(cr, pal::white, 0.8);
            cairo_fill(cr);
        }
    }
    // A smiling crescent moon.
    Glow(cr, 220, 220, 200, Hex(0xFFF1B8), 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 220, 220, 100, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 270, 190, 90, 2 * M_PI, 0);
    SetColor(cr, pal::lemon);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        StarPath(cr, 420 + i * 150, 120 + (i % 2) * 90, 26, 11, 5, 0.1 * i);
        SetColor(cr, pal::lemon);
        cairo_fill(cr);
    }
    // City of soft hills far away.
    cairo_new_path(cr);
    // The outline goes down to the bottom corners so that the fill covers everything under the
    // ridge, while alpha 0.7 lets the sky gradient show through.
    cairo_move_to(cr, 0, 880);
    cairo_curve_to(cr, 300, 760, 600, 900, W, 800);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x8A6FD1), 0.7);
    cairo_fill(cr);
}

void GardenWall(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xCFF5E7), Hex(0xA8EBD3));
    cairo_paint(cr);
    // Trellis
    SetColor(cr, pal::white, 0.7);
    cairo_set_line_width(cr, 10);
    // Each x starts one diagonal to the right and one to the left, both at 45 degrees. Starting
    // points run from -H to W + H because a line that begins H outside the canvas only reaches its
    // corner at the bottom.
    for (double x = -H; x < W + H; x += 140) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + H, H);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x - H, H);
    }
    cairo_stroke(cr);
    Random rng(505);
    const Rgb cols[] = {pal::pink, pal::lemon, pal::lilac, pal::peach, pal::coral, pal::white};
    for (int i = 0; i < 40; ++i) {
        // Flowers may fall as low as 900; the hedge is drawn afterwards and covers the lower ones.
        double x = rng.Range(20, W - 20), y = rng.Range(20, 900);
        double r = rng.Range(34, 58);
        cairo_new_path(cr);
        FlowerPath(cr, x, y, r);
        SoftFillPreserve(cr, cols[i % 6]);
        InkStroke(cr, 4);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.2, 0, 2 * M_PI);
        // Petals with i % 6 == 1 are lemon, so their centre turns peach; a lemon centre would
        // vanish.
        SetColor(cr, i % 6 == 1 ? pal::peach : pal::lemon);
        cairo_fill(cr);
    }
    // Hedge
    cairo_new_path(cr);
    // Circles of radius 80 placed every 90 overlap, and together with the block below they form
    // one path. They all wind the same way, so the overlaps stay filled.
    for (double x = -40; x < W + 80; x += 90) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 860 + (static_cast<int>(x) % 3) * 12, 80, 0, 2 * M_PI);
    }
    cairo_rectangle(cr, 0, 860, W, H - 860);
    SetColor(cr, Hex(0x5CC08F));
    cairo_fill(cr);
}

void CityWall(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xFFC6A8), Hex(0xFF9FC2));
    cairo_paint(cr);
    Glow(cr, W / 2, 620, 300, pal::lemon, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, W / 2, 620, 130, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFE8A0));
    cairo_fill(cr);
    Random rng(606);
    const Rgb cols[] = {Hex(0xB49CFF), Hex(0x9F8BEA), Hex(0xC6A6F0), Hex(0xA991E8)};
    double x = -20;
    int i = 0;
    // Buildings are added from left to right, 8 apart, until the next one would start beyond the
    // canvas; the last may run over the edge.
    while (x < W) {
        double w = rng.Range(110, 180), h = rng.Range(260, 560);
        cairo_new_path(cr);
        // The body ends at 950 whatever h is, so the ground strip drawn from 920 hides the rounded
        // bottom corners.
        RoundedRect(cr, x, 930 - h, w, h + 20, 14);
        SetColor(cr, cols[i % 4]);
        cairo_fill(cr);
        // The limits keep windows inside the body: a window is 22 wide and starts more than 30
        // before the right side, so at least 8 remains. A building 110 wide gets two columns, at
        // 20 and 62.
        for (double wy = 930 - h + 30; wy < 900; wy += 60)
            for (double wx = x + 20; wx < x + w - 30; wx += 42) {
                cairo_new_path(cr);
                RoundedRect(cr, wx, wy, 22, 30, 6);
                // This draws from the generator that also sizes the buildings, so changing the
                // window grid changes the buildings that follow.
                SetColor(cr, rng.Unit() < 0.6 ? Hex(0xFFF1B8) : Hex(0xE9DFFF));
                cairo_fill(cr);
            }
        x += w + 8;
        ++i;
    }
    cairo_rectangle(cr, 0, 920, W, H - 920);
    SetColor(cr, Hex(0x8E7CD8));
    cairo_fill(cr);
}

// The case number is also the number in the sprite name, so reordering cases swaps pictures
// between files. Index 6 is served by default. Each wall paints the whole canvas, including the
// part below the horizon.
void DrawWalls(cairo_t* cr, int i) {
    switch (i) {
    case 0: Curtains(cr); break;
    case 1: StripedWall(cr); break;
    case 2: DotsWall(cr); break;
    case 3: SkyWall(cr); break;
    case 4: NightWall(cr); break;
    case 5: GardenWall(cr); break;
    default: CityWall(cr); break;
    }
}

// ---------------------------------------------------------------- floors

// A floor point: u across (0..1 at the far edge spans the canvas), v depth (0 far, 1 near).
void FloorPt(double u, double v, double& x, double& y) {
    // The half width grows from 700 at the horizon to 1800 at the bottom. For u = 0.62 the point
    // lies 168 right of the centre at v = 0 and 432 at v = 1. Both x and y are linear in v, so a
    // line of constant u is straight and two points are enough to draw it.
    double half = 700 + 1100 * v;
    y = kHorizon + (H - kHorizon) * v;
    x = W / 2 + (u - 0.5) * 2 * half;
}

// Maps row edges to v, from exactly 0 at row 0 to exactly 1 at row == rows; rows must not be zero.
// With 5 rows the edges fall at 0, 0.104, 0.256, 0.456, 0.704 and 1, so each row is deeper than
// the one behind it.
double Depth(int row, int rows) {
    double t = static_cast<double>(row) / rows;
    return t * t * 0.6 + t * 0.4;  // rows grow towards the viewer
}

// Fills only from the horizon down and leaves the area above unpainted. Tiles, lines and glows
// then go on top.
void FloorBase(cairo_t* cr, Rgb far, Rgb near) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kHorizon, W, H - kHorizon);
    VerticalGradient(cr, kHorizon, H, far, near);
    cairo_fill(cr);
}

// Each tile is a four-cornered shape between two Depth edges. Neighbours compute their shared
// corners from the same numbers, so they meet exactly. The callback takes the column first, then
// the row. Tiles wider than the canvas are simply cut off by it.
void Tiles(cairo_t* cr, int cols, int rows, const std::function<Rgb(int, int)>& color) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double v0 = Depth(r, rows), v1 = Depth(r + 1, rows);
            double u0 = static_cast<double>(c) / cols, u1 = static_cast<double>(c + 1) / cols;
            double x, y;
            cairo_new_path(cr);
            FloorPt(u0, v0, x, y);
            cairo_move_to(cr, x, y);
            FloorPt(u1, v0, x, y);
            cairo_line_to(cr, x, y);
            FloorPt(u1, v1, x, y);
            cairo_line_to(cr, x, y);
            FloorPt(u0, v1, x, y);
            cairo_line_to(cr, x, y);
            cairo_close_path(cr);
            SetColor(cr, color(c, r));
            cairo_fill(cr);
        }
}

// Comes last in each floor style, because the strip from 6 above the horizon to 12 below it has to
// cover the far ends of tiles and lines.
void FrontEdge(cairo_t* cr, Rgb c) {
    // The line where floor meets wall, softened by a shadow.
    cairo_rectangle(cr, 0, kHorizon - 6, W, 18);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kHorizon + 12, W, 30);
    VerticalGradient(cr, kHorizon + 12, kHorizon + 42, Shade(c, 0.4), Shade(c, 0.4), 0.0);
    // The shadow starts right under the strip at alpha 0.18 and fades to nothing 48 further down.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kHorizon + 12, 0, kHorizon + 60);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.29, 0.23, 0.36, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.29, 0.23, 0.36, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, kHorizon + 12, W, 48);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// As with the walls, the case number matches the sprite number and default serves 6. The layers go
// base, pattern, glow if there is one, then FrontEdge.
void DrawFloor(cairo_t* cr, int i) {
    switch (i) {
    case 0: {  // wooden stage
        FloorBase(cr, Hex(0xE7B07E), Hex(0xC98955));
        // Sixteen boards need seventeen lines, hence <=. Dividing by 16.0 avoids integer division,
        // which would put all but the last line at u = 0.
        for (int c = 0; c <= 16; ++c) {
            double x0, y0, x1, y1;
            FloorPt(c / 16.0, 0, x0, y0);
            FloorPt(c / 16.0, 1, x1, y1);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        }
        SetColor(cr, Hex(0xA86B3E), 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Glow(cr, W / 2, 1130, 420, Hex(0xFFE2B8), 0.6);
        FrontEdge(cr, Hex(0xB0713F));
        break;
    }
    case 1:  // pink and white checks
        FloorBase(cr, pal::white, pal::white);
        Tiles(cr, 12, 8, [](int c, int r) { return (c + r) % 2 ? Hex(0xFFB3CB) : Hex(0xFFF4F8); });
        FrontEdge(cr, Hex(0xF28DB0));
        break;
    case 2: {  // runway carpet on mint
        FloorBase(cr, Hex(0xBDEEDC), Hex(0x8FDDC2));
        double ax, ay, bx, by, cx, cy, dx, dy;
        // The corners run far left, far right, near right, near left. Going round in this order
        // matters, since swapping two would make the outline cross itself.
        FloorPt(0.38, 0, ax, ay);
        FloorPt(0.62, 0, bx, by);
        FloorPt(0.62, 1, cx, cy);
        FloorPt(0.38, 1, dx, dy);
        cairo_new_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, dx, dy);
        cairo_close_path(cr);
        VerticalGradient(cr, kHorizon, H, Hex(0xFF8FB5), Hex(0xF2618F));
        // Keeps the path so that the gold border can be stroked along the same outline.
        cairo_fill_preserve(cr);
        SetColor(cr, pal::gold);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        FrontEdge(cr, Hex(0x62C9A6));
        break;
    }
    case 3: {  // grass with daisies
        FloorBase(cr, Hex(0x9FE39A), Hex(0x6CCB72));
        Random rng(303);
        for (int k = 0; k < 70; ++k) {
            double v = rng.Unit(), x, y;
            FloorPt(rng.Unit(), v, x, y);
            // Daisies grow with nearness, from 10 at the horizon to 36 at the bottom edge, to
            // match the perspective of FloorPt.
            double r = 10 + 26 * v;
            cairo_new_path(cr);
            FlowerPath(cr, x, y, r);
            SetColor(cr, k % 4 ? pal::white : pal::pink);
            cairo_fill(cr);
            cairo_arc(cr, x, y, r * 0.22, 0, 2 * M_PI);
            SetColor(cr, pal::lemon);
            cairo_fill(cr);
        }
        FrontEdge(cr, Hex(0x58B866));
        break;
    }
    case 4: {  // glossy marble tiles
        FloorBase(cr, Hex(0xF4EEFF), Hex(0xE2D6FA));
        Tiles(cr, 6, 5, [](int c, int r) { return (c + r) % 2 ? Hex(0xEDE4FF) : Hex(0xFBF8FF); });
        Random rng(404);
        SetColor(cr, Hex(0xC9B8F0), 0.7);
        cairo_set_line_width(cr, 3);
        // All veins gather in one path and are stroked once, so the translucent colour does not
        // darken where they cross.
        for (int k = 0; k < 14; ++k) {
            double x = rng.Range(0, W), y = rng.Range(kHorizon + 20, H);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 60, y + 20, x + 90, y - 10, x + 160, y + 30);
        }
        cairo_stroke(cr);
        Glow(cr, W / 2, 1150, 380, pal::white, 0.7);
        FrontEdge(cr, Hex(0xB8A6EC));
        break;
    }
    case 5:  // rainbow dance floor
        FloorBase(cr, pal::white, pal::white);
        // Moving one row shifts the colour by two and one column by one, so tiles that share an
        // edge differ: column 3 has index 3 in row 0, 5 in row 1 and 0 in row 2.
        Tiles(cr, 8, 6, [](int c, int r) { return Tint(pal::brights[static_cast<size_t>(c + 2 * r) % 7], 0.2); });
        // The white grid repeats the 8 by 6 layout given to Tiles and its Depth edges. Change the
        // counts together or the lines leave the seams.
        for (int r = 0; r <= 6; ++r) {
            double x0, y0, x1, y1;
            FloorPt(0, Depth(r, 6), x0, y0);
            FloorPt(1, Depth(r, 6), x1, y1);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        }
        for (int c = 0; c <= 8; ++c) {
            double x0, y0, x1, y1;
            FloorPt(c / 8.0, 0, x0, y0);
            FloorPt(c / 8.0, 1, x1, y1);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        }
        SetColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        FrontEdge(cr, Hex(0xB49CFF));
        break;
    default: {  // glitter dance floor
        FloorBase(cr, Hex(0x9C86E8), Hex(0x6E58C8));
        Random rng(606);
        for (int k = 0; k < 260; ++k) {
            double v = rng.Unit(), x, y;
            FloorPt(rng.Unit(), v, x, y);
            // Every ninth speck is a gold sparkle, the rest are dots; both grow with v so that the
            // near floor glitters larger.
            if (k % 9 == 0) Sparkle(cr, x, y, 10 + 14 * v, pal::goldHi, 0.9);
            else {
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 2 + 4 * v, 0, 2 * M_PI);
                SetColor(cr, k % 2 ? pal::white : pal::pink, 0.8);
                cairo_fill(cr);
            }
        }
        Glow(cr, W / 2, 1160, 400, Hex(0xFFD6F0), 0.45);
        FrontEdge(cr, Hex(0x5B47B0));
        break;
    }
    }
}

// ---------------------------------------------------------------- lights

void Beam(cairo_t* cr, double topX, double topY, double footX, double footY, double spread, Rgb c,
          double alpha) {
    // The beam is 56 wide at the top and twice spread at the foot, and fades to a quarter of its
    // alpha on the way down.
    cairo_new_path(cr);
    cairo_move_to(cr, topX - 28, topY);
    cairo_line_to(cr, topX + 28, topY);
    cairo_line_to(cr, footX + spread, footY);
    cairo_line_to(cr, footX - spread, footY);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, topY, 0, footY);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, alpha * 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, footX, footY);
    // Glow draws a unit circle here, and the scale flattens it, gradient included, into a pool as
    // wide as the beam's foot and 0.22 as tall. The save and restore keep that scale away from
    // later drawing.
    cairo_scale(cr, spread, spread * 0.22);
    Glow(cr, 0, 0, 1, c, alpha * 1.3);
    cairo_restore(cr);
}

// Drawn around its own origin, then moved and turned, with the lens on the lower side. Callers
// draw the beam first so that the lamp covers its blunt top.
void Lamp(cairo_t* cr, double x, double y, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    RoundedRect(cr, -40, -36, 80, 60, 16);
    SetColor(cr, Hex(0x6B5A80));
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    Ellipse(cr, 0, 26, 34, 12);
    SetColor(cr, Tint(c, 0.5));
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
    cairo_restore(cr);
}

// Styles run from 1 to 6, with 6 served by default. None fills the canvas: the effects are laid
// over whatever is there. Many positions are plain numbers that do not follow W.
void DrawLights(cairo_t* cr, int s) {
    switch (s) {
    case 1:  // three warm spotlights
        for (auto [tx, fx] : {std::pair{180.0, 330.0}, {540.0, 540.0}, {900.0, 750.0}}) {
            Beam(cr, tx, 40, fx, 1250, 230, Hex(0xFFF4C8), 0.38);
            // Turns the lens towards the foot of the beam. From 180 to 330 gives -0.18 radians,
            // which swings it right; the middle lamp stays upright.
            Lamp(cr, tx, 40, (fx - tx) * -0.0012, pal::lemon);
        }
        break;
    case 2:  // coloured crossing beams
        Beam(cr, 120, 30, 700, 1260, 200, pal::pink, 0.4);
        Beam(cr, 960, 30, 380, 1260, 200, pal::sky, 0.4);
        Beam(cr, 540, 30, 540, 1280, 180, pal::lilac, 0.35);
        // Lamps wait until all three beams are down, so that no crossing beam tints them.
        Lamp(cr, 120, 30, -0.45, pal::pink);
        Lamp(cr, 960, 30, 0.45, pal::sky);
        Lamp(cr, 540, 30, 0, pal::lilac);
        break;
    case 3: {  // fairy lights strung across the top
        for (int row = 0; row < 2; ++row) {
            double y0 = 60 + row * 170, sag = 120;
            cairo_new_path(cr);
            cairo_move_to(cr, -10, y0);
            cairo_curve_to(cr, W * 0.33, y0 + sag, W * 0.66, y0 + sag, W + 10, y0);
            SetColor(cr, Hex(0x6FA37A));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            for (int i = 0; i < 14; ++i) {
                double t = (i + 0.5) / 14, u = 1 - t;
                double x = u * u * u * -10 + 3 * u * u * t * W * 0.33 + 3 * u * t * t * W * 0.66 + t * t * t * (W + 10);
                // Both ends of the wire are at y0 and both control points at y0 + sag, so only the
                // two middle curve terms matter. Halfway along, they give 0.75 * 120 = 90 of sag.
                // The extra 14 hangs the bulb below the wire.
                double y = y0 + (3 * u * u * t + 3 * u * t * t) * sag + 14;
                Rgb c = pal::brights[static_cast<size_t>(i + row) % 7];
                Glow(cr, x, y + 8, 60, c, 0.55);
                cairo_new_path(cr);
                Ellipse(cr, x, y + 8, 13, 19);
                SetColor(cr, Tint(c, 0.3));
                cairo_fill_preserve(cr);
                InkStroke(cr, 3);
                Gloss(cr, x - 4, y + 2, 4, 6, 0.9);
            }
        }
        break;
    }
    case 4: {  // disco ball with flecks of light
        Random rng(44);
        for (int i = 0; i < 120; ++i) {
            double x = rng.Range(0, W), y = rng.Range(200, H);
            Rgb c = pal::brights[static_cast<size_t>(rng.Pick(7))];
            Glow(cr, x, y, rng.Range(14, 34), Tint(c, 0.4), 0.7);
        }
        for (int i = 0; i < 8; ++i) {
            // Eight beams fan evenly from 0.15 pi to 0.85 pi. Dividing by 7.0 lets the last one
            // reach the end of the range, and since y points down, a positive sine aims them at
            // the floor.
            double a = M_PI * (0.15 + 0.7 * i / 7.0);
            Beam(cr, 540, 170, 540 + 900 * std::cos(a), 170 + 900 * std::sin(a) + 300, 60,
                 pal::brights[static_cast<size_t>(i) % 7], 0.22);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 540, 0);
        cairo_line_to(cr, 540, 80);
        InkStroke(cr, 6);
        cairo_new_path(cr);
        cairo_arc(cr, 540, 170, 90, 0, 2 * M_PI);
        SoftFillPreserve(cr, pal::silver);
        cairo_save(cr);
        // The mirror squares reach 97 from the centre but the ball's radius is 90, so they are
        // clipped to it. A clip can only shrink, so the surrounding save and restore is what
        // removes it again.
        cairo_clip_preserve(cr);
        for (int r = -4; r <= 4; ++r)
            for (int c = -4; c <= 4; ++c) {
                cairo_new_path(cr);
                cairo_rectangle(cr, 540 + c * 22 - 9, 170 + r * 22 - 9, 18, 18);
                // For negative sums % 2 yields -1, which still counts as true, so the two colours
                // alternate across the whole grid.
                SetColor(cr, (r + c) % 2 ? Tint(pal::sky, 0.6) : Tint(pal::lilac, 0.5), 0.9);
                cairo_fill(cr);
            }
        cairo_restore(cr);
        InkStroke(cr, 6);
        Sparkle(cr, 500, 130, 26);
        break;
    }
    case 5: {  // marquee bulbs round the top and a warm pool of light
        Glow(cr, W / 2, 1120, 520, Hex(0xFFF1C6), 0.55);
        for (int i = 0; i < 13; ++i) {
            double x = 40 + i * 83.3;
            Glow(cr, x, 40, 50, pal::lemon, 0.7);
            cairo_new_path(cr);
            cairo_arc(cr, x, 40, 16, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFFF6CF));
            cairo_fill_preserve(cr);
            InkStroke(cr, 3);
        }
        for (int side : {-1, 1})
            for (int i = 1; i < 9; ++i) {
                double x = side < 0 ? 40 : W - 40, y = 40 + i * 100;
                Glow(cr, x, y, 44, pal::lemon, 0.6);
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 14, 0, 2 * M_PI);
                SetColor(cr, Hex(0xFFF6CF));
                cairo_fill_preserve(cr);
                InkStroke(cr, 3);
            }
        break;
    }
    default: {  // a rainbow fan of light from the top, with stars
        const Rgb bands[] = {pal::coral, pal::peach, pal::lemon, pal::mint, pal::sky, pal::lilac};
        for (int i = 0; i < 6; ++i) {
            double fx = 120 + i * 168;
            // Starts above the canvas so the blunt top stays out of sight. Feet are 168 apart and
            // 160 wide, leaving 8 between neighbouring colours.
            Beam(cr, 540, -20, fx, 1300, 80, bands[i], 0.28);
        }
        Random rng(66);
        for (int i = 0; i < 24; ++i)
            Sparkle(cr, rng.Range(60, W - 60), rng.Range(60, 900), rng.Range(12, 30), pal::white, 0.9);
        break;
    }
    }
}

// ---------------------------------------------------------------- confetti

void DrawConfetti(cairo_t* cr, int s) {
    // Each style has its own seed and therefore its own scatter.
    Random rng(1000 + static_cast<unsigned>(s));
    // Streamers are 160 long, far larger than the other pieces, so 34 are used instead of 150.
    const int n = s == 5 ? 34 : 150;
    for (int i = 0; i < n; ++i) {
        double x = rng.Range(-20, W + 20), y = rng.Range(-20, H + 20);
        double rot = rng.Range(0, 2 * M_PI), size = rng.Range(16, 34);
        // Drawn for every style, even those that replace the colour below, so each piece uses up
        // the same number of random draws.
        Rgb c = pal::brights[static_cast<size_t>(rng.Pick(7))];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rot);
        cairo_new_path(cr);
        switch (s) {
        case 1:
            RoundedRect(cr, -size * 0.5, -size * 0.25, size, size * 0.5, 4);
            break;
        case 2:
            c = (i % 3 == 0) ? Hex(0xFF5E8E) : (i % 3 == 1 ? pal::pink : Tint(pal::pink, 0.3));
            HeartPath(cr, 0, 0, size * 1.2);
            break;
        case 3:
            c = (i % 2) ? pal::gold : pal::silver;
            StarPath(cr, 0, 0, size * 0.7, size * 0.32, 5, 0);
            break;
        case 4:
            cairo_arc(cr, 0, 0, size * 0.35, 0, 2 * M_PI);
            break;
        case 5:  // curly streamers
            cairo_move_to(cr, -80, 0);
            // Four S-shaped waves, each 40 wide, run from -80 to 80. Each one starts where the
            // last ended, which keeps the streamer in one piece; size plays no part here.
            for (int k = 0; k < 4; ++k)
                cairo_curve_to(cr, -80 + k * 40 + 10, -30, -80 + k * 40 + 30, 30, -80 + (k + 1) * 40, 0);
            break;
        default:  // petals and little blossoms
            if (i % 4 == 0) FlowerPath(cr, 0, 0, size);
            else Ellipse(cr, 0, 0, size * 0.5, size * 0.28);
            c = (i % 3) ? Hex(0xFFB7CF) : pal::white;
            break;
        }
        if (s == 5) {
            // One path is stroked twice, first wide in ink, then 8 wide in colour, so ink stays
            // visible along both sides. The path has to survive the first stroke. Open streamers
            // get no fill, unlike the closed shapes below.
            InkStroke(cr, 14, true);
            SetColor(cr, c);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
        } else {
            SoftFillPreserve(cr, c);
            SetColor(cr, Shade(c, 0.35), 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            if (s == 3) Sparkle(cr, size * 0.9, -size * 0.6, size * 0.35, pal::white, 0.9);
        }
        cairo_restore(cr);
    }
}

// Adapts a plain icon function to the callback DiscButton takes. The centre, radius and line
// colour come from DiscButton, so the icon follows the disc.
void StageButton(Canvas& c, Rgb color, void (*icon)(cairo_t*, double, double, double, Rgb), bool on) {
    DiscButton(c, color, [icon](cairo_t* cr, double cx, double cy, double r, Rgb line) { icon(cr, cx, cy, r, line); },
               on);
}

}  // namespace

// Appends 34 jobs without clearing the list: 14 walls and floors, 12 lights and confetti, 8
// buttons. Walls and floors are numbered from 0, lights and confetti from 1. The index is captured
// by value because the loop variable is gone by the time a job runs.
void AddStageJobs(Jobs& jobs) {
    for (int i = 0; i <= 6; ++i) {
        jobs.push_back({"Sprites/decorat/pereti/pereti" + std::to_string(i), kStageW, kStageH,
                        [i](Canvas& c) { DrawWalls(c.cr(), i); }});
        jobs.push_back({"Sprites/decorat/podele/podea" + std::to_string(i), kStageW, kStageH,
                        [i](Canvas& c) { DrawFloor(c.cr(), i); }});
    }
    for (int s = 1; s <= 6; ++s) {
        jobs.push_back({"Sprites/decorat/lumini/lumini" + std::to_string(s), kStageW, kStageH,
                        [s](Canvas& c) { DrawLights(c.cr(), s); }});
        jobs.push_back({"Sprites/decorat/confetti/confetti" + std::to_string(s), kStageW, kStageH,
                        [s](Canvas& c) { DrawConfetti(c.cr(), s); }});
    }
    struct B { const char* name; Rgb color; void (*icon)(cairo_t*, double, double, double, Rgb); };
    const B buttons[] = {{"Pereti", pal::pink, picto::Walls}, {"Podele", Hex(0x3FC49C), picto::Floor},
                         {"Lumini", Hex(0xF5A623), picto::Lights}, {"Confetti", Hex(0x9A7CF5), picto::Confetti}};
    // The lambda copies b, since the array is local and ends with this function; the name inside
    // points to a string literal, which lives on. Each entry gives two sprites, such as
    // btnPeretiOn and btnPeretiOff.
    for (const B& b : buttons)
        for (bool on : {true, false})
            jobs.push_back({kButtons + "btn" + b.name + (on ? "On" : "Off"), 200, 200,
                            [b, on](Canvas& c) { StageButton(c, b.color, b.icon, on); }});
}

}  // namespace art
