// A picture of one colour throughout (the veil behind a dialog) is drawn by repeating a small
// tile of that colour instead of holding a copy stretched to the size drawn. Drawn so, it must
// give the very pixels SDL gives from the stretched copy: at any place, across the canvas edge,
// clipped, tinted and faded, opaque, and when only a part under it is drawn again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasCheck.h"
#include "platform/sdl/ScaledCopy.h"

namespace {

using namespace pp::test;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

constexpr int kSide = 16;  // of the veil as stored

SurfacePtr Veil(Uint8 alpha) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!s) return s;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 0x49, p[1] = 0x39, p[2] = 0x5C, p[3] = alpha;
        }
    return s;
}

using Case = PictureCase;

const Case kCases[] = {
    {"over the whole canvas", "Sprites/veil", {0, 0, 1080, 1920}},
    {"between pixels", "Sprites/veil", {101.5f, 33.25f, 333, 77}},
    {"across the canvas edges", "Sprites/veil", {-37, 1500, 1200, 700}},
    {"clipped", "Sprites/veil", {0, 0, 1080, 1920}, {1, 1, 1, 1}, true, {230.5f, 400, 301, 259}},
    {"tinted and faded", "Sprites/veil", {20, 40, 1000, 1800}, {0.4f, 1, 0.7f, 0.55f}},
    {"opaque", "Sprites/block", {300, 300, 517, 903}},
};

// The backdrop a case draws over: two solids, so that a blend shows; `moved` shifts the small one.
std::vector<pp::DrawItem> Backdrop(bool moved) {
    return {Solid({0, 0, 1080, 1920}, {0.2f, 0.6f, 0.4f, 1}),
            Solid({moved ? 260.0f : 200.0f, 450, 140, 90}, {0.9f, 0.8f, 0.1f, 1})};
}

std::vector<pp::DrawItem> Items(const Case& c, bool moved) {
    std::vector<pp::DrawItem> items = Backdrop(moved);
    items.push_back(c.Item());
    return items;
}

// The case as SDL draws it from the veil stretched whole to the size planned, copied 1:1.
std::vector<Uint8> Reference(const Case& c, bool moved) {
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGB888),
                      SDL_FreeSurface);
    RendererPtr r(SDL_CreateSoftwareRenderer(canvas.get()), SDL_DestroyRenderer);
    for (const pp::DrawItem& s : Backdrop(moved)) {
        SDL_SetRenderDrawBlendMode(r.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r.get(), Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), 255);
        SDL_FRect dst{s.rect.x, s.rect.y, s.rect.w, s.rect.h};
        SDL_RenderFillRectF(r.get(), &dst);
    }
    const bool opaque = std::string(c.sprite) == "Sprites/block";
    SurfacePtr veil = Veil(opaque ? 255 : 0x99);
    SDL_Rect clip{0, 0, kCanvasW, kCanvasH};
    if (c.clipped)
        clip = {static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                static_cast<int>(std::ceil(c.clip.x + c.clip.w) - std::floor(c.clip.x)),
                static_cast<int>(std::ceil(c.clip.y + c.clip.h) - std::floor(c.clip.y))};
    SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    const pp::sdl::ScaledCopy plan = pp::sdl::PlanScaledCopy(kSide, kSide, dst, clip, kCanvasW, kCanvasH);
    SurfacePtr stretched(SDL_CreateRGBSurfaceWithFormat(0, plan.w, plan.h, 32, SDL_PIXELFORMAT_RGBA32),
                         SDL_FreeSurface);
    SDL_Rect source = plan.source;
    EXPECT_EQ(SDL_SoftStretchLinear(veil.get(), &source, stretched.get(), nullptr), 0) << SDL_GetError();
    TexturePtr t(SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, plan.w, plan.h),
                 SDL_DestroyTexture);
    SDL_UpdateTexture(t.get(), nullptr, stretched->pixels, stretched->pitch);
    SDL_SetTextureColorMod(t.get(), Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t.get(), Byte(c.color.a));
    SDL_SetTextureBlendMode(t.get(), opaque && c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r.get(), &clip);
    SDL_Rect at{plan.at.x, plan.at.y, plan.w, plan.h};
    SDL_RenderCopy(r.get(), t.get(), nullptr, &at);
    return ReadCanvas(r.get());
}

class UniformPictures : public PictureFolderTest {
protected:
    UniformPictures() : PictureFolderTest("uniform-pictures") {}
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "assets/Sprites");
        ASSERT_EQ(IMG_SavePNG(Veil(0x99).get(), (dir_ / "assets/Sprites/veil.png").c_str()), 0) << IMG_GetError();
        ASSERT_EQ(IMG_SavePNG(Veil(255).get(), (dir_ / "assets/Sprites/block.png").c_str()), 0) << IMG_GetError();
        backend_ = HeadlessBackend("assets", "data");
    }
    void TearDown() override { backend_.reset(); }
    std::vector<Uint8> Draw(const std::vector<pp::DrawItem>& items) { return DrawFrame(*backend_, items); }
    std::unique_ptr<pp::sdl::SdlBackend> backend_;
};

TEST_F(UniformPictures, DrawExactlyAsTheirStretchedCopiesDo) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferingBytes(Draw(Items(c, false)), Reference(c, false)), 0u) << "bytes that differ, drawn whole";
        // Only the moved solid's old and new places are drawn again, the veil over them in tiles.
        EXPECT_EQ(DifferingBytes(Draw(Items(c, true)), Reference(c, true)), 0u) << "bytes that differ, drawn in part";
        // Tiles (of this size and the one drawn before) and the veil itself, not a copy of the
        // size drawn: the whole canvas's would be 8 MB.
        EXPECT_LE(backend_->Store().TextureBytes(), size_t{2} * 128 * 128 * 4 + kSide * kSide * 4);
        Draw({});
    }
}

}  // namespace
