// The pictures of the grown-ups' panels: the parental gate's digit keys, its picture and answer
// dots, and the two equal answers of the consent question.
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"

#include <cmath>

namespace art {

namespace {

const std::string kUi = "Sprites/UI/";

// One colour for every key: no key stands out, so none invites a child's finger more than another.
const Rgb kKey = Hex(0x4F9BE8);
// Both answers of the consent question wear the same colour, size and letters.
const Rgb kChoice = Hex(0x3FA9C9);

// A big rounded key with its digit in white, a 10 px darker rim at the bottom.
void DigitKey(Canvas& c, int digit) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double m = 10, body = h - 2 * m - 10;
    RaisedBody(cr, m, m, w - 2 * m, body, 44, kKey, 6);
    cairo_new_path(cr);
    RoundedRect(cr, m + 30, m + 16, w - 2 * m - 60, 16, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    Lettering(cr, std::to_string(digit), w / 2, m + body / 2 + 4, body * 0.66, pal::white, Shade(kKey, 0.45), 10);
}

// A simple figure: a head with two eyes and a smile over a rounded body, arms left out.
void Person(cairo_t* cr, double cx, double headY, double headR, double bodyW, double bodyH, Rgb skin, Rgb clothes) {
    const double top = headY + headR * 0.8;
    cairo_new_path(cr);
    RoundedRect(cr, cx - bodyW / 2, top, bodyW, bodyH, bodyW * 0.42);
    SoftFillPreserve(cr, clothes);
    InkStroke(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, headY, headR, 0, 2 * M_PI);
    SoftFillPreserve(cr, skin);
    InkStroke(cr, 6);
    for (double dx : {-0.36, 0.36}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + dx * headR, headY - headR * 0.1, headR * 0.11, 0, 2 * M_PI);
        SetColor(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, headY + headR * 0.15, headR * 0.42, M_PI * 0.2, M_PI * 0.8);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (double dx : {-0.55, 0.55}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + dx * headR, headY + headR * 0.3, headR * 0.14, 0, 2 * M_PI);
        SetColor(cr, pal::cheek, 0.6);
        cairo_fill(cr);
    }
}

// "For grown-ups", without a word: a tall grown-up holding a child's hand, and a golden padlock.
void GrownUps(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The joined hands first, so that both bodies sit over the ends of the arms.
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 150);
    cairo_curve_to(cr, 185, 190, 215, 190, 238, 168);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::skins[1]);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    Person(cr, 110, 50, 36, 92, h - 50 - 36 * 0.8 - 12, pal::skins[1], pal::sky);
    Person(cr, 252, 118, 27, 68, h - 118 - 27 * 0.8 - 12, pal::skins[3], pal::pink);
    // The padlock, top right.
    const double lx = w - 58, ly = 70;
    cairo_new_path(cr);
    cairo_arc(cr, lx, ly - 6, 20, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 20);
    SetColor(cr, pal::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    SetColor(cr, pal::silver);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRect(cr, lx - 32, ly - 8, 64, 52, 12);
    SoftFillPreserve(cr, pal::gold);
    InkStroke(cr, 6);
    Gloss(cr, lx - 14, ly + 4, 9, 5, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, lx, ly + 14, 7, 0, 2 * M_PI);
    SetColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, lx - 3.5, ly + 16, 7, 16, 3);
    cairo_fill(cr);
}

// One place of the answer: an empty ring, or a heart once its digit is tapped.
void AnswerDot(Canvas& c, bool full) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    cairo_new_path(cr);
    if (full) {
        HeartPath(cr, w / 2, w / 2 + 2, w * 0.8);
        SoftFillPreserve(cr, pal::pink);
    } else {
        cairo_arc(cr, w / 2, w / 2, w * 0.34, 0, 2 * M_PI);
        SetColor(cr, pal::white);
        cairo_fill_preserve(cr);
    }
    InkStroke(cr, 5);
}

}  // namespace

void AddGateJobs(Jobs& jobs) {
    for (int d = 0; d <= 9; ++d)
        jobs.push_back({kUi + "gate-key" + std::to_string(d), 200, 200, [d](Canvas& c) { DigitKey(c, d); }});
    jobs.push_back({kUi + "gate-grownups", 360, 240, GrownUps});
    jobs.push_back({kUi + "gate-dot-empty", 64, 64, [](Canvas& c) { AnswerDot(c, false); }});
    jobs.push_back({kUi + "gate-dot-full", 64, 64, [](Canvas& c) { AnswerDot(c, true); }});
    jobs.push_back({kUi + "btn-choice-yes", 360, 160, [](Canvas& c) { PillButton(c, kChoice, "Yes"); }});
    jobs.back().words = true;
    jobs.push_back({kUi + "btn-choice-no", 360, 160, [](Canvas& c) { PillButton(c, kChoice, "No"); }});
    jobs.back().words = true;
}

}  // namespace art
