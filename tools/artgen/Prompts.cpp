// Pictures that tell a child something without words: the answers of a question (red for the
// one that takes something away, green for the safe one), the door of the leave question, the
// album a photo flies into, the cloud that says "let's try again" and "turn me".
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"

#include <cmath>

namespace art {

namespace {

const std::string kUi = "Sprites/UI/";

const Rgb kRed = Hex(0xF25C5C);
const Rgb kGreen = Hex(0x2FC47E);

// A photo album: a padded cover with rings, a photo tucked on it and a heart.
void Album(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, 104);
    cairo_rotate(cr, -0.08);
    // Pages peeking out at the side, then the cover.
    cairo_new_path(cr);
    RoundedRect(cr, -62, -74, 136, 156, 18);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 5);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 74 - i * 5, -66);
        cairo_line_to(cr, 74 - i * 5, 74);
        SetColor(cr, Hex(0xE8DDF0));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    RoundedRect(cr, -76, -80, 140, 162, 20);
    SoftFillPreserve(cr, pal::lilac);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    RoundedRect(cr, -76, -80, 30, 162, 14);
    SoftFillPreserve(cr, Shade(pal::lilac, 0.15));
    InkStroke(cr, 5);
    for (double y : {-46.0, 0.0, 46.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, -61, y, 7, 0, 2 * M_PI);
        SoftFillPreserve(cr, pal::gold);
        InkStroke(cr, 3);
    }
    // The photo, held by two corners.
    cairo_save(cr);
    cairo_translate(cr, 12, -8);
    cairo_rotate(cr, 0.1);
    cairo_new_path(cr);
    RoundedRect(cr, -38, -44, 76, 86, 6);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
    cairo_new_path(cr);
    RoundedRect(cr, -30, -36, 60, 56, 4);
    SetColor(cr, Tint(pal::sky, 0.4));
    cairo_fill(cr);
    cairo_new_path(cr);
    HeartPath(cr, 0, -8, 40);
    SetColor(cr, pal::pink);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, s * 38, -44);
        cairo_line_to(cr, s * 38 - s * 18, -44);
        cairo_line_to(cr, s * 38, -26);
        cairo_close_path(cr);
        SetColor(cr, pal::pink);
        cairo_fill_preserve(cr);
        InkStroke(cr, 3);
    }
    cairo_restore(cr);
    Gloss(cr, -30, -64, 18, 6);
    cairo_restore(cr);
    Sparkle(cr, c.width() - 30, 30, 18, pal::lemon);
    Sparkle(cr, 26, c.height() - 40, 12, pal::lemon);
}

// A soft cloud with a gentle face: something did not work, nothing is wrong, try again.
void OopsCloud(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    auto cloud = [&](double dy) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        for (auto [x, y, r] : {std::tuple{w * 0.3, h * 0.56, h * 0.3},
                               {w * 0.5, h * 0.4, h * 0.36},
                               {w * 0.7, h * 0.52, h * 0.3},
                               {w * 0.2, h * 0.7, h * 0.2},
                               {w * 0.82, h * 0.7, h * 0.18}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        }
        cairo_new_sub_path(cr);
        RoundedRect(cr, w * 0.14, h * 0.58, w * 0.72, h * 0.3, h * 0.15);
        cairo_restore(cr);
    };
    cloud(10);
    SetColor(cr, pal::ink, 0.16);
    cairo_fill(cr);
    cloud(0);
    InkStroke(cr, 12);
    cloud(0);
    SoftFill(cr, Hex(0xEEF4FF), w * 0.1, h * 0.05, w * 0.9, h * 0.9);
    cairo_fill(cr);
    // The face: soft eyes looking up a little, rosy cheeks, a small wavy "oh well" mouth.
    const double fy = h * 0.56;
    for (int s : {-1, 1}) {
        const double ex = w * 0.5 + s * w * 0.11;
        cairo_new_path(cr);
        Ellipse(cr, ex, fy - h * 0.04, w * 0.026, h * 0.06);
        SetColor(cr, pal::ink);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, ex - w * 0.008, fy - h * 0.07, w * 0.01, 0, 2 * M_PI);
        SetColor(cr, pal::white);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, ex + s * w * 0.01, fy - h * 0.2, w * 0.04, M_PI * (s < 0 ? 1.25 : 1.45),
                  M_PI * (s < 0 ? 1.55 : 1.75));
        InkStroke(cr, 6);
        cairo_new_path(cr);
        Ellipse(cr, w * 0.5 + s * w * 0.2, fy + h * 0.06, w * 0.05, h * 0.04);
        SetColor(cr, pal::pink, 0.45);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.44, fy + h * 0.1);
    cairo_curve_to(cr, w * 0.47, fy + h * 0.06, w * 0.49, fy + h * 0.06, w * 0.5, fy + h * 0.1);
    cairo_curve_to(cr, w * 0.51, fy + h * 0.14, w * 0.53, fy + h * 0.14, w * 0.56, fy + h * 0.1);
    InkStroke(cr, 6);
    Gloss(cr, w * 0.38, h * 0.2, w * 0.06, h * 0.04, 0.9);
    // A little round arrow beside it: go round once more.
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.86, h * 0.18, h * 0.12, 0, 2 * M_PI);
    SoftFillPreserve(cr, pal::lilac);
    InkStroke(cr, 5);
    picto::Reset(cr, w * 0.86, h * 0.18, h * 0.085);
}

// A phone: rounded body, screen, speaker and button; drawn upright, centred.
void Phone(cairo_t* cr, double w, double h, double alpha) {
    cairo_push_group(cr);
    cairo_new_path(cr);
    RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.16);
    SoftFillPreserve(cr, Hex(0x6B5A9E));
    InkStroke(cr, 12);
    cairo_new_path(cr);
    RoundedRect(cr, -w / 2 + w * 0.08, -h / 2 + h * 0.09, w * 0.84, h * 0.8, w * 0.06);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.89, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.84, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // On the screen: a flower and a heart, the game's own marks.
    cairo_new_path(cr);
    FlowerPath(cr, 0, -h * 0.06, w * 0.3, 5);
    SoftFillPreserve(cr, pal::pink);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -h * 0.06, w * 0.07, 0, 2 * M_PI);
    SoftFillPreserve(cr, pal::lemon);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    HeartPath(cr, 0, h * 0.24, w * 0.2);
    SoftFillPreserve(cr, pal::coral);
    InkStroke(cr, 5);
    cairo_new_path(cr);
    RoundedRect(cr, -w * 0.14, -h / 2 + h * 0.035, w * 0.28, h * 0.02, h * 0.01);
    SetColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, h / 2 - h * 0.055, w * 0.05, 0, 2 * M_PI);
    SetColor(cr, Tint(Hex(0x6B5A9E), 0.4));
    cairo_fill_preserve(cr);
    InkStroke(cr, 4);
    Gloss(cr, -w * 0.28, -h * 0.36, w * 0.05, h * 0.05, 0.7);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Shown while the screen is wider than tall: the phone lying on its side, faint, and standing up,
// with a curved arrow from the one to the other.
void TurnPhone(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.9, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.89, 0.93);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 14; ++i) {
        const double x = std::fmod(137.0 * i + 60, w), y = std::fmod(311.0 * i + 90, h), s = 26 + (i % 4) * 12;
        Sparkle(cr, x, y, s, pal::white, 0.8);
    }
    const double cx = w / 2, cy = h * 0.5;
    // Lying, behind: faint.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 60);
    cairo_rotate(cr, -M_PI / 2);
    Phone(cr, 360, 660, 0.35);
    cairo_restore(cr);
    // Standing, in front.
    cairo_save(cr);
    cairo_translate(cr, cx + 30, cy + 60);
    cairo_rotate(cr, 0.06);
    Phone(cr, 400, 730, 1);
    cairo_restore(cr);
    // The arrow sweeps over the top right, from the lying phone's end round to the standing one:
    // the shaft and the head inked together, then filled together, so they read as one shape.
    const double ar = 400, acx = cx, acy = cy - 20, a0 = -M_PI * 0.78, a1 = -M_PI * 0.14;
    const double ex = acx + ar * std::cos(a1), ey = acy + ar * std::sin(a1);
    const double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
    auto head = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, ex + nx * 84, ey + ny * 84);
        cairo_line_to(cr, ex + tx * 120, ey + ty * 120);
        cairo_line_to(cr, ex - nx * 84, ey - ny * 84);
        cairo_close_path(cr);
    };
    auto shaft = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, acx, acy, ar, a0, a1);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const bool ink : {true, false}) {
        const Rgb col = ink ? pal::ink : Hex(0xFF6F9F);
        shaft();
        SetColor(cr, col);
        cairo_set_line_width(cr, ink ? 76 : 52);
        cairo_stroke(cr);
        head();
        SetColor(cr, col);
        cairo_set_line_width(cr, ink ? 24 : 0.1);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, acx, acy, ar, -M_PI * 0.7, -M_PI * 0.5);
    SetColor(cr, pal::white, 0.6);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

// The leave question's picture: a door standing open onto a sunny garden.
void OpenDoor(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double fx = w * 0.22, fy = h * 0.1, fw = w * 0.5, fh = h * 0.82;
    // The wall round the frame, softly.
    cairo_new_path(cr);
    RoundedRect(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.92, 48);
    SoftFillPreserve(cr, Hex(0xFFE9D6));
    InkStroke(cr, 6);
    // Outside: sky, sun, hills, a path.
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, fx, fy, fw, fh, 18);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, fy, 0, fy + fh);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.6, 0.84, 1);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.86, 0.94, 1);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_new_path(cr);
    cairo_arc(cr, fx + fw * 0.7, fy + fh * 0.22, fw * 0.16, 0, 2 * M_PI);
    SetColor(cr, pal::lemon);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, fx - 10, fy + fh * 0.62);
    cairo_curve_to(cr, fx + fw * 0.3, fy + fh * 0.5, fx + fw * 0.7, fy + fh * 0.56, fx + fw + 10, fy + fh * 0.6);
    cairo_line_to(cr, fx + fw + 10, fy + fh + 10);
    cairo_line_to(cr, fx - 10, fy + fh + 10);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x7FD39A));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, fx + fw * 0.42, fy + fh * 0.58);
    cairo_curve_to(cr, fx + fw * 0.5, fy + fh * 0.75, fx + fw * 0.2, fy + fh * 0.85, fx + fw * 0.3, fy + fh + 10);
    cairo_line_to(cr, fx + fw * 0.8, fy + fh + 10);
    cairo_curve_to(cr, fx + fw * 0.6, fy + fh * 0.85, fx + fw * 0.62, fy + fh * 0.72, fx + fw * 0.5, fy + fh * 0.58);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF6DDB0));
    cairo_fill(cr);
    for (auto [x, y] : {std::pair{0.16, 0.7}, {0.84, 0.74}, {0.74, 0.9}}) {
        cairo_new_path(cr);
        FlowerPath(cr, fx + fw * x, fy + fh * y, 18, 5);
        SetColor(cr, pal::pink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, fx, fy, fw, fh, 18);
    InkStroke(cr, 8);
    // The door, swung open towards us on the right.
    const double dx = fx + fw;
    cairo_new_path(cr);
    cairo_move_to(cr, dx, fy);
    cairo_line_to(cr, dx + w * 0.18, fy + h * 0.05);
    cairo_line_to(cr, dx + w * 0.18, fy + fh + h * 0.05);
    cairo_line_to(cr, dx, fy + fh);
    cairo_close_path(cr);
    SoftFillPreserve(cr, Hex(0xFF8A9E));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    InkStroke(cr, 7);
    for (double t : {0.12, 0.56}) {
        cairo_new_path(cr);
        cairo_move_to(cr, dx + w * 0.03, fy + fh * t + h * 0.01);
        cairo_line_to(cr, dx + w * 0.15, fy + fh * t + h * 0.04);
        cairo_line_to(cr, dx + w * 0.15, fy + fh * (t + 0.32) + h * 0.04);
        cairo_line_to(cr, dx + w * 0.03, fy + fh * (t + 0.32) + h * 0.01);
        cairo_close_path(cr);
        SetColor(cr, Shade(Hex(0xFF8A9E), 0.2));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, dx + w * 0.05, fy + fh * 0.52, 10, 0, 2 * M_PI);
    SoftFillPreserve(cr, pal::gold);
    InkStroke(cr, 4);
    Sparkle(cr, fx + fw * 0.7, fy + fh * 0.22, 30, pal::white, 0.9);
}

}  // namespace

void AddPromptJobs(Jobs& jobs) {
    struct Answer {
        const char* name;
        Rgb color;
        Pictogram icon;
    };
    // The same places in every question: the destructive answer red, the safe one green.
    const Answer answers[] = {
        {"btn-bin", kRed, picto::Trash},
        {"btn-heart", kGreen, [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Heart(cr, x, y, r); }},
        {"btn-door", kRed, picto::Door},
        {"btn-back-green", kGreen, [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Back(cr, x, y, r); }},
    };
    for (const Answer& a : answers)
        jobs.push_back({kUi + a.name, 360, 200, [a](Canvas& c) { PillIconButton(c, a.color, a.icon); }});
    jobs.push_back({kUi + "dialog-door", 400, 400, OpenDoor});
    jobs.push_back({kUi + "album", 200, 200, Album});
    jobs.push_back({kUi + "oops-cloud", 480, 320, OopsCloud});
    jobs.push_back({kUi + "turn-phone", 1080, 1920, TurnPhone});
}

}  // namespace art
