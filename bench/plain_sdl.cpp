// The reference the game is measured against: a plain SDL2 program of our own that loads the
// pictures a screen draws and draws them, as an SDL2 program does it without any runtime around
// it: IMG_Load, SDL_CreateTextureFromSurface (blending what has alpha), a clear and one
// SDL_RenderCopyF per picture, on the same headless 1080 x 1920 software canvas the game uses.
//
//   petalpress_plain [--frames N] LIST...
// Each LIST (written by `petalpress_bench --write-lists DIR`) is one screen's first frame: its
// pictures are loaded and drawn once, then freed before the next LIST, as a screen change does.
// With --frames the last LIST is drawn N more times and the mean frame time is printed.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "PlainDraw.h"

using plain::Item;

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    int frames = 0;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else lists.push_back(a);
    }
    if (lists.empty()) {
        std::fprintf(stderr, "usage: petalpress_plain [--frames N] LIST...\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    std::map<std::string, SDL_Texture*> textures;
    std::vector<Item> items;
    double firstMs = 0;
    for (const std::string& list : lists) {
        for (auto& [file, t] : textures) SDL_DestroyTexture(t);
        textures.clear();
        items = plain::ReadList(list);
        for (const Item& it : items) {
            if (!it.picture || textures.count(it.file)) continue;
            SDL_Surface* s = IMG_Load(it.file.c_str());
            textures[it.file] = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
            if (s) SDL_FreeSurface(s);
        }
        plain::Draw(r, items, textures);
        firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    std::printf("first frame %.1f ms\n", firstMs);
    if (frames > 0) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) plain::Draw(r, items, textures);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
        std::printf("frame %.3f ms\n", ms);
    }
    for (auto& [file, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
