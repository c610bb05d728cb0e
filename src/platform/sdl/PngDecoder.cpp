/*
 * Decodes a PNG with libpng directly into memory the caller owns. DecodePng opens the file, checks
 * its size, asks libpng for one 32-bit layout and then points the rows at the caller's buffer.
 * Failures inside libpng go through OnError, which saves the message and jumps back into
 * DecodePng, where the structures are freed.
 */
#include "PngDecoder.h"

#include <SDL_endian.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace pp::sdl {

namespace {
struct ReadState {
    std::string error;
};

// libpng requires an error handler not to return. The message is copied before the jump, into
// state that outlives the read structure.
void OnError(png_structp png, png_const_charp message) {
    static_cast<ReadState*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

PictureDecoded DecodePng(const std::string& file, int width, int height, void* pixels, int pitch, bool alpha) {
    PictureDecoded out;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        out.error = "cannot open it";
        return out;
    }
    ReadState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.error = "out of memory";
        return out;
    }
    // Made before setjmp, so its destructor still runs on the error path, which leaves by an
    // ordinary return.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // NOTE: libpng reports errors by longjmp; nothing with a destructor is made below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.error = state.error;
        return out;
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    // The caller's buffer was sized for `width` x `height`; reading a file of another size would
    // write outside it or leave part of it unfilled.
    if (static_cast<int>(png_get_image_width(png, info)) != width || static_cast<int>(png_get_image_height(png, info)) != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.error = "its size changed while the game ran";
        return out;
    }
    // Every kind of PNG becomes 8-bit RGBA with straight alpha, the values as stored: the same
    // pixels SDL_image gives.
    if (!alpha && png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.needsAlpha = true;
        out.error = "it has transparent colours";
        return out;
    }
    // Palettes and grey below 8 bits become full bytes, and a tRNS colour key becomes an alpha
    // channel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (alpha) {
        // Adds an alpha of 255 where the file has no alpha channel; existing alpha is kept.
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        // RGB888 is one 32-bit word 0x00RRGGBB: B, G, R, X in memory on a little-endian machine.
        bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
        if (little) png_set_bgr(png);
        png_set_filler(png, 0xFF, little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    // Puts the transformations requested above into effect, so they must all come before it.
    png_read_update_info(png, info);
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = static_cast<png_bytep>(pixels) + static_cast<size_t>(y) * pitch;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.ok = true;
    // Without alpha the fourth byte is no transparency, so the pixels are not scanned.
    out.opaque = !alpha || EveryPixelOpaque(pixels, width, height, pitch);
    return out;
}

}  // namespace pp::sdl
