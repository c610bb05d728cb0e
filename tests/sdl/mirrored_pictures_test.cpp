// A picture drawn mirrored at its own size (the curtain's right half) is copied from a mirrored
// texture made once, where SDL's software renderer would make two copies of it at every draw.
// Drawn so, it must give the very pixels SDL's own mirrored draw gives: opaque and with alpha,
// tinted and faded, clipped, across the canvas edge, between pixels (as the curtain slides), and
// at another size (which SDL still mirrors as it draws).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasCheck.h"

namespace {

using namespace pp::test;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

constexpr int kW = 120, kH = 90;

// A picture whose every column differs, so that a mirror shows; with alpha falling off across
// it, or opaque in the canvas's own layout (as the game decodes a picture without alpha).
SurfacePtr Picture(bool alpha) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, alpha ? 32 : 24,
                                                alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24),
                 SDL_FreeSurface);
    if (!s) return s;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * (alpha ? 4 : 3);
            p[0] = static_cast<Uint8>(x * 2), p[1] = static_cast<Uint8>(200 - y), p[2] = static_cast<Uint8>(x * y);
            if (alpha) p[3] = static_cast<Uint8>(std::min(255, 30 + x * 2));
        }
    return s;
}

using Case = PictureCase;

const Case kCases[] = {
    {"opaque", "Sprites/opaque", {200, 300, kW, kH}},
    {"with alpha", "Sprites/alpha", {200, 300, kW, kH}},
    {"tinted and faded", "Sprites/alpha", {640, 900, kW, kH}, {0.5f, 1, 0.8f, 0.6f}},
    {"opaque and faded", "Sprites/opaque", {640, 900, kW, kH}, {1, 1, 1, 0.5f}},
    {"clipped", "Sprites/alpha", {200, 300, kW, kH}, {1, 1, 1, 1}, true, {230, 310, 51, 40}},
    {"across the canvas edges", "Sprites/opaque", {1000, 1870, kW, kH}},
    {"between pixels", "Sprites/alpha", {200.5f, 300.25f, kW, kH}},
    {"between pixels across the left edge", "Sprites/opaque", {-70.4f, 300.75f, kW, kH}},
    {"faded between pixels", "Sprites/alpha", {640.7f, 900.5f, kW, kH}, {1, 1, 1, 0.3f}},
    {"at another size", "Sprites/alpha", {200, 300, 200, 61}},
};

std::vector<pp::DrawItem> Items(const Case& c) {
    return {Solid({0, 0, 1080, 1920}, {0.2f, 0.6f, 0.4f, 1}), c.Item(true)};
}

// The case as SDL's software renderer draws it mirrored itself, from the picture in the layout
// the game decodes it to.
std::vector<Uint8> Reference(const Case& c) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the game draws
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGB888),
                      SDL_FreeSurface);
    RendererPtr r(SDL_CreateSoftwareRenderer(canvas.get()), SDL_DestroyRenderer);
    SDL_SetRenderDrawBlendMode(r.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r.get(), Byte(0.2f), Byte(0.6f), Byte(0.4f), 255);
    SDL_RenderClear(r.get());
    const bool alpha = std::string(c.sprite) == "Sprites/alpha";
    SurfacePtr picture(
        SDL_ConvertSurfaceFormat(Picture(alpha).get(), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888, 0),
        SDL_FreeSurface);
    TexturePtr t(SDL_CreateTexture(r.get(), picture->format->format, SDL_TEXTUREACCESS_STREAMING, kW, kH),
                 SDL_DestroyTexture);
    SDL_UpdateTexture(t.get(), nullptr, picture->pixels, picture->pitch);
    SDL_SetTextureColorMod(t.get(), Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t.get(), Byte(c.color.a));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    if (c.clipped) {
        SDL_Rect clip{static_cast<int>(c.clip.x), static_cast<int>(c.clip.y), static_cast<int>(c.clip.w),
                      static_cast<int>(c.clip.h)};
        SDL_RenderSetClipRect(r.get(), &clip);
    }
    SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    SDL_RenderCopyExF(r.get(), t.get(), nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    return ReadCanvas(r.get());
}

class MirroredPictures : public PictureFolderTest {
protected:
    MirroredPictures() : PictureFolderTest("mirrored-pictures") {}
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "assets/Sprites");
        ASSERT_EQ(IMG_SavePNG(Picture(true).get(), (dir_ / "assets/Sprites/alpha.png").c_str()), 0) << IMG_GetError();
        ASSERT_EQ(IMG_SavePNG(Picture(false).get(), (dir_ / "assets/Sprites/opaque.png").c_str()), 0) << IMG_GetError();
    }
    // Each case on a canvas of its own, so that it is drawn whole.
    std::vector<Uint8> Draw(const Case& c) { return DrawFrame(*HeadlessBackend("assets", "data"), Items(c)); }
};

TEST_F(MirroredPictures, DrawExactlyAsSdlMirrorsThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferingBytes(Draw(c), Reference(c)), 0u) << "bytes that differ from SDL's own mirrored draw";
    }
}

}  // namespace
