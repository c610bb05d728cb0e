// The cover's stickers: a child drags them onto the cover, moves them and makes them bigger or
// smaller, so each must read at 96 px as well as at 400: a bold shape, a thick soft outline (a
// white die-cut margin ringed in ink), one white highlight.
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Words.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace art {

namespace {

const std::string kStickers = "Sprites/stickers/";
// The side of the finished canvas and of the space the shapes are drawn in, whose middle is (200,
// 200). The shapes use plain numbers and don't follow a change here.
constexpr double kSize = 400;

// The die-cut look round everything the parts cover: a drop shadow, a soft ink edge, the white
// margin and the drawing's own 6 px ink outline (the stroke is centred on the path, so its width
// is twice what shows outside).
void StickerBase(cairo_t* cr, const std::vector<PathFn>& parts) {
    // Paints one layer for all the parts before the next layer starts. With all four layers done
    // part by part, the margin and ink of a later part would be painted across an earlier one and
    // break up the common silhouette.
    auto strokeAll = [&](double width, Rgb c, double alpha, double dy) {
        for (const PathFn& p : parts) {
            cairo_save(cr);
            // The offset holds only while the path is built. cairo_restore leaves the path alone,
            // so the points stay shifted while the transform goes back to the caller's.
            cairo_translate(cr, 0, dy);
            cairo_new_path(cr);
            p(cr);
            cairo_restore(cr);
            SetColor(cr, c, alpha);
            cairo_set_line_width(cr, width);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
    };
    // Widest first, since each layer hides the middle of the one below. Half of each width shows
    // outside the path: 25, 23, 20 and 6 px, which leaves a 3 px soft edge and a 14 px white
    // margin. The shadow, moved down 7, reaches 32 px below the shape but only 18 above it, where
    // the 23 px edge hides it.
    strokeAll(50, pal::ink, 0.16, 7);
    strokeAll(46, pal::ink, 0.55, 0);
    strokeAll(40, pal::white, 1, 0);
    strokeAll(12, pal::ink, 1, 0);
}

// A sticker of one filled shape: base, soft fill, then what `inside` adds.
void Shape(cairo_t* cr, const std::vector<PathFn>& parts, Rgb fill, const std::function<void()>& inside = {}) {
    StickerBase(cr, parts);
    double x0, y0, x1, y1;
    PartsExtents(cr, parts, x0, y0, x1, y1);
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        // Covers the inner half of the ink outline and any outline of another part that runs
        // through this one. Ink is left only round the outside, so an edge between two parts, such
        // as Crown's balls and its body, has to be drawn again by the inside function.
        SoftFill(cr, fill, x0, y0, x1, y1);
        cairo_fill(cr);
    }
    // Called before Shape returns, so callers may capture their locals by reference. It paints
    // over the finished fills, and what it draws gets no margin from StickerBase.
    if (inside) inside();
}

void Heart(cairo_t* cr) {
    Shape(cr, {[](cairo_t* c) { HeartPath(c, 200, 212, 330); }}, pal::pink);
    Gloss(cr, 128, 128, 30, 18);
}

void Star(cairo_t* cr) {
    Shape(cr, {[](cairo_t* c) { StarPath(c, 200, 214, 178, 80, 5, 0); }}, Hex(0xFFD23F));
    Gloss(cr, 164, 150, 16, 26);
}

void Flower(cairo_t* cr) {
    Shape(cr, {[](cairo_t* c) { FlowerPath(c, 200, 200, 172, 5); }}, pal::lilac, [&] {
        cairo_new_path(cr);
        cairo_arc(cr, 200, 200, 54, 0, 2 * M_PI);
        SoftFillPreserve(cr, pal::lemon);
        InkStroke(cr);
        // The first line points straight up, as y grows downwards, and the rest follow every 72
        // degrees. The first runs from (200, 130) to (200, 82), clear of the middle disc of radius
        // 54.
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            cairo_new_path(cr);
            cairo_move_to(cr, 200 + 70 * std::cos(a), 200 + 70 * std::sin(a));
            cairo_line_to(cr, 200 + 118 * std::cos(a), 200 + 118 * std::sin(a));
            SetColor(cr, Shade(pal::lilac, 0.25));
            cairo_set_line_width(cr, kDetail * 2);
            cairo_stroke(cr);
        }
    });
    Gloss(cr, 178, 178, 14, 9);
}

// A speech bubble: a rounded body and a tail at the bottom left, both turning the same way so
// that where they overlap stays filled.
void BubblePath(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRect(cr, x, y, w, h, h * 0.42);
    cairo_new_sub_path(cr);
    // The tail's root lies 10 px inside the body so that no gap shows between them. For
    // BubbleHeart (y 52, h 236) the body ends at y 288, the root is at y 278 and the tip at y 350.
    cairo_move_to(cr, x + w * 0.44, y + h - 10);
    cairo_line_to(cr, x + w * 0.08, y + h + 62);
    cairo_line_to(cr, x + w * 0.2, y + h - 10);
    cairo_close_path(cr);
}

void BubbleHeart(cairo_t* cr) {
    Shape(cr, {[](cairo_t* c) { BubblePath(c, 42, 52, 316, 236); }}, pal::white, [&] {
        cairo_new_path(cr);
        HeartPath(cr, 200, 172, 150);
        SoftFillPreserve(cr, Hex(0xFF5E8E));
        InkStroke(cr);
        Gloss(cr, 162, 140, 12, 8);
    });
    Gloss(cr, 100, 92, 26, 12);
}

void BubbleStars(cairo_t* cr) {
    Shape(cr, {[](cairo_t* c) {
              Ellipse(c, 204, 178, 160, 128);
              // The tail is a second outline in the same part and has to turn the same way as the
              // ellipse, for the reason given at BubblePath.
              cairo_new_sub_path(c);
              cairo_move_to(c, 312, 276);
              cairo_line_to(c, 322, 360);
              cairo_line_to(c, 250, 288);
              cairo_close_path(c);
          }},
          pal::mint, [&] {
              for (auto [x, y, r] : {std::tuple{204.0, 176.0, 70.0}, {110.0, 140.0, 32.0}, {300.0, 136.0, 30.0}}) {
                  cairo_new_path(cr);
                  StarPath(cr, x, y, r, r * 0.45, 5, 0);
                  SoftFillPreserve(cr, pal::lemon);
                  InkStroke(cr, 5);
              }
          });
    Gloss(cr, 112, 98, 24, 11);
}

void Crown(cairo_t* cr) {
    auto body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 66, 318);
        cairo_line_to(c, 44, 120);
        cairo_line_to(c, 132, 200);
        cairo_line_to(c, 200, 76);
        cairo_line_to(c, 268, 200);
        cairo_line_to(c, 356, 120);
        cairo_line_to(c, 334, 318);
        cairo_close_path(c);
    };
    // The balls sit 8 to 10 px above the body's three tips. The same lambda serves as a part, for
    // the margin, and again below for the pink fill, so the two stay in step.
    auto balls = [](cairo_t* c) {
        for (auto [x, y] : {std::pair{44.0, 112.0}, {200.0, 66.0}, {356.0, 112.0}}) {
            // Without a new sub-path cairo_arc would draw a straight line from the end of one
            // circle to the start of the next.
            cairo_new_sub_path(c);
            cairo_arc(c, x, y, 26, 0, 2 * M_PI);
        }
    };
    Shape(cr, {body, balls}, pal::gold, [&] {
        cairo_new_path(cr);
        balls(cr);
        SoftFillPreserve(cr, pal::pink);
        InkStroke(cr, 5);
        cairo_new_path(cr);
        RoundedRect(cr, 62, 262, 276, 44, 16);
        SoftFillPreserve(cr, Hex(0xE0A93A));
        InkStroke(cr, 5);
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            DiamondPath(cr, 200 + i * 86, 284, 38, 30);
            SoftFillPreserve(cr, i == 0 ? pal::sky : pal::mint);
            InkStroke(cr, 4);
        }
    });
    Gloss(cr, 86, 190, 10, 30);
}

void Sunglasses(cairo_t* cr) {
    auto lenses = [](cairo_t* c) {
        HeartPath(c, 110, 222, 170);
        HeartPath(c, 290, 222, 170);
    };
    auto bridge = [](cairo_t* c) { RoundedRect(c, 150, 150, 100, 30, 15); };
    auto arms = [](cairo_t* c) {
        RoundedRect(c, 20, 140, 70, 26, 13);
        RoundedRect(c, 310, 140, 70, 26, 13);
    };
    Shape(cr, {arms, bridge, lenses}, Hex(0xFF5E8E), [&] {
        cairo_new_path(cr);
        HeartPath(cr, 110, 226, 122);
        HeartPath(cr, 290, 226, 122);
        SoftFill(cr, Hex(0x5A4A8C), 40, 170, 360, 290);
        cairo_fill(cr);
        Gloss(cr, 82, 200, 20, 12, 0.85);
        Gloss(cr, 262, 200, 20, 12, 0.85);
    });
}

void Rainbow(cairo_t* cr) {
    const Rgb bands[] = {Hex(0xFF6F7F), Hex(0xFFB07C), Hex(0xFFE066), Hex(0x6FDDBC), Hex(0x7CC4FF), Hex(0xB49CFF)};
    auto arch = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 200, 270, 170, M_PI, 2 * M_PI);
        // Runs back along the inner radius, so that the two arcs and the closing line make a band
        // with an open middle and not a filled half disc.
        cairo_arc_negative(c, 200, 270, 62, 2 * M_PI, M_PI);
        cairo_close_path(c);
    };
    auto clouds = [](cairo_t* c) {
        for (double x : {84.0, 316.0}) {
            cairo_new_sub_path(c);
            cairo_arc(c, x, 290, 44, 0, 2 * M_PI);
            cairo_new_sub_path(c);
            cairo_arc(c, x - 42, 308, 32, 0, 2 * M_PI);
            cairo_new_sub_path(c);
            cairo_arc(c, x + 42, 308, 32, 0, 2 * M_PI);
        }
    };
    // StickerBase is called directly and not through Shape, because the arch takes six colours
    // instead of one fill.
    StickerBase(cr, {arch, clouds});
    // Six bands of 18 px fill the arch exactly, from radius 170 down to 170 - 6 * 18 = 62. The
    // band width, the number of bands and the arch's inner radius have to change together.
    for (int i = 0; i < 6; ++i) {
        const double r0 = 170 - i * 18, r1 = r0 - 18;
        cairo_new_path(cr);
        cairo_arc(cr, 200, 270, r0, M_PI, 2 * M_PI);
        cairo_arc_negative(cr, 200, 270, r1, 2 * M_PI, M_PI);
        cairo_close_path(cr);
        SetColor(cr, bands[i]);
        cairo_fill(cr);
    }
    // The clouds come after the bands to cover the arch's flat ends. Those span x 30 to 138 and
    // 262 to 370 at y 270, and the clouds are centred on their middles, 84 and 316.
    cairo_new_path(cr);
    clouds(cr);
    SoftFill(cr, pal::white, 40, 240, 360, 340);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 200, 270, 150, M_PI * 1.15, M_PI * 1.4);
    SetColor(cr, pal::white, 0.6);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void Bow(cairo_t* cr) {
    auto loops = [](cairo_t* c) {
        Smooth(c, {{200, 200, true}, {52, 90}, {34, 300}, {200, 200, true}});
        Smooth(c, {{200, 200, true}, {348, 90}, {366, 300}, {200, 200, true}});
    };
    auto tails = [](cairo_t* c) {
        Smooth(c, {{186, 214, true}, {120, 360, true}, {168, 340}, {206, 372, true}, {214, 222, true}});
    };
    auto knot = [](cairo_t* c) { Ellipse(c, 200, 202, 42, 48); };
    Shape(cr, {tails, loops, knot}, Hex(0xFF6F9F), [&] {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 200 + side * 50, 196);
            cairo_curve_to(cr, 200 + side * 90, 170, 200 + side * 110, 200, 200 + side * 120, 236);
            SetColor(cr, Shade(Hex(0xFF6F9F), 0.3));
            cairo_set_line_width(cr, kDetail * 2);
            cairo_stroke(cr);
        }
        // Painted last, over the point (200, 200) where both loops meet. Shape has already filled
        // the knot, but in the loops' colour and without an edge of its own.
        cairo_new_path(cr);
        knot(cr);
        SoftFillPreserve(cr, Shade(Hex(0xFF6F9F), 0.12));
        InkStroke(cr);
    });
    Gloss(cr, 96, 150, 22, 12);
}

void Butterfly(cairo_t* cr) {
    auto wings = [](cairo_t* c) {
        for (int side : {-1, 1}) {
            const double s = side;
            Smooth(c, {{200, 196, true}, {200 + s * 70, 48}, {200 + s * 178, 70}, {200 + s * 150, 196, true}});
            Smooth(c, {{200, 210, true}, {200 + s * 160, 236}, {200 + s * 150, 352}, {200 + s * 60, 330, true}});
        }
    };
    auto body = [](cairo_t* c) { Ellipse(c, 200, 214, 22, 112); };
    Shape(cr, {wings, body}, pal::sky, [&] {
        for (int side : {-1, 1}) {
            for (auto [x, y, r] : {std::tuple{110.0, 130.0, 30.0}, {124.0, 280.0, 22.0}}) {
                cairo_new_path(cr);
                // The table holds the left wings' spots. Side -1 leaves x as it is, and side 1
                // mirrors it: 110 becomes 200 + 90 = 290.
                cairo_arc(cr, 200 + side * (200 - x), y, r, 0, 2 * M_PI);
                SoftFillPreserve(cr, pal::lemon);
                InkStroke(cr, 5);
            }
        }
        cairo_new_path(cr);
        Ellipse(cr, 200, 214, 22, 112);
        SoftFillPreserve(cr, Hex(0x6B5A9E));
        InkStroke(cr);
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 200 + side * 6, 108);
            cairo_curve_to(cr, 200 + side * 16, 70, 200 + side * 40, 48, 200 + side * 58, 44);
            InkStroke(cr, 8);
            cairo_new_path(cr);
            cairo_arc(cr, 200 + side * 60, 44, 10, 0, 2 * M_PI);
            SetColor(cr, pal::ink);
            cairo_fill(cr);
        }
    });
    Gloss(cr, 120, 86, 22, 10);
}

void IceCream(cairo_t* cr) {
    auto cone = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 112, 200);
        cairo_line_to(c, 288, 200);
        cairo_line_to(c, 206, 384);
        cairo_line_to(c, 194, 384);
        cairo_close_path(c);
    };
    auto scoops = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 200, 120, 90, 0, 2 * M_PI);
        cairo_new_sub_path(c);
        cairo_arc(c, 130, 196, 62, 0, 2 * M_PI);
        cairo_new_sub_path(c);
        cairo_arc(c, 270, 196, 62, 0, 2 * M_PI);
    };
    Shape(cr, {cone}, Hex(0xF2B86A), [&] {
        // The lattice is cut to the cone by a clip. A clip can only be narrowed, so the save and
        // restore round it are what lets the scoops paint outside the cone afterwards.
        cairo_save(cr);
        cairo_new_path(cr);
        cone(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        // Nine lines each way, 40 px apart. For i = 0 they run from (80, 200) to (320, 400) and
        // from (320, 200) to (80, 400), past the cone's tip at y 384, and the clip trims them.
        for (int i = -4; i <= 4; ++i) {
            cairo_move_to(cr, 200 + i * 40 - 120, 200);
            cairo_line_to(cr, 200 + i * 40 + 120, 400);
            cairo_move_to(cr, 200 + i * 40 + 120, 200);
            cairo_line_to(cr, 200 + i * 40 - 120, 400);
        }
        SetColor(cr, Shade(Hex(0xF2B86A), 0.3));
        cairo_set_line_width(cr, kDetail * 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    // The scoops sit on the cone: a sticker of their own over it.
    Shape(cr, {scoops}, pal::pink);
    for (auto [x, y, a] : {std::tuple{170.0, 90.0, 0.4},
                           {230.0, 130.0, -0.6},
                           {140.0, 190.0, 1.1},
                           {262.0, 184.0, 0.2},
                           {204.0, 64.0, -0.2}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Turned after the move, so that the pill, which is centred on the origin, turns about its
        // own middle at (x, y).
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        RoundedRect(cr, -12, -4, 24, 8, 4);
        SetColor(cr, a > 0 ? pal::sky : pal::lemon);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 206, 34, 20, 0, 2 * M_PI);
    SoftFillPreserve(cr, Hex(0xE83A5A));
    InkStroke(cr, 5);
    Gloss(cr, 160, 78, 20, 12);
}

void TwoHearts(cairo_t* cr) {
    auto big = [](cairo_t* c) { HeartPath(c, 162, 230, 250); };
    auto small = [](cairo_t* c) { HeartPath(c, 290, 128, 150); };
    Shape(cr, {big, small}, Hex(0xFF5E8E), [&] {
        // Shape has left both hearts in one colour with no line between them. The big heart's edge
        // goes first and the small heart is then filled over it, which puts the small one in
        // front.
        cairo_new_path(cr);
        big(cr);
        InkStroke(cr);
        cairo_new_path(cr);
        small(cr);
        SoftFillPreserve(cr, pal::lilac);
        InkStroke(cr);
    });
    Gloss(cr, 106, 170, 22, 14);
}

void Sparkles(cairo_t* cr) {
    // The returned lambda copies x, y and r, because they are gone once spark returns.
    auto spark = [](double x, double y, double r) { return [=](cairo_t* c) { StarPath(c, x, y, r, r * 0.26, 4, 0); }; };
    Shape(cr, {spark(170, 220, 150), spark(306, 104, 74), spark(320, 300, 52)}, Hex(0xFFD23F));
    Gloss(cr, 150, 190, 10, 18);
}

void Lips(cairo_t* cr) {
    auto lips = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 30, 200);
        cairo_curve_to(c, 90, 110, 150, 100, 200, 148);
        cairo_curve_to(c, 250, 100, 310, 110, 370, 200);
        cairo_curve_to(c, 300, 330, 100, 330, 30, 200);
        cairo_close_path(c);
    };
    Shape(cr, {lips}, Hex(0xF24E7E), [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 200);
        cairo_curve_to(cr, 120, 226, 280, 226, 360, 200);
        InkStroke(cr, 8);
    });
    Gloss(cr, 130, 258, 40, 12);
}

void CatFace(cairo_t* cr) {
    auto head = [](cairo_t* c) { Ellipse(c, 200, 226, 164, 140); };
    auto ear = [](int side) {
        // Holds side by value, as the path is built after ear has returned.
        return [side](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, 200 + side * 140, 170);
            cairo_line_to(c, 200 + side * 136, 40);
            cairo_line_to(c, 200 + side * 40, 110);
            cairo_close_path(c);
        };
    };
    Shape(cr, {ear(-1), ear(1), head}, Hex(0xFFC48A), [&] {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 200 + side * 124, 146);
            cairo_line_to(cr, 200 + side * 128, 76);
            cairo_line_to(cr, 200 + side * 76, 116);
            cairo_close_path(cr);
            SetColor(cr, pal::pink);
            cairo_fill(cr);
            cairo_new_path(cr);
            Ellipse(cr, 200 + side * 64, 220, 20, 26);
            SetColor(cr, pal::ink);
            cairo_fill(cr);
            cairo_new_path(cr);
            // The highlight is moved 6 px left on both eyes and not mirrored, so that the light
            // seems to come from one side: x 130 and 258 for eyes at 136 and 264.
            cairo_arc(cr, 200 + side * 64 - 6, 212, 7, 0, 2 * M_PI);
            SetColor(cr, pal::white);
            cairo_fill(cr);
            cairo_new_path(cr);
            Ellipse(cr, 200 + side * 110, 270, 24, 14);
            SetColor(cr, pal::pink, 0.7);
            cairo_fill(cr);
            for (int w = 0; w < 2; ++w) {
                cairo_new_path(cr);
                cairo_move_to(cr, 200 + side * 100, 284 + w * 20);
                cairo_line_to(cr, 200 + side * 176, 276 + w * 34);
                InkStroke(cr, 5);
            }
        }
        cairo_new_path(cr);
        HeartPath(cr, 200, 262, 34);
        SetColor(cr, Hex(0xF2617F));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 170, 292);
        cairo_curve_to(cr, 180, 306, 196, 306, 200, 290);
        cairo_curve_to(cr, 204, 306, 220, 306, 230, 292);
        InkStroke(cr, 6);
    });
    Gloss(cr, 118, 140, 24, 12);
}

void Gem(cairo_t* cr) {
    auto gem = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 110, 80);
        cairo_line_to(c, 290, 80);
        cairo_line_to(c, 370, 170);
        cairo_line_to(c, 200, 370);
        cairo_line_to(c, 30, 170);
        cairo_close_path(c);
    };
    Shape(cr, {gem}, Hex(0x8FD8FF), [&] {
        // The facet lines end on the outline's own corners or on points at x 150, 200 and 250, so
        // a corner moved in the gem lambda has to be moved here too.
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 170);
        cairo_line_to(cr, 370, 170);
        cairo_move_to(cr, 110, 80);
        cairo_line_to(cr, 150, 170);
        cairo_line_to(cr, 200, 80);
        cairo_line_to(cr, 250, 170);
        cairo_line_to(cr, 290, 80);
        cairo_move_to(cr, 150, 170);
        cairo_line_to(cr, 200, 370);
        cairo_line_to(cr, 250, 170);
        SetColor(cr, Shade(Hex(0x8FD8FF), 0.35));
        cairo_set_line_width(cr, kDetail * 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 150, 170);
        cairo_line_to(cr, 200, 80);
        cairo_line_to(cr, 250, 170);
        cairo_close_path(cr);
        SetColor(cr, pal::white, 0.45);
        cairo_fill(cr);
    });
    Sparkle(cr, 306, 116, 34, pal::white);
    Gloss(cr, 126, 124, 20, 10);
}

enum class Badge { Burst, Bubble };

// A word sticker: the word in the game's title letters (its one font, bold, in capitals, as the
// caller gives it) on a badge, sized to fill it whatever the word's length, so the same drawing
// serves every language.
void WordSticker(cairo_t* cr, std::string_view word, Badge badge, Rgb back, Rgb letters) {
    PathFn shape;
    double boxW = 300, boxH = 150, cy = 200;
    if (badge == Badge::Burst) {
        shape = [](cairo_t* c) { StarPath(c, 200, 200, 186, 150, 16, 0.1); };
        // The burst's box is smaller so that it stays within the notches between the points: its
        // corner (125, 65) is about 141 px from the middle, against the 150 given to StarPath.
        boxW = 250, boxH = 130;
    } else {
        shape = [](cairo_t* c) { BubblePath(c, 24, 70, 352, 222); };
        // The middle of the bubble's body without its tail: 70 + 222 / 2.
        cy = 181;
    }
    Shape(cr, {shape}, back);
    const std::string text(word);
    // The letters' ink box fitted into the badge: as tall as fits, narrowed or widened a little.
    cairo_new_path(cr);
    // This path is only measured and then dropped. The word must have some ink, since its width
    // and height are divisors below.
    TextPath(cr, text, 0, 0, 100);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // The word takes the full height unless that would squeeze its width below 0.8 of the height's
    // scale, and it is widened by at most 1.15. In the burst, ink of 200 by 70 gives sy =
    // min(1.857, 1.5625) = 1.5625 and sx = 1.25: the full 250 px wide and 109 tall. Ink of 60 by
    // 70 gives sy = 1.857 and sx = 2.136: the full height, but only 128 px wide.
    const double sy = std::min(boxH / (y1 - y0), boxW / (x1 - x0) * 1.25);
    const double sx = std::min(boxW / (x1 - x0), sy * 1.15);
    cairo_save(cr);
    cairo_translate(cr, 200, cy + 6);
    // Set before the scale, so that the letters are scaled first and then turned; the other way
    // round, unequal sx and sy would shear them. The angle lifts the right end by about 4.6
    // degrees.
    cairo_rotate(cr, -0.08);
    cairo_scale(cr, sx, sy);
    TextPath(cr, text, 0, 0, 100);
    // Restored before the strokes: the path keeps its scaled points, but the pen is back in the
    // sticker's own units, so the outline is equally thick across and down.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, pal::white);
    // Half of each width shows outside the letters, 13 px and then 6, which leaves 7 px of white
    // round the ink. The fill comes last to cover the inner halves.
    cairo_set_line_width(cr, 26);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    SetColor(cr, letters);
    cairo_fill(cr);
    Gloss(cr, badge == Badge::Burst ? 116 : 96, badge == Badge::Burst ? 110 : 108, 22, 11);
}

// The function is a plain pointer, so a lambda in the table can't capture anything. DrawFitted
// calls it twice, and it has to draw the same both times.
struct Sticker {
    const char* what;
    void (*draw)(cairo_t* cr);
};

// NOTE: the numbers are what saved covers will hold: add new stickers at the end, never reorder.
const Sticker kSet[] = {
    {"heart", Heart},
    {"star", Star},
    {"flower", Flower},
    {"speech bubble with a heart", BubbleHeart},
    {"crown", Crown},
    {"heart sunglasses", Sunglasses},
    {"rainbow", Rainbow},
    {"bow", Bow},
    {"butterfly", Butterfly},
    {"speech bubble with stars", BubbleStars},
    {"ice cream", IceCream},
    {"two hearts", TwoHearts},
    {"sparkles", Sparkles},
    {"kiss", Lips},
    {"word: NEW!", [](cairo_t* cr) { WordSticker(cr, Say("NEW!"), Badge::Burst, Hex(0xFFD23F), Hex(0xFF5E8E)); }},
    {"word: WOW", [](cairo_t* cr) { WordSticker(cr, Say("WOW"), Badge::Bubble, Hex(0x7CC4FF), Hex(0xFFE066)); }},
    {"cat", CatFace},
    {"gem", Gem},
};

// Draws the sticker scaled and centred so that everything of it, margin and shadow included,
// fills the canvas to within a small border on its longer side: the game scales and turns a
// sticker about its centre, and a drawing cut by the canvas would show a straight edge.
void DrawFitted(Canvas& c, void (*draw)(cairo_t* cr)) {
    // A drawing may spill over the 400 px space, so it is first drawn on an 800 px probe with 200
    // px to spare on each side and measured there. What lies farther out isn't counted.
    constexpr double kBorder = 12, kProbe = 200;
    Canvas probe(static_cast<int>(kSize + 2 * kProbe), static_cast<int>(kSize + 2 * kProbe));
    cairo_translate(probe.cr(), kProbe, kProbe);
    draw(probe.cr());
    int x0, y0, x1, y1;
    if (!AlphaBounds(probe.surface(), x0, y0, x1, y1)) throw std::runtime_error("the sticker draws nothing");
    // The bounds include their last pixel, hence the + 1. With x 190 to 609 and y 205 to 604, w is
    // 420 and h 400, so k = 376 / 420 = 0.895. The result is 376 px wide with 12 free on each
    // side, and 358 tall with 21. A drawing smaller than 376 is enlarged, outlines included.
    const double w = x1 - x0 + 1, h = y1 - y0 + 1;
    const double k = (kSize - 2 * kBorder) / std::max(w, h);
    cairo_t* cr = c.cr();
    // cairo applies these to the points from last to first: the drawing's middle goes to the
    // origin, is scaled, then goes to the canvas's middle. In the example above the last call
    // moves by -400 + 200 = -200 and -405 + 200 = -205, as kProbe takes back the probe's offset.
    cairo_translate(cr, kSize / 2, kSize / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(x0 + x1 + 1) / 2.0 + kProbe, -(y0 + y1 + 1) / 2.0 + kProbe);
    draw(cr);
}

}  // namespace

void AddStickerJobs(Jobs& jobs) {
    int n = 0;
    for (const Sticker& s : kSet) {
        // Counted from 1 in table order, so the heart is sticker1 and the gem sticker18. The job
        // holds its own copy of the function pointer and doesn't need s afterwards.
        jobs.push_back({kStickers + "sticker" + std::to_string(++n), static_cast<int>(kSize), static_cast<int>(kSize),
                        [draw = s.draw](Canvas& c) { DrawFitted(c, draw); }});
        // Marks the job just added if its description starts with the prefix. A word sticker
        // entered in kSet without it would not be marked.
        jobs.back().words = std::string_view(s.what).starts_with("word: ");
    }
}

}  // namespace art
