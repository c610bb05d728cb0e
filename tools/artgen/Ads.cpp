// The simulated ads SDK's test creatives. They must never pass for content: each one says
// "Test ad" in large letters, on loud diagonal stripes no screen of the game uses.
#include "Buttons.h"
#include "Draw.h"
#include "Groups.h"
#include "Palette.h"
#include "Pictograms.h"
#include "Words.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

const std::string kAds = "Sprites/Ads/";

void Stripes(cairo_t* cr, double w, double h, Rgb a, Rgb b, double band) {
    SetColor(cr, a);
    cairo_paint(cr);
    cairo_save(cr);
    SetColor(cr, b);
    for (double x = -h; x < w + h; x += band * 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + band, 0);
        cairo_line_to(cr, x + band + h, h);
        cairo_line_to(cr, x + h, h);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Text shrunk until it fits the width, never below the game's smallest size.
void Fitted(cairo_t* cr, const std::string& english, double cx, double cy, double size, double maxWidth, Rgb fill) {
    const std::string text = Say(english);
    while (size > 36 && TextWidth(cr, text, size) > maxWidth) size -= 2;
    Lettering(cr, text, cx, cy, size, fill, fill, 0);
}

// The ad label on an ink pill centred at (cx, cy), its letters shrunk (to the smallest text) until
// the pill is at most `maxWidth` wide; keeps its left edge at `minLeft` or right of it. Returns the
// pill's right edge.
double Badge(cairo_t* cr, double cx, double cy, double h, double maxWidth = 1e9, double minLeft = -1e9) {
    const std::string word = Say("AD");
    double size = h * 0.62;
    while (size > 36 && TextWidth(cr, word, size) + h * 0.8 > maxWidth) size -= 2;
    const double w = TextWidth(cr, word, size) + h * 0.8;
    cx = std::max(cx, minLeft + w / 2);
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    SetColor(cr, pal::ink);
    cairo_fill(cr);
    Lettering(cr, word, cx, cy, size, pal::white, pal::white, 0);
    return cx + w / 2;
}

void Banner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Stripes(cr, w, h, pal::lemon, Tint(pal::lemon, 0.55), 34);
    cairo_new_path(cr);
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // A longer label pushes the words beside it to the right; where they no longer fit side by
    // side, they stand one over the other.
    const double badgeRight = Badge(cr, 100, h / 2, 76, 250, 24);
    const double from = std::max(220.0, badgeRight + 16);
    if (TextWidth(cr, Say("Test ad"), 36) <= 520 - from) {
        Fitted(cr, "Test ad", (from + 520) / 2, h / 2 - 2, 80, 520 - from, pal::ink);
        Fitted(cr, "simulated banner", 735, h / 2 - 2, 40, 390, Shade(pal::ink, 0.1));
    } else {
        Fitted(cr, "Test ad", (from + 930) / 2, h / 2 - 26, 52, 930 - from, pal::ink);
        Fitted(cr, "simulated banner", (from + 930) / 2, h / 2 + 30, 40, 930 - from, Shade(pal::ink, 0.1));
    }
}

// A full-screen card: loud stripes, a white panel with the words, and the top right kept clear for
// the SDK's close button.
void Card(Canvas& c, Rgb stripe, const std::string& kind, const std::string& hint, bool countdownPill) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Stripes(cr, w, h, stripe, Tint(stripe, 0.5), 70);
    const double px = 90, py = 300, pw = w - 180, ph = countdownPill ? 1050 : 1200;
    cairo_new_path(cr);
    RoundedRect(cr, px, py + 14, pw, ph, 60);
    SetColor(cr, pal::ink, 0.25);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, px, py, pw, ph, 60);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    InkStroke(cr, 8);
    Badge(cr, w / 2, py + 120, 96);
    Fitted(cr, "Test ad", w / 2, py + 330, 180, pw - 120, pal::ink);
    Fitted(cr, kind, w / 2, py + 500, 72, pw - 120, Shade(stripe, 0.45));
    // A big friendly star in the middle, so the card reads at a glance.
    cairo_new_path(cr);
    StarPath(cr, w / 2, py + 760, 170, 78, 5, 0);
    SoftFillPreserve(cr, pal::lemon);
    InkStroke(cr, 8);
    Fitted(cr, "Offline simulation: nothing was sent", w / 2, py + ph - 110, 44, pw - 120, pal::ink);
    if (countdownPill) {
        cairo_new_path(cr);
        RoundedRect(cr, 190, 1390, w - 380, 140, 70);
        SetColor(cr, pal::white);
        cairo_fill_preserve(cr);
        InkStroke(cr, 8);
    }
    Fitted(cr, hint, w / 2, h - 200, 52, w - 160, pal::ink);
}

}  // namespace

void AddAdJobs(Jobs& jobs) {
    jobs.push_back({kAds + "test-banner", 960, 150, Banner});
    jobs.back().words = true;
    jobs.push_back({kAds + "test-interstitial", 1080, 1920, [](Canvas& c) {
                        Card(c, pal::lilac, "Simulated interstitial", "Tap X at the top to go back", false);
                    }});
    jobs.back().words = true;
    jobs.push_back({kAds + "test-rewarded", 1080, 1920, [](Canvas& c) {
                        Card(c, pal::mint, "Simulated rewarded ad", "The reward comes after the countdown", true);
                    }});
    jobs.back().words = true;
    jobs.push_back({kAds + "test-close", 140, 140, [](Canvas& c) {
                        DiscButton(c, pal::ink, [](cairo_t* cr, double x, double y, double r, Rgb) { picto::Cross(cr, x, y, r); },
                                   true, false);
                    }});
}

}  // namespace art
