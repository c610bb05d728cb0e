#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"
#include "Random.h"

#include <cmath>

namespace art {

namespace {

constexpr double W = kStageW, H = kStageH;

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

void Corners(cairo_t*, const std::function<void(double, double)>& ornament) {
    for (double x : {70.0, W - 70})
        for (double y : {70.0, H - 70}) ornament(x, y);
}

void DrawFrame(cairo_t* cr, int c) {
    switch (c) {
    case 1:  // pink scallops with hearts
        Border(cr, 0, 40, pal::pink);
        cairo_new_path(cr);
        for (double x = 60; x < W - 40; x += 60) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, 40, 22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, H - 40, 22, 0, 2 * M_PI);
        }
        for (double y = 100; y < H - 60; y += 60) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 40, y, 22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, W - 40, y, 22, 0, 2 * M_PI);
        }
        SetColor(cr, Tint(pal::pink, 0.5));
        cairo_fill(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            HeartPath(cr, x, y, 110);
            SoftFillPreserve(cr, Hex(0xFF4F86));
            InkStroke(cr);
            Gloss(cr, x - 18, y - 16, 10, 7);
        });
        break;
    case 2:  // gold double line with stars
        Border(cr, 0, 34, pal::gold);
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
        Border(cr, 0, 44, pal::mint);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, W, H);
        RoundedRect(cr, 44, 44, W - 88, H - 88, 30);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        PatternFill(cr, Pattern::Dots, pal::white, 0, 0, W, H);
        cairo_restore(cr);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            FlowerPath(cr, x, y, 120);
            SoftFillPreserve(cr, pal::pink);
            InkStroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 22, 0, 2 * M_PI);
            SetColor(cr, pal::lemon);
            cairo_fill_preserve(cr);
            InkStroke(cr, 4);
        });
        break;
    case 4:  // lilac ribbon with bows
        Border(cr, 14, 26, pal::lilac);
        Corners(cr, [&](double x, double y) {
            cairo_new_path(cr);
            Smooth(cr, {{x, y, true}, {x - 70, y - 50}, {x - 74, y + 40}, {x, y, true}});
            Smooth(cr, {{x, y, true}, {x + 70, y - 50}, {x + 74, y + 40}, {x, y, true}});
            SoftFillPreserve(cr, Hex(0x9A7CF5));
            InkStroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
            SoftFillPreserve(cr, Hex(0x8566E8));
            InkStroke(cr, 5);
        });
        break;
    case 5: {  // sky with clouds
        Border(cr, 0, 36, pal::sky);
        Random rng(55);
        auto puff = [&](double x, double y, double r) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        };
        cairo_new_path(cr);
        for (double x = 0; x < W; x += 70) {
            puff(x, 24, rng.Range(30, 44));
            puff(x, H - 24, rng.Range(30, 44));
        }
        for (double y = 0; y < H; y += 70) {
            puff(24, y, rng.Range(30, 44));
            puff(W - 24, y, rng.Range(30, 44));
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
            RoundedRect(cr, 4 + i * 9, 4 + i * 9, W - 8 - i * 18, H - 8 - i * 18, 30);
            SetColor(cr, bands[i]);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        RoundedRect(cr, 58, 58, W - 116, H - 116, 30);
        InkStroke(cr, 5);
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
        Border(cr, 0, 40, pal::silver);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, W, H);
        RoundedRect(cr, 40, 40, W - 80, H - 80, 30);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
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
        Border(cr, 0, 30, pal::peach);
        cairo_new_path(cr);
        for (double x = 30; x < W - 20; x += 40) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, 30, 20, 0, M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, H - 30, 20, M_PI, 2 * M_PI);
        }
        for (double y = 30; y < H - 20; y += 40) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 30, y, 20, -M_PI / 2, M_PI / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, W - 30, y, 20, M_PI / 2, 1.5 * M_PI);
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

void DrawTitle(cairo_t* cr, int c) {
    const Masthead& m = kTitles[c - 1];
    const double cy = 150;
    double size = 190;
    while (TextWidth(cr, m.name, size) > W - 200) size -= 4;
    // A white halo keeps the masthead readable over any wall.
    cairo_new_path(cr);
    TextPath(cr, m.name, W / 2, cy + 8, size);
    SetColor(cr, pal::ink, 0.35);
    cairo_set_line_width(cr, 30);
    cairo_stroke(cr);
    cairo_new_path(cr);
    TextPath(cr, m.name, W / 2, cy, size);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    SetColor(cr, m.outline);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    if (c == 8) {
        cairo_pattern_t* g = cairo_pattern_create_linear(100, 0, W - 100, 0);
        for (int i = 0; i < 7; ++i) {
            Rgb b = pal::brights[static_cast<size_t>(i)];
            cairo_pattern_add_color_stop_rgb(g, i / 6.0, b.r, b.g, b.b);
        }
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
    } else {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size / 2, 0, cy + size / 2);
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
    cairo_rectangle(cr, 0, cy - size / 2, W, size * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    double half = TextWidth(cr, m.name, size) / 2;
    Sparkle(cr, W / 2 + half + 20, cy - size * 0.45, 34, pal::white);
    Sparkle(cr, W / 2 - half - 24, cy + size * 0.2, 24, pal::white);
    if (c == 3 || c == 6) {
        cairo_new_path(cr);
        FlowerPath(cr, W / 2 - half - 40, cy - size * 0.4, 60);
        SoftFillPreserve(cr, c == 3 ? pal::pink : pal::coral);
        InkStroke(cr, 5);
    }
    if (c == 2 || c == 5) {
        cairo_new_path(cr);
        StarPath(cr, W / 2 - half - 40, cy - size * 0.35, 36, 16, 5, 0);
        SoftFillPreserve(cr, pal::lemon);
        InkStroke(cr, 5);
    }
}

// ---------------------------------------------------------------- subtitles (cover lines)

void Ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb c, const std::string& text, double size) {
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        double x = cx + side * (w / 2 - 10);
        cairo_move_to(cr, x, cy - h / 2 + 20);
        cairo_line_to(cr, x + side * 90, cy - h / 2 + 20);
        cairo_line_to(cr, x + side * 60, cy + 20);
        cairo_line_to(cr, x + side * 90, cy + h / 2 + 20);
        cairo_line_to(cr, x, cy + h / 2 + 20);
        cairo_close_path(cr);
        SetColor(cr, Shade(c, 0.2));
        cairo_fill_preserve(cr);
        InkStroke(cr, 5);
    }
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 14);
    SoftFill(cr, c, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    cairo_fill_preserve(cr);
    InkStroke(cr, 6);
    Lettering(cr, text, cx, cy, size, pal::white, Shade(c, 0.45), 9);
}

void Starburst(cairo_t* cr, double cx, double cy, double r, Rgb c, const std::string& l1,
               const std::string& l2, double size) {
    cairo_new_path(cr);
    StarPath(cr, cx, cy, r, r * 0.84, 16, 0);
    SoftFillPreserve(cr, c);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_set_dash(cr, (const double[]){10, 8}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Lettering(cr, l1, cx, l2.empty() ? cy : cy - size * 0.55, size, pal::white, Shade(c, 0.45), 8);
    if (!l2.empty()) Lettering(cr, l2, cx, cy + size * 0.6, size * 0.8, pal::white, Shade(c, 0.45), 8);
}

void Tag(cairo_t* cr, double x, double y, double w, double h, Rgb c, const std::string& l1,
         const std::string& l2, double size, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    RoundedRect(cr, -w / 2 + 8, -h / 2 + 10, w, h, 30);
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
    Lettering(cr, l1, 0, l2.empty() ? 0 : -size * 0.6, size, pal::ink, pal::ink, 0);
    if (!l2.empty()) Lettering(cr, l2, 0, size * 0.65, size, Shade(c, 0.2), pal::ink, 0);
    cairo_restore(cr);
}

void HeartSticker(cairo_t* cr, double cx, double cy, double s, Rgb c, const std::string& l1,
                  const std::string& l2, double size) {
    cairo_new_path(cr);
    HeartPath(cr, cx, cy, s);
    SoftFillPreserve(cr, c);
    InkStroke(cr, 6);
    Gloss(cr, cx - s * 0.28, cy - s * 0.24, s * 0.07, s * 0.05);
    Lettering(cr, l1, cx, cy - s * 0.1, size, pal::white, Shade(c, 0.45), 8);
    Lettering(cr, l2, cx, cy + s * 0.12, size, pal::white, Shade(c, 0.45), 8);
}

void DrawSubtitle(cairo_t* cr, int c) {
    switch (c) {
    case 1: Ribbon(cr, W / 2, 1300, 720, 110, pal::pink, "Best Dressed!", 64); break;
    case 2: Starburst(cr, 200, 1180, 150, Hex(0xF5A623), "NEW", "looks!", 64); break;
    case 3: Tag(cr, 60, 1120, 420, 200, pal::lilac, "Style Star", "of the week", 52, -0.08); break;
    case 4: Starburst(cr, W - 200, 1200, 150, pal::sky, "TOP 10", "outfits", 52); break;
    case 5: HeartSticker(cr, 210, 1200, 330, Hex(0xFF5E8E), "Super", "Cute!", 52); break;
    case 6: Ribbon(cr, W / 2, 1310, 800, 110, Hex(0x3FC49C), "Fashion Week Special", 54); break;
    case 7: Starburst(cr, W - 210, 1190, 160, Hex(0xB07CF5), "100%", "sparkle", 56); break;
    default:
        Tag(cr, W - 480, 1110, 420, 200, pal::coral, "Dream outfits", "inside!", 48, 0.08);
        Starburst(cr, 190, 1230, 120, pal::gold, "WOW!", "", 56);
        break;
    }
}

// ---------------------------------------------------------------- filters

void DrawFilter(cairo_t* cr, int c) {
    auto wash = [&](Rgb col, double a) {
        SetColor(cr, col, a);
        cairo_paint(cr);
    };
    auto vignette = [&](Rgb col, double a) {
        cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H / 2, H * 0.3, W / 2, H / 2, H * 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, a);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    };
    auto gradient = [&](Rgb top, Rgb bottom, double a) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, a);
        cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, a);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    };
    switch (c) {
    case 1: wash(Hex(0xFF8FB5), 0.22); vignette(Hex(0xFF6F9F), 0.25); break;          // rose
    case 2: wash(Hex(0xFFD36B), 0.22); vignette(Hex(0xE8A93A), 0.3); break;           // gold
    case 3: wash(Hex(0x7FE3C4), 0.22); vignette(Hex(0x3FC49C), 0.22); break;          // mint
    case 4: wash(Hex(0x8CCBFF), 0.22); vignette(Hex(0x4F9BE8), 0.22); break;          // sky
    case 5: wash(Hex(0xC2AEFF), 0.24); vignette(Hex(0x8A6FE0), 0.25); break;          // lilac
    case 6: wash(Hex(0xC8945A), 0.3); vignette(Hex(0x7A5230), 0.35); break;           // sepia
    case 7: gradient(Hex(0xFFB36B), Hex(0xFF6F9F), 0.28); vignette(Hex(0xE85A7A), 0.2); break;  // sunset
    default: {  // pearl: a milky, faintly rainbow sheen
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, H);
        const Rgb s[] = {Hex(0xFFFFFF), Hex(0xFFE8F3), Hex(0xE8F4FF), Hex(0xF3EDFF), Hex(0xFFFFFF)};
        for (int i = 0; i < 5; ++i) cairo_pattern_add_color_stop_rgba(g, i / 4.0, s[i].r, s[i].g, s[i].b, 0.3);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        vignette(pal::white, 0.35);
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
        jobs.push_back({"Sprites/revista/subtitlu/subtitlu" + n, kStageW, kStageH, [c](Canvas& k) { DrawSubtitle(k.cr(), c); }});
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
