#include "PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

struct Encoding {
    int filters;
    int strategy;
};

// The generated pictures are flat colours, soft edges and glows whose straight-alpha colours
// are noisy where the alpha is low: no filter at all usually packs best, the adaptive filters
// win on smooth gradients.
constexpr Encoding kEncodings[] = {
    {PNG_FILTER_NONE, Z_DEFAULT_STRATEGY},
    {PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY},
    {PNG_ALL_FILTERS, Z_FILTERED},
};

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void Flush(png_structp) {}
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

bool Encode(const std::vector<unsigned char>& pixels, int w, int h, bool rgb, const Encoding& how, std::vector<unsigned char>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    const size_t stride = static_cast<size_t>(w) * (rgb ? 3 : 4);
    for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * stride);
    // NOTE: libpng reports errors by longjmp; nothing with a destructor is made below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, how.filters);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, how.strategy);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(cairo_surface_t* surface, const std::string& file) {
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) throw std::runtime_error("not an ARGB32 picture: " + file);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    // Cairo keeps premultiplied colour in native-endian words; PNG wants straight R, G, B(, A) bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * (opaque ? 3 : 4));
    unsigned char* out = pixels.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (opaque) {
                *out++ = static_cast<unsigned char>(r);
                *out++ = static_cast<unsigned char>(g);
                *out++ = static_cast<unsigned char>(b);
            } else if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                out += 4;
            } else {
                // Rounded exactly as Cairo's PNG writer rounds.
                *out++ = static_cast<unsigned char>((r * 255 + a / 2) / a);
                *out++ = static_cast<unsigned char>((g * 255 + a / 2) / a);
                *out++ = static_cast<unsigned char>((b * 255 + a / 2) / a);
                *out++ = static_cast<unsigned char>(a);
            }
        }
    }
    std::vector<unsigned char> best, trial;
    for (const Encoding& how : kEncodings) {
        trial.clear();
        if (Encode(pixels, w, h, opaque, how, trial) && (best.empty() || trial.size() < best.size())) best.swap(trial);
    }
    if (best.empty()) throw std::runtime_error("cannot encode " + file);
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + file);
    bool ok = std::fwrite(best.data(), 1, best.size(), f) == best.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + file);
}

}  // namespace art
