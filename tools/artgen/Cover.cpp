#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"
#include "Random.h"
#include "Words.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {

constexpr double W = kStageW, H = kStageH;

// The cover is laid out around the photo under it. The stage prefab puts the 640 x 1280 figure
// canvas at x 220..860, y 120..1400 of this canvas: a crown can reach up to y 123, soles down to
// y 1395, and hair, skirts and a bag (either way round) keep within x 290..790. So the masthead
// keeps to a band above the crown, frames to at most 36 px in from the edge, and cover lines to
// the side columns and the two lower corners beside her feet (tests/assets checks all of it).
constexpr double kBandBottom = 116;        // lowest pixel of a masthead over her head
constexpr double kLeftColumn = 168;        // centre of the left column of cover lines
constexpr double kRightColumn = W - 168;   // centre of the right one
constexpr double kColumnHalf = 118;        // half the width a sticker may take there
// Corner sashes run across a lower corner, between these sums of the distances to the two edges
// (clear of the corner ornament inside, of her feet and hem outside).
constexpr double kSashNear = 320, kSashFar = 490;

// ---------------------------------------------------------------- frames

void Border(cairo_t* cr, double inset, double width, Rgb c) {
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, W, H, 0);
    RoundedRect(cr, inset + width, inset + width, W - 2 * (inset + width), H - 2 * (inset + width), 30);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    RoundedRect(cr, inset + width, inset + width, W - 2 * (inset + width), H - 2 * (inset + width), 30);
    InkStroke(cr, 6);
}

// Keeps what follows to the border band, `depth` deep.
void ClipToBand(cairo_t* cr, double depth) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    RoundedRect(cr, depth, depth, W - 2 * depth, H - 2 * depth, 30);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Corners(cairo_t*, const std::function<void(double, double)>& ornament) {
    for (double x : {70.0, W - 70})
        for (double y : {70.0, H - 70}) ornament(x, y);
}

// Beads along the inner edge of a border, centred `inset` in, every `step`, corners left free.
void EdgeBeads(cairo_t* cr, double inset, double step, double r) {
    cairo_new_path(cr);
    for (double x = 130; x <= W - 130; x += step) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, inset, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, H - inset, r, 0, 2 * M_PI);
    }
    for (double y = 130; y <= H - 130; y += step) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, inset, y, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, W - inset, y, r, 0, 2 * M_PI);
    }
}

void DrawFrame(cairo_t* cr, int c) {
    switch (c) {
    case 1:  // pink with a string of pale beads and heart corners
        Border(cr, 0, 22, pal::pink);
        EdgeBeads(cr, 22, 36, 11);
        SetColor(cr, Tint(pal::pink, 0.55));
        cairo_fill_preserve(cr);
        InkStroke(cr, 3);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            HeartPath(cr, x, y, 100);
            SoftFillPreserve(cr, Hex(0xFF4F86));
            InkStroke(cr);
            Gloss(cr, x - 16, y - 14, 9, 6);
        });
        break;
    case 2:  // gold double line with stars
        Border(cr, 0, 30, pal::gold);
        cairo_new_path(cr);
        RoundedRect(cr, 12, 12, W - 24, H - 24, 16);
        SetColor(cr, pal::goldHi);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            StarPath(cr, x, y, 62, 28, 5, 0);
            SoftFillPreserve(cr, pal::gold);
            InkStroke(cr);
            Sparkle(cr, x + 50, y - 40, 18);
        });
        break;
    case 3:  // mint dots with flowers
        Border(cr, 0, 32, pal::mint);
        cairo_save(cr);
        ClipToBand(cr, 30);
        PatternFill(cr, Pattern::Dots, pal::white, 0, 0, W, H, 0.8);
        cairo_restore(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            FlowerPath(cr, x, y, 110);
            SoftFillPreserve(cr, pal::pink);
            InkStroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 20, 0, 2 * M_PI);
            SetColor(cr, pal::lemon);
            cairo_fill_preserve(cr);
            InkStroke(cr, 4);
        });
        break;
    case 4:  // lilac ribbon with bows
        Border(cr, 10, 22, pal::lilac);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            Smooth(cr, {{x, y, true}, {x - 66, y - 46}, {x - 70, y + 38}, {x, y, true}});
            Smooth(cr, {{x, y, true}, {x + 66, y - 46}, {x + 70, y + 38}, {x, y, true}});
            SoftFillPreserve(cr, Hex(0x9A7CF5));
            InkStroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
            SoftFillPreserve(cr, Hex(0x8566E8));
            InkStroke(cr, 5);
        });
        break;
    case 5: {  // sky with clouds
        // A chain of little clouds inside the sky band, its inner edge left whole.
        Border(cr, 0, 32, pal::sky);
        Random rng(55);
        auto puff = [&](double x, double y, double r) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        };
        cairo_new_path(cr);
        for (double x = 0; x < W; x += 26) {
            puff(x, 15, rng.Range(10, 13));
            puff(x, H - 15, rng.Range(10, 13));
        }
        for (double y = 0; y < H; y += 26) {
            puff(15, y, rng.Range(10, 13));
            puff(W - 15, y, rng.Range(10, 13));
        }
        SetColor(cr, pal::white);
        cairo_fill(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            StarPath(cr, x, y, 40, 18, 5, 0.3);
            SetColor(cr, pal::lemon);
            cairo_fill_preserve(cr);
            InkStroke(cr, 5);
        });
        break;
    }
    case 6: {  // rainbow stripes
        const Rgb bands[] = {pal::coral, pal::peach, pal::lemon, pal::mint, pal::sky, pal::lilac};
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            RoundedRect(cr, 3 + i * 5.5, 3 + i * 5.5, W - 6 - i * 11, H - 6 - i * 11, 30);
            SetColor(cr, bands[i]);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        RoundedRect(cr, 34, 34, W - 68, H - 68, 30);
        InkStroke(cr, 4);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 34, 0, 2 * M_PI);
            SoftFillPreserve(cr, pal::white);
            InkStroke(cr, 5);
            Sparkle(cr, x, y, 24, pal::pink);
        });
        break;
    }
    case 7:  // silver glitter with diamonds
        Border(cr, 0, 32, pal::silver);
        cairo_save(cr);
        ClipToBand(cr, 30);
        PatternFill(cr, Pattern::Glitter, pal::lilac, 0, 0, W, H, 1.2, 7);
        cairo_restore(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            DiamondPath(cr, x, y, 80, 110);
            SoftFillPreserve(cr, Hex(0xA8E4FF));
            InkStroke(cr);
            Gloss(cr, x - 10, y - 20, 8, 14);
        });
        break;
    default: {  // peach lace
        Border(cr, 0, 22, pal::peach);
        cairo_new_path(cr);
        for (double x = 22; x < W - 12; x += 28) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, 22, 12, 0, M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, H - 22, 12, M_PI, 2 * M_PI);
        }
        for (double y = 22; y < H - 12; y += 28) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 22, y, 12, -M_PI / 2, M_PI / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, W - 22, y, 12, M_PI / 2, 1.5 * M_PI);
        }
        SetColor(cr, Tint(pal::peach, 0.55));
        cairo_fill(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 46, 0, 2 * M_PI);
            SoftFillPreserve(cr, pal::coral);
            InkStroke(cr);
            HeartPath(cr, x, y + 2, 46);
            SetColor(cr, pal::white);
            cairo_fill(cr);
        });
        break;
    }
    }
}

// ---------------------------------------------------------------- titles

struct Masthead {
    const char* name;
    Rgb fill;
    Rgb outline;
};
const Masthead kTitles[8] = {
    {"SPARKLE", pal::gold, Hex(0x8E5A14)}, {"STARLET", pal::lilac, Hex(0x4A3A8C)},
    {"PETAL", pal::pink, Hex(0x9C2F5A)},   {"CHIC KIDS", pal::mint, Hex(0x1F7A60)},
    {"TWIRL", pal::sky, Hex(0x245E9E)},    {"BLOSSOM", pal::coral, Hex(0x9C3A2F)},
    {"DAZZLE", pal::lemon, Hex(0xA06A10)}, {"RAINBOW", pal::white, pal::ink},
};

// The masthead's letters as a path: wide display capitals whose ink box is `inkH` tall and
// `width` wide (stretched or narrowed within reason), centred at (cx, cy).
double MastheadPath(cairo_t* cr, const std::string& name, double cx, double cy, double inkH, double width) {
    cairo_new_path(cr);
    TextPath(cr, name, 0, 0, 100);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    const double sy = inkH / (y1 - y0);
    const double sx = std::clamp(width / (x1 - x0), sy * 0.8, sy * 1.7);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    TextPath(cr, name, 0, 0, 100);
    cairo_restore(cr);
    return (x1 - x0) * sx;
}

void DrawTitle(cairo_t* cr, int c) {
    const Masthead& m = kTitles[c - 1];
    // Halo and shadow included, the band runs from y 8 to kBandBottom.
    const double halo = 20, drop = 5, inkTop = 18;
    const double inkH = kBandBottom - drop - halo / 2 - inkTop, cy = inkTop + inkH / 2;
    const std::string name = Say(m.name);
    const double width = MastheadPath(cr, name, W / 2, cy, inkH, 720);
    const double half = width / 2, top = cy - inkH / 2;
    // A soft shadow and a white halo keep the masthead readable over any wall.
    cairo_save(cr);
    cairo_translate(cr, 0, drop);
    MastheadPath(cr, name, W / 2, cy, inkH, 720);
    cairo_restore(cr);
    SetColor(cr, pal::ink, 0.35);
    cairo_set_line_width(cr, halo);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    MastheadPath(cr, name, W / 2, cy, inkH, 720);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, halo);
    cairo_stroke_preserve(cr);
    SetColor(cr, m.outline);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    if (c == 8) {
        cairo_pattern_t* g = cairo_pattern_create_linear(W / 2 - half, 0, W / 2 + half, 0);
        for (int i = 0; i < 7; ++i) {
            Rgb b = pal::brights[static_cast<size_t>(i)];
            cairo_pattern_add_color_stop_rgb(g, i / 6.0, b.r, b.g, b.b);
        }
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
    } else {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + inkH);
        Rgb t = Tint(m.fill, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
        cairo_pattern_add_color_stop_rgb(g, 0.6, m.fill.r, m.fill.g, m.fill.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
    }
    // Top-left gloss within the letters.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top, W, inkH * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // Ornaments hang below the band only out at the sides, where her head never is.
    const double left = W / 2 - half, right = W / 2 + half;
    Sparkle(cr, right - 22, top + 12, 22, pal::white);
    Sparkle(cr, left + 80, kBandBottom + 16, 20, pal::white);
    if (c == 3 || c == 6) {
        cairo_new_path(cr);
        FlowerPath(cr, left + 30, kBandBottom + 4, 56);
        SoftFillPreserve(cr, c == 3 ? pal::pink : pal::coral);
        InkStroke(cr, 5);
    }
    if (c == 2 || c == 5) {
        cairo_new_path(cr);
        StarPath(cr, right - 30, kBandBottom + 2, 32, 14, 5, 0);
        SoftFillPreserve(cr, pal::lemon);
        InkStroke(cr, 5);
    }
}

// ---------------------------------------------------------------- subtitles (cover lines)

// The largest size, from `size` down to the 36 px floor, at which the text fits `width`.
double Fit(cairo_t* cr, const std::string& text, double size, double width) {
    while (size > 36 && TextWidth(cr, text, size) > width) size -= 2;
    return size;
}

// A satin sash across a lower corner (left or right), running off both edges.
void CornerSash(cairo_t* cr, bool right, Rgb c, const std::string& text, double size) {
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, W, 0);
        cairo_scale(cr, -1, 1);
    }
    // In the bottom-left corner: x + (H - y) between the near and far sums.
    auto band = [&](double near, double far) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, H - near);
        cairo_line_to(cr, 0, H - far);
        cairo_line_to(cr, far, H);
        cairo_line_to(cr, near, H);
        cairo_close_path(cr);
    };
    band(kSashNear + 10, kSashFar);
    SetColor(cr, Shade(c, 0.25));
    cairo_fill(cr);
    band(kSashNear, kSashFar - 12);
    SoftFill(cr, c, 0, H - kSashFar, kSashFar, H);
    cairo_fill_preserve(cr);
    InkStroke(cr, 6);
    // A stitched seam along both edges.
    for (double d : {kSashNear + 14, kSashFar - 26}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, H - d);
        cairo_line_to(cr, d, H);
        SetColor(cr, pal::white, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_set_dash(cr, (const double[]){12, 9}, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_restore(cr);
    // The words read uphill on the right, downhill on the left, always left to right.
    const double mid = (kSashNear + kSashFar - 12) / 2;
    const double cx = right ? W - mid / 2 : mid / 2, cy = H - mid / 2;
    // Clear of the frame where the sash leaves the cover.
    const double room = mid * std::sqrt(2.0) - 110;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, right ? -M_PI / 4 : M_PI / 4);
    Lettering(cr, text, 0, 0, Fit(cr, text, size, room), pal::white, Shade(c, 0.45), 8);
    cairo_restore(cr);
}

void Starburst(cairo_t* cr, double cx, double cy, double r, Rgb c, const std::string& l1,
               const std::string& l2, double size) {
    cairo_new_path(cr);
    StarPath(cr, cx, cy, r, r * 0.86, 16, 0);
    SoftFillPreserve(cr, c);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_set_dash(cr, (const double[]){10, 8}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double room = r * 1.3;
    const double s1 = Fit(cr, l1, size, room);
    Lettering(cr, l1, cx, l2.empty() ? cy : cy - s1 * 0.5, s1, pal::white, Shade(c, 0.45), 8);
    if (!l2.empty()) {
        const double s2 = Fit(cr, l2, size * 0.8, room);
        Lettering(cr, l2, cx, cy + s2 * 0.75, s2, pal::white, Shade(c, 0.45), 8);
    }
}

// A white card with a coloured rim, one to three lines, the last in the rim's colour.
void Tag(cairo_t* cr, double cx, double cy, double w, double h, Rgb c, const std::vector<std::string>& lines,
         double size, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    RoundedRect(cr, -w / 2 + 6, -h / 2 + 8, w, h, 30);
    SetColor(cr, pal::ink, 0.25);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, -w / 2, -h / 2, w, h, 30);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    InkStroke(cr, 4);
    const double gap = size * 1.12;
    double y = -gap * (static_cast<double>(lines.size()) - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i, y += gap) {
        const bool last = i + 1 == lines.size() && lines.size() > 1;
        Lettering(cr, lines[i], 0, y, Fit(cr, lines[i], last ? size * 0.8 : size, w - 44),
                  last ? Shade(c, 0.2) : pal::ink, pal::ink, 0);
    }
    cairo_restore(cr);
}

void HeartSticker(cairo_t* cr, double cx, double cy, double s, Rgb c, const std::string& l1,
                  const std::string& l2, double size) {
    cairo_new_path(cr);
    HeartPath(cr, cx, cy, s);
    SoftFillPreserve(cr, c);
    InkStroke(cr, 6);
    Gloss(cr, cx - s * 0.28, cy - s * 0.24, s * 0.07, s * 0.05);
    Lettering(cr, l1, cx, cy - s * 0.1, Fit(cr, l1, size, s * 0.62), pal::white, Shade(c, 0.45), 8);
    Lettering(cr, l2, cx, cy + s * 0.12, Fit(cr, l2, size, s * 0.55), pal::white, Shade(c, 0.45), 8);
}

// Cover lines go in the side columns or across a lower corner, never over the model.
void DrawSubtitle(cairo_t* cr, int c) {
    const double r = kColumnHalf;
    auto two = [](const char* l1, const char* l2) { return SayLines({l1, l2}); };
    switch (c) {
    case 1: CornerSash(cr, true, pal::pink, Say("Best Dressed!"), 60); break;
    case 2: {
        const auto l = two("NEW", "looks!");
        Starburst(cr, kLeftColumn, 330, r, Hex(0xF5A623), l[0], l[1], 60);
        break;
    }
    case 3: Tag(cr, kLeftColumn, 900, 2 * r - 8, 236, pal::lilac, SayLines({"Style", "Star", "this week"}), 54, -0.06); break;
    case 4: {
        const auto l = two("TOP 10", "outfits");
        Starburst(cr, kRightColumn, 900, r, pal::sky, l[0], l[1], 52);
        break;
    }
    case 5: {
        const auto l = two("Super", "Cute!");
        HeartSticker(cr, kRightColumn, 380, 2 * r + 10, Hex(0xFF5E8E), l[0], l[1], 50);
        break;
    }
    case 6: CornerSash(cr, false, Hex(0x3FC49C), Say("Fashion Week!"), 60); break;
    case 7: {
        const auto l = two("100%", "sparkle");
        Starburst(cr, kRightColumn, 560, r, Hex(0xB07CF5), l[0], l[1], 56);
        break;
    }
    default:
        Tag(cr, kRightColumn, 880, 2 * r - 8, 236, pal::coral, SayLines({"Dream", "outfits", "inside!"}), 50, 0.06);
        Starburst(cr, kLeftColumn, 560, r * 0.85, pal::gold, Say("WOW!"), "", 56);
        break;
    }
}

// ---------------------------------------------------------------- filters

// Filters are light washes in clear tints: a faint veil over the model (at most 15 %) that
// deepens a little towards the corners (at most 25 %), never a darker shade that would muddy her
// colours. The frame is drawn over them.
void DrawFilter(cairo_t* cr, int c) {
    constexpr double kVeil = 0.1, kCorner = 0.14;
    auto wash = [&](Rgb col) {
        SetColor(cr, col, kVeil);
        cairo_paint(cr);
    };
    auto vignette = [&](Rgb col) {
        cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H / 2, H * 0.35, W / 2, H / 2, H * 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, kCorner);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    };
    auto gradient = [&](Rgb top, Rgb bottom) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, kVeil);
        cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, kVeil);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    };
    switch (c) {
    case 1: wash(Hex(0xFF9FC0)); vignette(Hex(0xFF8FB5)); break;                  // rose
    case 2: wash(Hex(0xFFDD77)); vignette(Hex(0xF7C552)); break;                  // gold
    case 3: wash(Hex(0x8FEBCF)); vignette(Hex(0x6FDDBC)); break;                  // mint
    case 4: wash(Hex(0x9CD3FF)); vignette(Hex(0x7CC4FF)); break;                  // sky
    case 5: wash(Hex(0xC9B8FF)); vignette(Hex(0xB49CFF)); break;                  // lilac
    case 6: wash(Hex(0xF0CFA0)); vignette(Hex(0xE2B57E)); break;                  // sepia, a warm old-photo cream
    case 7: gradient(Hex(0xFFC27F), Hex(0xFF9FC0)); vignette(Hex(0xFF9F8F)); break;  // sunset
    default: {  // pearl: a milky, faintly rainbow sheen
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, H);
        const Rgb s[] = {Hex(0xFFFFFF), Hex(0xFFE3F0), Hex(0xE3F1FF), Hex(0xEFE7FF), Hex(0xFFFFFF)};
        for (int i = 0; i < 5; ++i) cairo_pattern_add_color_stop_rgba(g, i / 4.0, s[i].r, s[i].g, s[i].b, kVeil);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        vignette(pal::white);
        break;
    }
    }
}

}  // namespace

void AddCoverJobs(Jobs& jobs) {
    for (int c = 1; c <= 8; ++c) {
        const std::string n = std::to_string(c);
        jobs.push_back({"Sprites/revista/rame/ramaRevista" + n, kStageW, kStageH, [c](Canvas& k) { DrawFrame(k.cr(), c); }});
        jobs.push_back({"Sprites/revista/titluri/titlu" + n, kStageW, kStageH, [c](Canvas& k) { DrawTitle(k.cr(), c); }});
        jobs.back().words = true;
        jobs.push_back({"Sprites/revista/subtitlu/subtitlu" + n, kStageW, kStageH, [c](Canvas& k) { DrawSubtitle(k.cr(), c); }});
        jobs.back().words = true;
        jobs.push_back({"Sprites/revista/filtre/filtru" + n, kStageW, kStageH, [c](Canvas& k) { DrawFilter(k.cr(), c); }});
    }
    struct B { const char* name; Rgb color; void (*icon)(cairo_t*, double, double, double, Rgb); };
    const B buttons[] = {{"FrameRevista", Hex(0xFF6F9F), picto::Frame}, {"Titluri", Hex(0x4F9BE8), picto::Title},
                         {"Subtitluri", Hex(0x3FC49C), picto::Subtitle}, {"Filtre", Hex(0x9A7CF5), picto::Filter}};
    for (const B& b : buttons)
        for (bool on : {true, false})
            jobs.push_back({kButtons + "btn" + b.name + (on ? "On" : "Off"), 200, 200, [b, on](Canvas& c) {
                                DiscButton(c, b.color, [&b](cairo_t* cr, double cx, double cy, double r, Rgb line) {
                                    b.icon(cr, cx, cy, r, line);
                                }, on);
                            }});
}

}  // namespace art
