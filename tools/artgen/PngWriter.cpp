/*
 * Turns a Cairo picture into straight RGB or RGBA bytes, compresses them to PNG in memory through
 * libpng, and puts the result on disk in one step. The surface overload of WritePng runs
 * Straighten first and then joins the overload that takes straight pixels, which calls Encode and
 * hands the chosen bytes to WriteFileAtomically. The `opaque` flag found by Straighten fixes three
 * or four bytes a pixel, and Encode has to be given the same flag because it computes its row
 * length from it.
 */
#include "PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <atomic>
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

// libpng hands over its output in pieces; each is added to the vector registered in Encode, so
// competing encodings can be compared by size before a file is touched.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void Flush(png_structp) {}
// libpng does not allow an error handler to return. The jump lands at the setjmp in Encode, which
// frees the structs and returns false.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Appends to `out` without clearing it, so callers pass it empty; after a failure it may hold part
// of a PNG.
bool Encode(const std::vector<unsigned char>& pixels, int w, int h, bool rgb, const Encoding& how, int level,
            std::vector<unsigned char>& out) {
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
    // The compression settings must be in place before image data is written, because libpng sets
    // up its zlib stream from them.
    png_set_compression_level(png, level);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, how.strategy);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

StraightPixels Straighten(cairo_surface_t* surface) {
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) throw std::runtime_error("not an ARGB32 picture");
    StraightPixels out;
    const int w = out.width = cairo_image_surface_get_width(surface);
    const int h = out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Stops at the first pixel that is not fully opaque: the break leaves the row and the loop
    // condition ends the scan.
    for (int y = 0; y < h && out.opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                out.opaque = false;
                break;
            }
    }
    // Cairo keeps premultiplied colour in native-endian words; the files want straight bytes.
    out.bytes.resize(static_cast<size_t>(w) * h * (out.opaque ? 3 : 4));
    unsigned char* o = out.bytes.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            // Each colour c becomes c * 255 / a, with a / 2 added to round to nearest: 64 under
            // alpha 128 gives (16320 + 64) / 128 = 128. Premultiplied colour is at most a, which
            // keeps the result within 255.
            const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (out.opaque) {
                *o++ = static_cast<unsigned char>(r);
                *o++ = static_cast<unsigned char>(g);
                *o++ = static_cast<unsigned char>(b);
            } else if (a == 0) {
                // Handled apart because the formula below would divide by zero.
                o[0] = o[1] = o[2] = o[3] = 0;
                o += 4;
            } else {
                // Rounded exactly as Cairo's PNG writer rounds.
                *o++ = static_cast<unsigned char>((r * 255 + a / 2) / a);
                *o++ = static_cast<unsigned char>((g * 255 + a / 2) / a);
                *o++ = static_cast<unsigned char>((b * 255 + a / 2) / a);
                *o++ = static_cast<unsigned char>(a);
            }
        }
    }
    return out;
}

void WriteFileAtomically(const std::string& file, const std::vector<unsigned char>& bytes) {
    // Unique per process and call: two builds may write the same file of a shared cache at once.
    static std::atomic<unsigned> counter{0};
    // The temporary file lies beside the target, hence in the same directory, because rename
    // cannot move a file across file systems.
    const std::string temporary = file + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + file);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail to reach the disk only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + file);
    }
}

void WritePng(const StraightPixels& pixels, const std::string& file, bool quick) {
    std::vector<unsigned char> best, trial;
    if (quick) {
        if (!Encode(pixels.bytes, pixels.width, pixels.height, pixels.opaque, kEncodings[0], Z_DEFAULT_COMPRESSION, best))
            best.clear();
    } else {
        for (const Encoding& how : kEncodings) {
            trial.clear();
            // One successful attempt is enough, and on equal sizes the earlier encoding stays. The
            // swap leaves the old best in `trial`, which is cleared on the next round.
            if (Encode(pixels.bytes, pixels.width, pixels.height, pixels.opaque, how, Z_BEST_COMPRESSION, trial) &&
                (best.empty() || trial.size() < best.size()))
                best.swap(trial);
        }
    }
    if (best.empty()) throw std::runtime_error("cannot encode " + file);
    WriteFileAtomically(file, best);
}

void WritePng(cairo_surface_t* surface, const std::string& file) { WritePng(Straighten(surface), file); }

}  // namespace art
