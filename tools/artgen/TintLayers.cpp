#include "TintLayers.h"

#include "wardrobe/Palettes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// Premultiplied ARGB32 pixels of a surface, row by row without padding, as 0..1 values.
struct Pixels {
    int width = 0, height = 0;
    std::vector<float> a, r, g, b;

    explicit Pixels(cairo_surface_t* s) {
        cairo_surface_flush(s);
        width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        a.resize(n), r.resize(n), g.resize(n), b.resize(n);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < width; ++x) {
                const uint32_t p = row[x];
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                a[i] = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
                r[i] = static_cast<float>((p >> 16) & 0xFF) / 255.0f;
                g[i] = static_cast<float>((p >> 8) & 0xFF) / 255.0f;
                b[i] = static_cast<float>(p & 0xFF) / 255.0f;
            }
        }
    }
};

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

void Store(cairo_surface_t* s, size_t i, float a, float r, float g, float b) {
    const int w = cairo_image_surface_get_width(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                            (i / static_cast<size_t>(w)) * static_cast<size_t>(stride));
    const uint32_t a8 = Byte(a);
    // Rounding must not leave a colour brighter than its coverage: the picture would not be premultiplied.
    auto ch = [&](float v) { return std::min(Byte(v), a8); };
    row[i % static_cast<size_t>(w)] = (a8 << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
}

constexpr float kLevel = 1.0f / 255.0f;
constexpr int kUnknown = -1;

// How far the cloth's grey is carried in under what covers it (buttons, prints, the outline): a
// layer scaled in the game blends a pixel with its neighbours, and a hole in the fabric under an
// opaque button would show through its edge as a seam.
constexpr int kUnderlay = 24;
// ... and how far it stays inside the outer edge of what covers it, so that the same blending
// cannot bring the cloth's colour out past the outline.
constexpr int kUnderlayInset = 2;

// Whether each pixel and all within `inset` of it are opaque.
std::vector<bool> OpaqueCore(const Pixels& p, int inset) {
    const int w = p.width, h = p.height;
    std::vector<bool> core(p.a.size());
    for (size_t i = 0; i < core.size(); ++i) core[i] = p.a[i] >= 1.0f - kLevel / 2;
    for (int step = 0; step < inset; ++step) {
        std::vector<bool> next = core;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (!core[i]) continue;
                for (int dy = -1; dy <= 1 && next[i]; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !core[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)]) {
                            next[i] = false;
                            break;
                        }
                    }
            }
        core.swap(next);
    }
    return core;
}

// The grey of the cloth at every pixel where it shows plainly (nothing of a colour of its own over
// it), then carried to the pixels near it.
std::vector<float> ClothGreys(const Pixels& black, const std::vector<float>& change) {
    const size_t n = black.a.size();
    std::vector<float> grey(n, 0.0f);
    std::vector<int> dist(n, kUnknown);
    std::vector<size_t> frontier;
    for (size_t i = 0; i < n; ++i) {
        const float hi = std::max({black.r[i], black.g[i], black.b[i]});
        const float lo = std::min({black.r[i], black.g[i], black.b[i]});
        // Plain cloth: only white (a highlight) or nothing stays when the cloth goes black.
        if (change[i] < 8 * kLevel || hi - lo > 3 * kLevel || black.a[i] - hi < 8 * kLevel) continue;
        grey[i] = std::min(1.0f, change[i] / (black.a[i] - hi));
        dist[i] = 0;
        frontier.push_back(i);
    }
    const int w = black.width, h = black.height;
    for (int step = 1; step <= kUnderlay && !frontier.empty(); ++step) {
        std::vector<size_t> next;
        for (size_t i : frontier) {
            const int x = static_cast<int>(i % static_cast<size_t>(w)),
                      y = static_cast<int>(i / static_cast<size_t>(w));
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const size_t j = static_cast<size_t>(ny[k]) * static_cast<size_t>(w) + static_cast<size_t>(nx[k]);
                if (dist[j] != kUnknown || black.a[j] <= 0.0f) continue;
                dist[j] = step;
                grey[j] = grey[i];
                next.push_back(j);
            }
        }
        frontier.swap(next);
    }
    for (size_t i = 0; i < n; ++i)
        if (dist[i] == kUnknown) grey[i] = -1.0f;
    return grey;
}

// Composites the layers in a colour into premultiplied 0..1 values of one pixel.
void Recompose(float fa, float fg, float da, float dr, float dg, float db, Rgb c, float out[4]) {
    const float keep = 1.0f - da;
    out[0] = da + keep * fa;
    out[1] = dr + keep * fg * static_cast<float>(c.r);
    out[2] = dg + keep * fg * static_cast<float>(c.g);
    out[3] = db + keep * fg * static_cast<float>(c.b);
}

void CheckGivesBack(const TintLayers& layers, const Pixels& drawn, Rgb colour, const char* which) {
    const Pixels f(layers.fabric.surface()), d(layers.details.surface());
    float worst = 0;
    for (size_t i = 0; i < drawn.a.size(); ++i) {
        float out[4];
        Recompose(f.a[i], f.r[i], d.a[i], d.r[i], d.g[i], d.b[i], colour, out);
        worst = std::max({worst, std::abs(out[0] - drawn.a[i]), std::abs(out[1] - drawn.r[i]),
                          std::abs(out[2] - drawn.g[i]), std::abs(out[3] - drawn.b[i])});
    }
    if (worst > 4 * kLevel)
        throw std::runtime_error(std::string("the colour layers do not give back the drawing in ") + which +
                                 " cloth (off by " + std::to_string(std::lround(worst * 255)) + " levels)");
}

}  // namespace

TintLayers SplitForTint(int width, int height, const ClothDrawing& draw) {
    Canvas inBlack(width, height), inWhite(width, height);
    draw(inBlack.cr(), Rgb{0, 0, 0});
    draw(inWhite.cr(), Rgb{1, 1, 1});
    const Pixels k(inBlack.surface()), w(inWhite.surface());
    const size_t n = k.a.size();
    // What the cloth's colour adds to each pixel, per unit of colour: the same for the three
    // channels wherever the drawing follows its cloth by tints and shades alone.
    std::vector<float> change(n);
    for (size_t i = 0; i < n; ++i) {
        if (std::abs(k.a[i] - w.a[i]) > kLevel)
            throw std::runtime_error("the drawing's shape changes with the colour of its cloth");
        const float dr = w.r[i] - k.r[i], dg = w.g[i] - k.g[i], db = w.b[i] - k.b[i];
        if (std::max({dr, dg, db}) - std::min({dr, dg, db}) > 6 * kLevel || std::min({dr, dg, db}) < -3 * kLevel)
            throw std::runtime_error(
                "the drawing changes its colours with its cloth's other than by a tint or a shade");
        change[i] = std::max(0.0f, (dr + dg + db) / 3.0f);
    }
    const std::vector<float> grey = ClothGreys(k, change);
    const std::vector<bool> core = OpaqueCore(k, kUnderlayInset);
    TintLayers layers{Canvas(width, height), Canvas(width, height)};
    cairo_surface_t* fabric = layers.fabric.surface();
    cairo_surface_t* details = layers.details.surface();
    cairo_surface_flush(fabric);
    cairo_surface_flush(details);
    for (size_t i = 0; i < n; ++i) {
        const float a = k.a[i];
        if (a <= 0.0f) continue;
        const float hi = std::max({k.r[i], k.g[i], k.b[i]});
        float da = a, fa = 0, fg = 0;
        if (change[i] < 1.5f * kLevel) {
            // Nothing here follows the cloth: all details. Where they cover it whole, the cloth
            // runs on under them.
            if (core[i] && grey[i] >= 0) fa = 1, fg = grey[i];
        } else {
            // The cloth's grey g and the details' coverage share what the pixel shows: the fabric
            // gives (a - da) * g, the details at least their brightest channel.
            const float room = a - hi;
            const float lowest = room > kLevel / 4 ? std::min(1.0f, change[i] / room) : 1.0f;
            const float g = grey[i] >= 0 ? std::clamp(grey[i], lowest, 1.0f) : lowest;
            da = std::clamp(a - change[i] / g, hi, a);
            if (da < 1.0f) fa = (a - da) / (1.0f - da), fg = g;
        }
        Store(fabric, i, fa, fa * fg, fa * fg, fa * fg);
        Store(details, i, da, k.r[i], k.g[i], k.b[i]);
    }
    cairo_surface_mark_dirty(fabric);
    cairo_surface_mark_dirty(details);
    CheckGivesBack(layers, k, Rgb{0, 0, 0}, "black");
    CheckGivesBack(layers, w, Rgb{1, 1, 1}, "white");
    return layers;
}

void PaintTinted(cairo_t* cr, const TintLayers& layers, Rgb colour) {
    const int w = layers.fabric.width(), h = layers.fabric.height();
    Canvas tinted(w, h);
    cairo_set_source_surface(tinted.cr(), layers.fabric.surface(), 0, 0);
    cairo_paint(tinted.cr());
    cairo_surface_t* s = tinted.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint32_t mr = Byte(static_cast<float>(colour.r)), mg = Byte(static_cast<float>(colour.g)),
                   mb = Byte(static_cast<float>(colour.b));
    // As the game's colour modulation does: every channel times the colour's, in bytes.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255,
                           b = (p & 0xFF) * mb / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, layers.details.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

void CopyInto(Canvas& c, const Canvas& from) {
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(c.cr(), from.surface(), 0, 0);
    cairo_paint(c.cr());
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
}

}  // namespace

void AddTintJobs(Jobs& jobs, const std::string& path, int width, int height, ClothDrawing draw) {
    // The two pictures come from one split, made by whichever job runs first and dropped when
    // the second has taken its half.
    struct Shared {
        std::mutex mutex;
        std::optional<TintLayers> layers;
        int taken = 0;
    };
    auto shared = std::make_shared<Shared>();
    auto take = [=](Canvas& c, bool fabric) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->layers) shared->layers.emplace(SplitForTint(width, height, draw));
        CopyInto(c, fabric ? shared->layers->fabric : shared->layers->details);
        if (++shared->taken == 2) shared->layers.reset();
    };
    // The fabric is smooth grey shading: the quicker encoder packs it nearly as tight. The
    // details keep the highest effort, which packs them a fifth smaller.
    jobs.push_back({pp::wardrobe::FabricOf(path), width, height, [=](Canvas& c) { take(c, true); }, kQuickEffort, true});
    jobs.push_back({pp::wardrobe::DetailsOf(path), width, height, [=](Canvas& c) { take(c, false); }, kHighestEffort, true});
}

}  // namespace art
