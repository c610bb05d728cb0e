// Decoding the shipped pictures: the game's WebP path against its PNG path (libpng straight into
// memory), and SDL_image's IMG_Load of each file as a plain program would decode them. Every
// picture the generator draws, decoded once a pass; the passes alternate so the machine's noise
// falls on all four alike, and the medians are printed as ratios to the game's PNG path.
//   picture_decode_bench [PASSES]     (default 9)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/PngDecoder.h"
#include "platform/sdl/WebpDecoder.h"

namespace {

namespace fs = std::filesystem;

// One picture in both forms, with the size and alpha flag from its WebP header; both of the game's
// decoders are given these same values.
struct Item {
    std::string png, webp;
    int w = 0, h = 0;
    bool alpha = true;
};

std::vector<Item> Pictures() {
    std::vector<Item> out;
    const fs::path pngRoot = PETALPRESS_PICTURE_PNG_DIR, webpRoot = PETALPRESS_ASSET_DIR;
    for (const auto& e : fs::recursive_directory_iterator(pngRoot)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        fs::path rel = fs::relative(e.path(), pngRoot).replace_extension(".webp");
        auto head = pp::sdl::ReadWebpHeader((webpRoot / rel).string());
        if (!head) continue;
        out.push_back({e.path().string(), (webpRoot / rel).string(), head->width, head->height, head->alpha});
    }
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.png < b.png; });
    return out;
}

// Takes a copy, so sorting leaves the caller's times in order. With an even count it gives the
// upper of the two middle values: index 2 of 4. The list must not be empty, which the minimum of
// one pass ensures.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::vector<Item> items = Pictures();
    if (items.empty()) {
        std::fprintf(stderr, "picture_decode_bench: no pictures under %s; build the assets first\n",
                     PETALPRESS_ASSET_DIR);
        return 2;
    }
    size_t largest = 0, pngBytes = 0, webpBytes = 0;
    for (const Item& it : items) {
        // Sizes one buffer for the biggest picture, at 4 bytes a pixel. The game's decoders reuse
        // it, so its allocation stays out of their times.
        largest = std::max(largest, static_cast<size_t>(it.w) * it.h * 4);
        pngBytes += fs::file_size(it.png);
        webpBytes += fs::file_size(it.webp);
    }
    std::vector<unsigned char> buffer(largest);
    // Called before the first pass, so that setting up the codecs is not charged to whichever way
    // loads first.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    bool failed = false;
    auto game = [&](bool webp) {
        for (const Item& it : items) {
            auto r = webp ? pp::sdl::DecodeWebp(it.webp, it.w, it.h, buffer.data(), it.w * 4, it.alpha)
                          : pp::sdl::DecodePng(it.png, it.w, it.h, buffer.data(), it.w * 4, it.alpha);
            // Sticky across pictures and passes: one failure is enough to end the program without
            // printing times.
            failed |= !r.ok;
        }
    };
    // IMG_Load allocates a new surface for each picture, and both that and the freeing count
    // towards the time. SDL_FreeSurface accepts the null of a failed load.
    auto plain = [&](bool webp) {
        for (const Item& it : items) {
            SDL_Surface* s = IMG_Load((webp ? it.webp : it.png).c_str());
            failed |= s == nullptr;
            SDL_FreeSurface(s);
        }
    };
    struct Way {
        const char* name;
        std::function<void()> run;
        std::vector<double> ms;
    };
    // The first entry is the reference for the ratios below, so the game's PNG way must stay at
    // the front.
    std::vector<Way> ways = {{"game, PNG (libpng into place)", [&] { game(false); }, {}},
                             {"game, WebP (libwebp into place)", [&] { game(true); }, {}},
                             {"IMG_Load, PNG", [&] { plain(false); }, {}},
                             {"IMG_Load, WebP", [&] { plain(true); }, {}}};
    for (int p = 0; p < passes; ++p)
        for (Way& w : ways) {
            auto t0 = std::chrono::steady_clock::now();
            w.run();
            w.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    IMG_Quit();
    if (failed) {
        std::fprintf(stderr, "picture_decode_bench: a picture could not be decoded\n");
        return 1;
    }
    std::printf("%zu pictures, %.1f MB PNG, %.1f MB WebP; median of %d passes over all of them:\n", items.size(),
                pngBytes / 1e6, webpBytes / 1e6, passes);
    // The reference's own row therefore prints 1.00; a way with a median of 30 ms against its 40
    // ms prints 0.75.
    const double reference = Median(ways[0].ms);
    for (const Way& w : ways)
        std::printf("  %-34s %8.1f ms  ratio %.2f\n", w.name, Median(w.ms), Median(w.ms) / reference);
    return 0;
}
