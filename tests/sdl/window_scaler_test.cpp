// A software window's canvas is scaled into the window by WindowScaler with a scratch surface it
// keeps, where SDL's software renderer makes one at every copy. The window must get the very
// pixels SDL's own copy of the canvas texture (a render target, as the game's was) gives it: whole
// and in parts, letterboxed between pixels, 1:1, and over what the window showed before. The
// canvas's alpha is not 255 everywhere (text and mirrored pictures leave 254 and less at their
// edges), so a blend where SDL copies would show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "CanvasCheck.h"
#include "platform/sdl/WindowScaler.h"

namespace {

using namespace pp::test;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// Pixels that change from one to the next, in every channel and in alpha (0, 1, 254 and 255 among them).
void Noise(SDL_Surface* s, uint32_t seed, bool keepAlpha) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint32_t v = seed >> 8 | (seed << 24);
            if (keepAlpha)
                v = (v & 0x00FFFFFFu) | ((x + y) % 5 == 0 ? 0xFF000000u : (x % 7 == 0 ? 0x01000000u : v & 0xFF000000u));
            row[x] = v;
        }
    }
}

SurfacePtr Surface(int w, int h, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
}

std::vector<Uint8> Bytes(const SDL_Surface* s) {
    std::vector<Uint8> out;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        out.insert(out.end(), row, row + static_cast<size_t>(s->w) * 4);
    }
    return out;
}

// One present: a window size and what of the canvas goes where (nothing given: clear, then all).
struct ScaleCase {
    const char* name;
    int windowW, windowH;
    std::vector<std::pair<SDL_Rect, SDL_FRect>> copies;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class WindowScalerTest : public ::testing::TestWithParam<ScaleCase> {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        canvas_ = Surface(kCanvasW, kCanvasH, SDL_PIXELFORMAT_ARGB8888).release();
        Noise(canvas_, 7, true);
    }
    static void TearDownTestSuite() { SDL_FreeSurface(canvas_); }
    static SDL_Surface* canvas_;
};
SDL_Surface* WindowScalerTest::canvas_ = nullptr;

TEST_P(WindowScalerTest, GivesTheWindowThePixelsOfSdlsOwnCopy) {
    const ScaleCase& c = GetParam();
    // SDL: a software renderer on a window's layout copies the canvas texture (of the same pixels) into it.
    SurfacePtr sdlWindow = Surface(c.windowW, c.windowH, SDL_PIXELFORMAT_RGB888);
    SurfacePtr ownWindow = Surface(c.windowW, c.windowH, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(sdlWindow && ownWindow);
    Noise(sdlWindow.get(), 11, false);
    std::memcpy(ownWindow->pixels, sdlWindow->pixels, static_cast<size_t>(ownWindow->pitch) * ownWindow->h);
    RendererPtr r(SDL_CreateSoftwareRenderer(sdlWindow.get()), SDL_DestroyRenderer);
    ASSERT_TRUE(r);
    TexturePtr texture(
        SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH),
        SDL_DestroyTexture);
    ASSERT_TRUE(texture);
    ASSERT_EQ(SDL_UpdateTexture(texture.get(), nullptr, canvas_->pixels, canvas_->pitch), 0);

    pp::sdl::WindowScaler scaler;
    if (c.copies.empty()) {
        SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
        SDL_RenderClear(r.get());
        const float scale = std::min(c.windowW / 1080.0f, c.windowH / 1920.0f);
        SDL_FRect box{(c.windowW - 1080 * scale) / 2, (c.windowH - 1920 * scale) / 2, 1080 * scale, 1920 * scale};
        SDL_RenderCopyF(r.get(), texture.get(), nullptr, &box);
        pp::sdl::WindowScaler::Clear(ownWindow.get());
        EXPECT_TRUE(scaler.Show(canvas_, SDL_Rect{0, 0, kCanvasW, kCanvasH}, box, ownWindow.get()));
    }
    for (const auto& [src, dst] : c.copies) {
        SDL_RenderCopyF(r.get(), texture.get(), &src, &dst);
        EXPECT_TRUE(scaler.Show(canvas_, src, dst, ownWindow.get()));
    }
    SDL_RenderFlush(r.get());
    EXPECT_EQ(DifferingBytes(Bytes(sdlWindow.get()), Bytes(ownWindow.get())), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Presents, WindowScalerTest,
    ::testing::Values(ScaleCase{"WholeAtHalfSize", 540, 960, {}},
                      ScaleCase{"WholeLetterboxedBetweenPixels", 601, 877, {}},
                      ScaleCase{"WholeWiderThanTall", 1000, 700, {}}, ScaleCase{"WholeOneToOne", 1080, 1920, {}},
                      ScaleCase{"PartsAtHalfSize",
                                540,
                                960,
                                {{{10, 20, 301, 97}, {5, 10, 150.5f, 48.5f}},
                                 {{1076, 0, 4, 1920}, {538, 0, 2, 960}},  // the last column
                                 {{0, 1917, 1080, 3}, {0, 958.5f, 540, 1.5f}},
                                 {{500, 500, 1, 1}, {250, 250, 0.5f, 0.5f}}}},  // less than a window pixel: nothing
                      ScaleCase{"PartsLetterboxedBetweenPixels",
                                601,
                                877,
                                {{{33, 47, 509, 311}, {94.9f, 21.46f, 232.4f, 142.0f}},
                                 {{1070, 1900, 10, 20}, {561.2f, 867.4f, 4.57f, 9.13f}}}},
                      ScaleCase{"PartsOneToOne", 1080, 1920, {{{100, 200, 300, 400}, {100, 200, 300, 400}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowScaler, KeepsItsScratchSurfaceFromCopyToCopy) {
    SurfacePtr canvas = Surface(kCanvasW, kCanvasH, SDL_PIXELFORMAT_ARGB8888);
    SurfacePtr window = Surface(540, 960, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(canvas && window);
    pp::sdl::WindowScaler scaler;
    ASSERT_TRUE(scaler.Show(canvas.get(), SDL_Rect{0, 0, kCanvasW, kCanvasH}, SDL_FRect{0, 0, 540, 960}, window.get()));
    const void* scratch = scaler.Scratch();
    ASSERT_NE(scratch, nullptr);
    // Smaller parts and the whole again reuse it.
    ASSERT_TRUE(scaler.Show(canvas.get(), SDL_Rect{100, 100, 200, 200}, SDL_FRect{50, 50, 100, 100}, window.get()));
    ASSERT_TRUE(scaler.Show(canvas.get(), SDL_Rect{0, 0, kCanvasW, kCanvasH}, SDL_FRect{0, 0, 540, 960}, window.get()));
    EXPECT_EQ(scaler.Scratch(), scratch);
}

}  // namespace
