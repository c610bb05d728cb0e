// The reference the game is measured against: a plain SDL2 program of our own that shows the
// screens the game shows, as a good SDL2 program would (bench/PlainDraw.h): pictures decoded on
// as many threads as the game uses, each scaled once to its drawn size, opaque ones copied
// without blending, text rendered once; nothing of the game's runtime.
//
//   petalpress_plain [--frames N] [--window] [--threads N] [--fonts DIR] [--save PNG] LIST...
// Each LIST (written by `petalpress_bench --write-lists DIR`) is one screen's first frame: its
// pictures and words are loaded and drawn once, then freed before the next LIST, as a change of
// screen does. Headless it draws on a 1080 x 1920 software canvas as the game does; with --window
// into a 540 x 960 window (software renderer) at the window's scale, and shows each frame. With
// --frames the last LIST is drawn N more times and the mean frame time is printed; --save writes
// the headless canvas as a PNG, to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlainDraw.h"

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    int frames = 0;
    bool window = false;
    // As many decoding threads as the game takes on this machine.
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 4u));
    std::string fonts = ".";
    std::string save;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--fonts" && i + 1 < argc) fonts = argv[++i];
        else if (a == "--window") window = true;
        else if (a == "--save" && i + 1 < argc) save = argv[++i];
        else lists.push_back(a);
    }
    if (lists.empty()) {
        std::fprintf(
            stderr,
            "usage: petalpress_plain [--frames N] [--window] [--threads N] [--fonts DIR] [--save PNG] LIST...\n");
        return 2;
    }
    if (!window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* win = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* r = nullptr;
    if (window) {
        win = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    } else {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
        r = SDL_CreateSoftwareRenderer(canvas);
    }
    if (!r) {
        std::fprintf(stderr, "petalpress_plain: %s\n", SDL_GetError());
        return 1;
    }
    float scale = window ? 0.5f : 1.0f;
    std::unique_ptr<plain::Screen> screen;
    double firstMs = 0;
    for (const std::string& list : lists) {
        screen.reset();
        screen = std::make_unique<plain::Screen>(r, plain::ReadList(list), fonts, threads, scale);
        screen->Draw();
        if (window) SDL_RenderPresent(r);
        firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    std::printf("first frame %.1f ms\n", firstMs);
    if (frames > 0) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            screen->Draw();
            if (window) SDL_RenderPresent(r);
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
        std::printf("frame %.3f ms\n", ms);
    }
    if (!save.empty() && canvas && IMG_SavePNG(canvas, save.c_str()) != 0)
        std::fprintf(stderr, "petalpress_plain: %s\n", IMG_GetError());
    screen.reset();
    SDL_DestroyRenderer(r);
    if (canvas) SDL_FreeSurface(canvas);
    if (win) SDL_DestroyWindow(win);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
