/*
 * Encodes an RGB picture into a PNG held in a string. EncodePng checks the picture and builds a
 * table of row pointers, then Encode drives libpng, whose output arrives piece by piece in
 * OnWrite. WriteState is shared by the callbacks: it collects the bytes and, on failure, the error
 * message that EncodePng passes on.
 */
#include "PngEncoder.h"

#include <png.h>

#include <vector>

namespace pp::sdl {

namespace {
struct WriteState {
    std::string bytes;
    std::string error;
};

void OnError(png_structp png, png_const_charp message) {
    static_cast<WriteState*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}
// Without a handler of its own, libpng would print warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}
void OnWrite(png_structp png, png_bytep data, png_size_t size) {
    static_cast<WriteState*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), size);
}
// Must exist though it does nothing: given no flush function, libpng uses its default one, which
// treats the io pointer as a FILE.
void OnFlush(png_structp) {}

// The libpng part alone: it reports errors by longjmp, so nothing with a destructor lives here.
bool Encode(WriteState& state, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        state.error = "out of memory";
        return false;
    }
    // An error in the calls below returns here by way of OnError, which has already filled
    // state.error. Bytes written so far stay in state, so the result counts only when true is
    // returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, OnWrite, OnFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    png_write_rows(png, rows, height);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::optional<std::string> EncodePng(const RgbImage& picture, std::string* why) {
    const size_t row = static_cast<size_t>(picture.width) * 3;
    // Rows are packed at 3 bytes a pixel without padding, so a 2 x 2 picture needs 12 bytes. This
    // test keeps the row pointers below within the pixels.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < row * static_cast<size_t>(picture.height)) {
        if (why) *why = "the picture is empty or not whole";
        return std::nullopt;
    }
    WriteState state;
    // Only a first guess at the compressed size: 1000 x 500 pixels reserve 375000 bytes, and the
    // string grows if more come.
    state.bytes.reserve(row * static_cast<size_t>(picture.height) / 4);
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // With 4 rows stored from the bottom, output row 0 takes stored row 3 and output row 3
        // takes stored row 0; no pixels are moved.
        int from = picture.rowsFromBottom ? picture.height - 1 - y : y;
        // libpng only reads the rows it writes.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(picture.pixels.data() + row * static_cast<size_t>(from));
    }
    if (!Encode(state, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), rows.data())) {
        if (why) *why = "the picture cannot be encoded: " + state.error;
        return std::nullopt;
    }
    return std::move(state.bytes);
}

}  // namespace pp::sdl
