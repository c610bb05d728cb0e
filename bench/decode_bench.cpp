// How fast the shipped pictures decode, with the game's decoder (libpng, straight into the
// texture's memory) against the alternatives, each into a buffer of the picture's size as a
// locked texture would be:
//   game     the game's PngDecoder (libpng, reading the file)
//   libpng   libpng from memory, with CRC and Adler-32 checks skipped
//   sdl      SDL_image's IMG_Load (libpng through SDL_RWops, into a new surface)
//   stb      stb_image from memory (into its own buffer, then copied)
//   spng     spng from memory
//   webp     the same pixels as lossless WebP (encoded here, exact colours kept), libwebp
// Every decoder must give the game's pixels; the CPU time of a pass over every picture is taken
// RUNS times (default 5) and the least printed, with its ratio to the game's decoder.
//
//   petalpress_decode [--runs N] [--limit N] ASSET_DIR
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <spng.h>
#include <stb/stb_image.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/PngDecoder.h"

namespace {

namespace fs = std::filesystem;

// One PNG with what the decoders need: the file's name for the game's, its bytes for those that
// read memory, and the WebP form that main fills in before timing.
struct Picture {
    std::string file;
    std::vector<unsigned char> png, webp;
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;  // RGBA, as the game decodes it
};

// Counts the CPU time of the whole process, all threads together, so time spent waiting is left
// out.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Reads the size from the fixed start of a PNG: 8 bytes of signature, 4 of chunk length, the name
// IHDR at 12, then width at 16 and height at 20, both big-endian. The bytes 00 00 04 38 give 4 *
// 256 + 56 = 1080. The 24-byte minimum covers the last byte read.
bool PngSize(const std::vector<unsigned char>& png, int& w, int& h) {
    if (png.size() < 24 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return false;
    auto be = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    w = be(16), h = be(20);
    return w > 0 && h > 0;
}

// Opens the file by its path on each call, so reading it counts towards this decoder's time. Its
// output is also what main compares the others with.
bool Game(const Picture& p, unsigned char* out) { return pp::sdl::DecodePng(p.file, p.w, p.h, out, p.w * 4, true).ok; }

// The read position in a PNG held in memory. It starts at 8, past the signature, and must agree
// with the count given to png_set_sig_bytes.
struct Reader {
    const std::vector<unsigned char>* data;
    size_t at = 8;
};

// Decodes straight into `out`, which must hold w * h * 4 bytes. The size comes from the Picture
// and not from libpng, so p.w and p.h must be those of the PNG.
bool Libpng(const Picture& p, unsigned char* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&p.png};
    std::vector<png_bytep> rows(static_cast<size_t>(p.h));
    // libpng reports an error by jumping back here, where the structs are freed and the decode
    // fails. The reader and the rows are set up before this point, so the jump does not skip their
    // construction.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, [](png_structp s, png_bytep to, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(s));
        // png_error does not return, so a file that ends early never reaches the copy.
        if (r->at + n > r->data->size()) png_error(s, "short");
        std::memcpy(to, r->data->data() + r->at, n);
        r->at += n;
    });
    png_set_sig_bytes(png, 8);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    // Together these four bring the PNG colour types to 8-bit RGBA: palettes, low-depth greys and
    // tRNS transparency are expanded, 16-bit samples cut to 8, grey spread to RGB, and an opaque
    // alpha byte put after the colour where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Has to follow the transformations, since it applies them to the row layout that
    // png_read_image then writes.
    png_read_update_info(png, info);
    // Each row pointer leads into `out`, so no copy is needed afterwards. At a width of 1080, row
    // 2 starts at byte 2 * 1080 * 4 = 8640.
    for (int y = 0; y < p.h; ++y) rows[static_cast<size_t>(y)] = out + static_cast<size_t>(y) * p.w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool Sdl(const Picture& p, unsigned char* out) {
    // The final 1 makes SDL_image close the stream, whether or not the load succeeds.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(p.png.data(), static_cast<int>(p.png.size())), 1);
    if (!s) return false;
    // The surface has whatever format the loader chose, so it is converted to RGBA byte order for
    // the comparison; this conversion is part of the measured time.
    bool ok =
        SDL_ConvertPixels(p.w, p.h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, out, p.w * 4) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Asks for 4 channels whatever the file holds; `n` receives the file's own channel count and is
// not used.
bool Stb(const Picture& p, unsigned char* out) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(p.png.data(), static_cast<int>(p.png.size()), &w, &h, &n, 4);
    if (!px) return false;
    std::memcpy(out, px, static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

// Tells spng to use chunks without acting on their CRC and to skip the Adler-32 check, much as
// Libpng does. spng returns 0 on success.
bool Spng(const Picture& p, unsigned char* out) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
    spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_png_buffer(ctx, p.png.data(), p.png.size());
    int rc = spng_decode_image(ctx, out, static_cast<size_t>(p.w) * p.h * 4, SPNG_FMT_RGBA8, 0);
    spng_ctx_free(ctx);
    return rc == 0;
}

bool Webp(const Picture& p, unsigned char* out) {
    return WebPDecodeRGBAInto(p.webp.data(), p.webp.size(), out, static_cast<size_t>(p.w) * p.h * 4, p.w * 4) !=
           nullptr;
}

// Makes the lossless copy that Webp decodes. A failed encode returns an empty vector; the decode
// of it then fails and main marks the webp row as differing.
std::vector<unsigned char> EncodeWebp(const Picture& p) {
    WebPConfig config;
    WebPConfigInit(&config);
    WebPConfigLosslessPreset(&config, 6);
    config.exact = 1;  // keep the colour of transparent pixels: pixel-identical
    WebPPicture pic;
    WebPPictureInit(&pic);
    // Selects ARGB input instead of YUV, which would not keep the colours exactly. It must be set
    // before the import.
    pic.use_argb = 1;
    pic.width = p.w;
    pic.height = p.h;
    WebPPictureImportRGBA(&pic, p.pixels.data(), p.w * 4);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    std::vector<unsigned char> out;
    // Copies the bytes out before WebPMemoryWriterClear frees the writer's memory.
    if (WebPEncode(&config, &pic)) out.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&pic);
    WebPMemoryWriterClear(&writer);
    return out;
}

}  // namespace

// Loads the pictures and encodes their WebP copies first, so that neither is timed, then runs the
// decoders one after another over the same list.
int main(int argc, char** argv) {
    int runs = 5;
    size_t limit = 0;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // At least one run is forced, so `best` always holds a measured time. An option given last
        // without its value falls through and is taken as the directory.
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--limit" && i + 1 < argc) limit = static_cast<size_t>(std::atoi(argv[++i]));
        else dir = a;
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: petalpress_decode [--runs N] [--limit N] ASSET_DIR\n");
        return 2;
    }
    std::vector<Picture> pictures;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".png") {
            Picture p;
            p.file = e.path().string();
            std::ifstream in(p.file, std::ios::binary);
            p.png.assign(std::istreambuf_iterator<char>(in), {});
            if (!PngSize(p.png, p.w, p.h)) continue;
            p.pixels.resize(static_cast<size_t>(p.w) * p.h * 4);
            // Fills in the reference pixels; a picture the game's decoder refuses is left out for
            // all decoders.
            if (!Game(p, p.pixels.data())) continue;
            pictures.push_back(std::move(p));
        }
    // Directory order is unspecified, so sorting before the cut makes --limit pick the same
    // pictures each time.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.file < b.file; });
    if (limit && pictures.size() > limit) pictures.resize(limit);
    size_t pngBytes = 0, webpBytes = 0, pixelBytes = 0;
    for (Picture& p : pictures) {
        p.webp = EncodeWebp(p);
        pngBytes += p.png.size(), webpBytes += p.webp.size(), pixelBytes += p.pixels.size();
    }
    std::printf("%zu pictures: %.1f MB as PNG, %.1f MB as lossless WebP, %.1f MB decoded\n", pictures.size(),
                pngBytes / 1e6, webpBytes / 1e6, pixelBytes / 1e6);

    struct Decoder {
        const char* name;
        const char* what;
        std::function<bool(const Picture&, unsigned char*)> decode;
    } decoders[] = {
        {"game", "the game's libpng decoder, from the file", Game},
        {"libpng", "libpng from memory, no CRC or Adler-32 checks", Libpng},
        {"sdl", "SDL_image IMG_Load (libpng), new surface", Sdl},
        {"stb", "stb_image, own buffer then copied", Stb},
        {"spng", "spng, no Adler-32 check", Spng},
        {"webp", "lossless WebP, libwebp", Webp},
    };
    std::vector<unsigned char> out;
    double gameSeconds = 0;
    std::printf("%-8s %10s %8s  %s\n", "decoder", "CPU ms", "ratio", "");
    for (const Decoder& d : decoders) {
        bool same = true;
        double best = 1e30;
        for (int r = 0; r < runs; ++r) {
            double t0 = CpuSeconds();
            for (const Picture& p : pictures) {
                // Shared by all decoders. Shrinking a vector keeps its capacity, so once it has
                // held the largest picture it is not allocated again.
                out.resize(p.pixels.size());
                if (!d.decode(p, out.data())) same = false;
                // Only the first pass compares pixels, and it does so inside the timed span; later
                // passes time the decoding without it, and the least of all passes is kept.
                if (r == 0 && out != p.pixels) same = false;
            }
            best = std::min(best, CpuSeconds() - t0);
        }
        // Set by the first decoder in the table, so the game's has to stay first. A best of 0.2 s
        // against its 0.5 s prints as 0.400.
        if (gameSeconds == 0) gameSeconds = best;
        std::printf("%-8s %10.1f %8.3f  %s%s\n", d.name, best * 1000, best / gameSeconds, d.what,
                    same ? "" : "  (PIXELS DIFFER)");
    }
    return 0;
}
