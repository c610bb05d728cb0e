/*
 * Drawing helpers on top of cairo, from bare outlines up to finished fills, patterns, lettering
 * and work on image surfaces. The path builders only add to the current path; painters such as
 * Silhouette, Masked and PatternFill clear it, run builders and fill or stroke the result.
 * cairo_save does not cover the path, so a path pending before a call to one of those painters is
 * lost. Desaturate and AlphaBounds read 32-bit pixels directly, with alpha in the top byte.
 */
#include "Draw.h"

#include "Palette.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

namespace art {

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half a side would make the corner arcs overlap, so it is cut down: 100 by 20
    // with r = 30 uses 10, which gives round ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // The arcs run clockwise on screen from the top right corner. cairo_arc draws a line from the
    // current point to its start, and that is where the straight sides come from.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is added under a scaled matrix. The path outlives the restore, while the scale
    // does not, so a later stroke has an even width all round. Neither radius may be zero, because
    // cairo rejects a matrix that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Draws a curve through every point by turning each stretch between neighbours into one Bezier
// segment (Catmull-Rom). The handle at a point follows the line between the points on either side
// of it, at a sixth of its length: neighbours 60 apart give a handle of 10. Fewer than two points
// add nothing.
void Smooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed) {
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    auto at = [&](int i) -> const Pt& {
        // Adding n before the second modulo keeps the index valid for i = -1, which becomes n - 1.
        // An open curve repeats its end points instead.
        if (closed) return pts[((i % n) + n) % n];
        return pts[std::clamp(i, 0, n - 1)];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    const int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        const Pt& p0 = at(i - 1);
        const Pt& p1 = at(i);
        const Pt& p2 = at(i + 1);
        const Pt& p3 = at(i + 2);
        // A corner point flattens the tangent on its side, so the curve meets it at an angle.
        double t1 = p1.corner ? 0.0 : 1.0 / 6.0;
        double t2 = p2.corner ? 0.0 : 1.0 / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * t1, p1.y + (p2.y - p0.y) * t1,
                       p2.x - (p3.x - p1.x) * t2, p2.y - (p3.y - p1.y) * t2, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

// Reflects x about the axis, so with an axis of 50 a point at 30 goes to 70. The order is kept,
// which means that the mirrored outline runs round the other way.
std::vector<Pt> MirrorPts(const std::vector<Pt>& pts, double axis) {
    std::vector<Pt> out;
    for (const Pt& p : pts) out.push_back({2 * axis - p.x, p.y, p.corner});
    return out;
}

// Expects the points from the top centre to the bottom centre, with the first and last lying on
// the axis. Those two are not mirrored, so five points make a closed outline of 5 + 3 = 8.
void Mirrored(cairo_t* cr, const std::vector<Pt>& leftHalf, double axis) {
    std::vector<Pt> all = leftHalf;
    // The right half runs back up from the bottom centre; the centre points are shared.
    for (int i = static_cast<int>(leftHalf.size()) - 2; i >= 1; --i) {
        const Pt& p = leftHalf[static_cast<size_t>(i)];
        all.push_back({2 * axis - p.x, p.y, p.corner});
    }
    Smooth(cr, all, true);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, goes up the left lobe to the notch at cy - 0.25 * s, and comes
    // back down the right lobe with the same numbers mirrored.
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.15 * s, cy + 0.3 * s, cx - 0.55 * s, cy + 0.05 * s, cx - 0.5 * s,
                   cy - 0.2 * s);
    cairo_curve_to(cr, cx - 0.45 * s, cy - 0.5 * s, cx - 0.08 * s, cy - 0.5 * s, cx, cy - 0.25 * s);
    cairo_curve_to(cr, cx + 0.08 * s, cy - 0.5 * s, cx + 0.45 * s, cy - 0.5 * s, cx + 0.5 * s,
                   cy - 0.2 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy + 0.05 * s, cx + 0.15 * s, cy + 0.3 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Taking off a quarter turn puts the first outer tip straight up when rotation is 0. Five
        // points give ten corners, 36 degrees apart, alternating between the two radii.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void FlowerPath(cairo_t* cr, double cx, double cy, double r, int petals) {
    // One closed outline round all petals (outer arcs between neighbour intersections), so an
    // outlined flower shows no seams between overlapping petals.
    const double d = 0.55 * r, pr = 0.45 * r, half = M_PI / petals;
    // The distance from the flower's centre to where neighbouring petal circles cross on their
    // outer side. With r = 20 and 5 petals, d = 11, pr = 9 and half is 36 degrees, so t is about
    // 8.9 + 6.3 = 15.2. It takes at least 4 petals: with 3, the neighbours do not meet and the
    // value under the root is negative.
    const double t = d * std::cos(half) + std::sqrt(pr * pr - d * d * std::sin(half) * std::sin(half));
    cairo_new_sub_path(cr);
    for (int i = 0; i < petals; ++i) {
        double a = -M_PI / 2 + i * 2 * half;
        double px = cx + d * std::cos(a), py = cy + d * std::sin(a);
        double inX = cx + t * std::cos(a - half), inY = cy + t * std::sin(a - half);
        double outX = cx + t * std::cos(a + half), outY = cy + t * std::sin(a + half);
        // The angles are seen from the petal's own centre. atan2 jumps at half a turn, so on the
        // left side the end can come out below the start; a full turn is then added to keep the
        // sweep going forward round the outside.
        double a0 = std::atan2(inY - py, inX - px), a1 = std::atan2(outY - py, outX - px);
        while (a1 < a0) a1 += 2 * M_PI;
        cairo_arc(cr, px, py, pr, a0, a1);
    }
    cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_close_path(cr);
}

// Only sets the source; the caller still has to fill. The gradient runs from the lighter tint at
// the first corner through the base colour at 55 percent to a darker shade at the second.
void SoftFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgb t = Tint(base);
    cairo_pattern_add_color_stop_rgba(g, 0, t.r, t.g, t.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, alpha);
    Rgb s = Shade(base, 0.08);
    cairo_pattern_add_color_stop_rgba(g, 1, s.r, s.g, s.b, alpha);
    cairo_set_source(cr, g);
    // cairo_set_source took its own reference, so dropping ours here leaves the gradient alive.
    cairo_pattern_destroy(g);
}

void SoftFillPreserve(cairo_t* cr, Rgb base, double alpha) {
    double x0, y0, x1, y1;
    // The gradient spans the box of the current path, which must therefore be built before the
    // call. The path is still there afterwards, ready for an outline.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    SoftFill(cr, base, x0, y0, x1, y1, alpha);
    cairo_fill_preserve(cr);
}

void InkStroke(cairo_t* cr, double width, bool preserve) {
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, width);
    if (preserve) cairo_stroke_preserve(cr);
    else cairo_stroke(cr);
}

void PartsExtents(cairo_t* cr, const std::vector<PathFn>& parts, double& x0, double& y0,
                  double& x1, double& y1) {
    // Collects all parts in one path just to measure them together; stroke width is not counted.
    // Clearing it afterwards keeps the measuring path out of the next drawing.
    cairo_new_path(cr);
    for (const PathFn& p : parts) p(cr);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
}

void Silhouette(cairo_t* cr, const std::vector<PathFn>& parts, Rgb base, double outline) {
    double x0, y0, x1, y1;
    // All parts share one gradient box, so the shading runs across the whole figure and does not
    // start anew in each part.
    PartsExtents(cr, parts, x0, y0, x1, y1);
    // Every outline is drawn before any fill. The stroke is doubled because its inner half lies
    // under the fills: an outline of 6 is stroked at 12 and shows 6 outside. The fills also go
    // over the lines where parts overlap, so the figure reads as one shape.
    if (outline > 0) {
        for (const PathFn& p : parts) {
            cairo_new_path(cr);
            p(cr);
            InkStroke(cr, outline * 2);
        }
    }
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        SoftFill(cr, base, x0, y0, x1, y1);
        cairo_fill(cr);
    }
}

// Builds an alpha mask from the parts, records what `draw` paints in a second group, and paints
// that group through the mask. Pushing a group saves the graphics state and popping restores it,
// so colours or line widths set by `draw` do not leak out, but `draw` must balance its own saves
// and restores.
void Masked(cairo_t* cr, const std::vector<PathFn>& parts, const std::function<void()>& draw) {
    // A group mask is the honest union of parts; a winding clip could cancel where two parts
    // overlap with opposite orientation.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    for (const PathFn& p : parts) {
        cairo_new_path(cr);
        p(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
    }
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_new_path(cr);
}

namespace {

// Calls `f` on a grid that starts one step before the box and runs past its far side, so motifs
// cut by an edge are there too. With offsetRows, odd rows move by half a step and rows sit closer,
// near an even triangular spacing: a step of 44 gives rows about 38.3 apart, shifted by 22. The
// step must be above zero, or the loops do not end.
void Repeat(double x0, double y0, double x1, double y1, double step, bool offsetRows,
            const std::function<void(double, double)>& f) {
    int row = 0;
    for (double y = y0 - step; y < y1 + step; y += step * (offsetRows ? 0.87 : 1.0), ++row) {
        double off = (offsetRows && row % 2) ? step / 2 : 0;
        for (double x = x0 - step + off; x < x1 + step; x += step) f(x, y);
    }
}

}  // namespace

// Covers the box with a motif that may reach past its edges. Nothing is clipped here, so a caller
// who needs a clean edge has to clip or go through Masked. `scale` sizes both motif and spacing
// and must be positive; only Glitter uses `seed`.
void PatternFill(cairo_t* cr, Pattern p, Rgb c, double x0, double y0, double x1, double y1,
                 double scale, unsigned seed) {
    const double s = scale;
    cairo_save(cr);
    cairo_new_path(cr);
    switch (p) {
    case Pattern::None:
        break;
    case Pattern::Dots:
        Repeat(x0, y0, x1, y1, 44 * s, true, [&](double x, double y) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 9 * s, 0, 2 * M_PI);
        });
        SetColor(cr, c);
        cairo_fill(cr);
        break;
    case Pattern::Stripes:
        // Bands of 16 with gaps of 24, times the scale. They stick out by 10 on both sides, which
        // keeps their ends outside the box.
        for (double y = y0 - 40 * s; y < y1 + 40 * s; y += 40 * s)
            cairo_rectangle(cr, x0 - 10, y, x1 - x0 + 20, 16 * s);
        SetColor(cr, c);
        cairo_fill(cr);
        break;
    case Pattern::Zigzag:
        // Each row starts its own subpath, so one stroke at the end draws them all without lines
        // joining the rows.
        for (double y = y0 - 40 * s; y < y1 + 40 * s; y += 44 * s) {
            cairo_move_to(cr, x0 - 20, y);
            int i = 0;
            for (double x = x0 - 20; x < x1 + 40; x += 20 * s, ++i)
                cairo_line_to(cr, x, y + (i % 2 ? 14 * s : 0));
        }
        SetColor(cr, c);
        cairo_set_line_width(cr, 8 * s);
        cairo_stroke(cr);
        break;
    case Pattern::Hearts:
        Repeat(x0, y0, x1, y1, 56 * s, true, [&](double x, double y) { HeartPath(cr, x, y, 26 * s); });
        SetColor(cr, c);
        cairo_fill(cr);
        break;
    case Pattern::Stars:
        Repeat(x0, y0, x1, y1, 58 * s, true,
               [&](double x, double y) { StarPath(cr, x, y, 15 * s, 7 * s, 5, 0.2); });
        SetColor(cr, c);
        cairo_fill(cr);
        break;
    case Pattern::Flowers:
        Repeat(x0, y0, x1, y1, 62 * s, true, [&](double x, double y) { FlowerPath(cr, x, y, 20 * s); });
        SetColor(cr, c);
        cairo_fill(cr);
        // A second pass with the same grid arguments lands on the same centres. It comes after the
        // petals are filled because the hearts of the flowers need another colour on top.
        Repeat(x0, y0, x1, y1, 62 * s, true, [&](double x, double y) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 6 * s, 0, 2 * M_PI);
        });
        SetColor(cr, pal::lemon);
        cairo_fill(cr);
        break;
    case Pattern::Checks:
        for (double x = x0 - 48 * s; x < x1 + 48 * s; x += 48 * s)
            cairo_rectangle(cr, x, y0 - 10, 22 * s, y1 - y0 + 20);
        // The two directions are filled separately so that the crossings come out stronger: 0.45
        // over 0.45 covers 1 - 0.55 * 0.55, about 0.70. A single fill of both sets would be flat.
        SetColor(cr, c, 0.45);
        cairo_fill(cr);
        for (double y = y0 - 48 * s; y < y1 + 48 * s; y += 48 * s)
            cairo_rectangle(cr, x0 - 10, y, x1 - x0 + 20, 22 * s);
        SetColor(cr, c, 0.45);
        cairo_fill(cr);
        break;
    case Pattern::Glitter: {
        Random rng(seed * 7919u + 17u);
        // The count follows the area, so the density stays even: 100 by 130 gives 50 flecks at
        // scale 1 and 12 at scale 2. An empty box gives none.
        const int n = static_cast<int>((x1 - x0) * (y1 - y0) / (260.0 * s * s));
        for (int i = 0; i < n; ++i) {
            // The draws from the generator follow a fixed order of x, y, size and kind; adding or
            // moving one changes the flecks that come after it.
            double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
            double r = rng.Range(2.0, 5.0) * s;
            int kind = rng.Pick(5);
            if (kind == 0) {
                Sparkle(cr, x, y, r * 2.6, {1, 1, 1}, 0.95);
            } else {
                cairo_new_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                // Odd kinds are white and the remaining even ones take the pattern's colour.
                // Colours vary, so each fleck is filled by itself and later ones lie on top.
                SetColor(cr, kind % 2 ? Rgb{1, 1, 1} : c, 0.85);
                cairo_fill(cr);
            }
        }
        break;
    }
    }
    cairo_restore(cr);
}

// Lays a translucent white ellipse over what is already drawn. The caller's colour comes back with
// the restore, its path does not.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both handles of each side sit on the same spot close to the centre, which pulls the sides
    // inward and leaves four thin tips.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {
// Shared by measuring and drawing, so a width from TextWidth fits the letters TextPath makes at
// the same size.
void SelectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
}  // namespace

double TextWidth(cairo_t* cr, const std::string& text, double size) {
    SelectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance includes the space around the glyphs, so it can differ from the ink width that
    // TextPath centres on.
    return e.x_advance;
}

void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    SelectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centre on the ink box, not the advance, so capitals sit visually centred.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
}

void Lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
               Rgb outline, double outlineWidth) {
    // The outline goes first and the fill covers its inner half, so with an opaque fill an
    // outlineWidth of 8 shows as 4. Silhouette doubles its width to make up for this; here the
    // caller has to.
    cairo_save(cr);
    cairo_new_path(cr);
    TextPath(cr, text, cx, cy, size);
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Mixes each pixel towards its own grey; `keep` is the share of colour left, from 0 for grey to 1
// for full colour. The surface must be an image with 32-bit premultiplied pixels. With keep = 0,
// an opaque 200, 100, 50 has a grey of 124.2, which the lift raises to 140 in all three channels.
void Desaturate(cairo_surface_t* s, double keep) {
    // Pending drawing has to reach the memory before it is read, and cairo must be told at the end
    // that the pixels changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Rows are found by the stride, which may be larger than the width times 4.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            double a = (p >> 24) & 0xFF, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Premultiplied channels stay consistent because the mix is linear.
            double l = 0.299 * r + 0.587 * g + 0.114 * b;
            auto ch = [&](double c) {
                double v = l + (c - l) * keep;
                // Lift a little towards white so "off" reads as resting, not dirty.
                v = v + (a - v) * 0.12;
                // A premultiplied channel may not exceed its alpha, hence the upper limit; fully
                // transparent pixels stay zero.
                return static_cast<uint32_t>(std::clamp(v, 0.0, a) + 0.5);
            };
            row[x] = (static_cast<uint32_t>(a) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Finds the box of pixels with alpha above 8, so a barely visible haze does not widen it. The
// bounds are inclusive. When nothing qualifies it returns false and leaves an inverted box, which
// must not be used.
bool AlphaBounds(cairo_surface_t* s, int& x0, int& y0, int& x1, int& y1) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    return x1 >= x0;
}

// Scales a part of `src` to fit the target box without distortion and centres it: 200 by 100 into
// 50 by 50 gets k = 0.25 and sits 12.5 below the top. sx1 and sy1 are exclusive, so inclusive
// bounds from AlphaBounds need 1 added.
void PaintFitted(cairo_t* cr, cairo_surface_t* src, double sx0, double sy0, double sx1, double sy1,
                 double bx, double by, double bw, double bh, double alpha) {
    double sw = sx1 - sx0, sh = sy1 - sy0;
    if (sw <= 0 || sh <= 0) return;
    double k = std::min(bw / sw, bh / sh);
    cairo_save(cr);
    cairo_translate(cr, bx + (bw - sw * k) / 2, by + (bh - sh * k) / 2);
    cairo_scale(cr, k, k);
    // The source is tied to the matrix in force when it is set, so this has to follow the
    // translate and scale. The shift is in source pixels and brings the part's corner to the
    // origin.
    cairo_set_source_surface(cr, src, -sx0, -sy0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // The clip hides the rest of the surface around the chosen part. The path should be empty on
    // entry, since this rectangle joins whatever is already in it.
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace art
