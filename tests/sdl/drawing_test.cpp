// Drawing only what changed must give the very pixels a whole redraw gives. These tests hold the
// two pieces that promise it against SDL's software renderer itself: a picture drawn 1:1 from a
// copy stretched as PlanScaledCopy says, under any smaller clip, matches SDL's own scaled copy;
// and DirtyRects covers every changed pixel with few rectangles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "platform/sdl/DirtyRects.h"
#include "platform/sdl/ScaledCopy.h"

namespace {

using pp::sdl::DirtyRects;
using pp::sdl::PlanScaledCopy;
using pp::sdl::ScaledCopy;

// The deleters are types, not function pointers, so a unique_ptr can be built from the raw pointer
// alone, as the members of Canvas are.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererFree>;
using Texture = std::unique_ptr<SDL_Texture, TextureFree>;

constexpr int kW = 300, kH = 200;

// SDL is started once for all the tests of this fixture and stopped after the last. The DirtyRects
// tests below use plain TEST, since rectangle arithmetic needs no video.
class ScaledCopyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both settings come before what reads them: SDL picks its video driver during SDL_Init,
        // and a texture takes its scale quality from the hint when it is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    // The renderer draws straight into the surface's pixels, so the surface is declared first: it
    // exists before the renderer is made and is freed after it.
    struct Canvas {
        Surface surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888)};
        Renderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
        // Each round starts from the same plain colour on both canvases and drops the clip of the
        // round before, so no earlier picture can hide or cause a difference.
        void Clear() {
            SDL_RenderSetClipRect(renderer.get(), nullptr);
            SDL_SetRenderDrawColor(renderer.get(), 10, 20, 30, 255);
            SDL_RenderClear(renderer.get());
        }
        // Rows are found by pitch, the surface's own row length in bytes; callers add x * 4 for
        // the 32-bit pixels.
        const Uint8* Row(int y) const { return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch; }
    };
};

// Random pictures, sizes, places (inside, across the edge, outside), clips and opacities: SDL
// scales, rounds and clips; the plan's 1:1 copy, redrawn under a random part of the clip only,
// must agree pixel for pixel inside that part.
TEST_F(ScaledCopyTest, AStretchedCopyDrawn1To1MatchesSdlsScaledCopyUnderAnyClip) {
    Canvas sdl, ours;
    // A fixed seed repeats the same rounds on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    const int pw = 97, ph = 61;
    Surface picture(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32));
    // The pixels can be filled as one array because a row of 97 four-byte pixels takes 388 bytes
    // and needs no padding. Alpha is random too, so blending is tested along with scaling.
    for (int i = 0; i < pw * ph; ++i) static_cast<Uint32*>(picture->pixels)[i] = rng();
    Texture sdlTexture(SDL_CreateTextureFromSurface(sdl.renderer.get(), picture.get()));
    SDL_SetTextureBlendMode(sdlTexture.get(), SDL_BLENDMODE_BLEND);
    std::uniform_real_distribution<float> pos(-60, 280);
    std::uniform_int_distribution<int> n(0, 250);
    int compared = 0;
    for (int t = 0; t < 1500; ++t) {
        // Left edges run from -60 to 280 and tops from -42 to 196; widths run from 5 to 173 and
        // heights from 5 to 117. A picture at x = -60 that is 5 wide therefore misses the canvas
        // altogether.
        SDL_FRect dst{pos(rng), pos(rng) * 0.7f, 5 + std::abs(pos(rng)) * 0.6f, 5 + std::abs(pos(rng)) * 0.4f};
        // Every fifth round keeps the picture's own 97 x 61, usually at a fractional position,
        // where rounding matters but scaling does not.
        if (t % 5 == 0) dst.w = pw, dst.h = ph;
        SDL_Rect clip{n(rng), n(rng) % 180, 1 + n(rng), 1 + n(rng) % 150};
        if (t % 3 == 0) clip = {0, 0, kW, kH};
        SDL_Rect canvas{0, 0, kW, kH};
        // Cuts the clip to the canvas: one at x = 250 and 251 wide keeps 50 columns. What goes on
        // from here is at least 1 x 1, which the remainders by clip.w and clip.h below need.
        if (!SDL_IntersectRect(&clip, &canvas, &clip)) continue;
        Uint8 alpha = t % 4 == 0 ? 255 : 200;

        sdl.Clear();
        ours.Clear();
        SDL_RenderSetClipRect(sdl.renderer.get(), &clip);
        SDL_SetTextureAlphaMod(sdlTexture.get(), alpha);
        SDL_RenderCopyF(sdl.renderer.get(), sdlTexture.get(), nullptr, &dst);
        // SDL queues its drawing commands; without the flush the surface might not hold the
        // picture yet when its rows are compared.
        SDL_RenderFlush(sdl.renderer.get());

        ScaledCopy c = PlanScaledCopy(pw, ph, dst, clip, kW, kH);
        // The copy is planned for the whole clip but drawn under this smaller part, as when only
        // some of the screen is redrawn. The part starts inside the clip, so it is never empty:
        // with a clip 40 wide at x = 100, a draw of 95 gives 100 + 95 % 40 = 115.
        SDL_Rect part{clip.x + n(rng) % clip.w, clip.y + n(rng) % clip.h, 1 + n(rng), 1 + n(rng)};
        SDL_IntersectRect(&part, &clip, &part);
        if (c.visible) {
            Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
            SDL_Rect source = c.source;
            ASSERT_EQ(SDL_SoftStretchLinear(picture.get(), &source, stretched.get(), nullptr), 0) << SDL_GetError();
            Texture texture(SDL_CreateTextureFromSurface(ours.renderer.get(), c.stretched ? stretched.get() : picture.get()));
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(texture.get(), alpha);
            SDL_RenderSetClipRect(ours.renderer.get(), &part);
            // The target has the size of the stretched surface, so SDL copies it pixel for pixel
            // and does not scale a second time.
            SDL_Rect at{c.at.x, c.at.y, c.w, c.h};
            SDL_RenderCopy(ours.renderer.get(), texture.get(), nullptr, &at);
            SDL_RenderFlush(ours.renderer.get());
            SDL_Rect touched;
            EXPECT_TRUE(!SDL_IntersectRect(&part, &c.bounds, &touched) || SDL_IntersectRect(&touched, &clip, &touched));
        } else {
            part = clip;  // nothing drawn: SDL must not have drawn anything either
        }
        // Only the part is compared: outside it our canvas still has the clear colour, while SDL's
        // may show the picture.
        for (int y = part.y; y < part.y + part.h; ++y)
            ASSERT_EQ(std::memcmp(sdl.Row(y) + part.x * 4, ours.Row(y) + part.x * 4, static_cast<size_t>(part.w) * 4), 0)
                << "picture at " << dst.x << ", " << dst.y << " sized " << dst.w << " x " << dst.h << ", clip " << clip.x << ", "
                << clip.y << " " << clip.w << " x " << clip.h << ", row " << y;
        ++compared;
    }
    // Guards against a test that passes because too many rounds were skipped.
    EXPECT_GT(compared, 1000);
}

// A picture fully transparent outside a part of it (as the pictures are shipped, cut to that
// part) changes, however SDL stretches it, no pixel outside the reach the renderer bounds it by.
TEST_F(ScaledCopyTest, AStretchedPartChangesNothingOutsideItsReach) {
    std::mt19937 rng(11);
    // Output sides from 1 to 520 against picture sides from 2 to 260 cover strong shrinking as
    // well as strong enlarging. Bytes start at 1, so every pixel of the stored part has some
    // alpha.
    std::uniform_int_distribution<int> side(2, 260), out(1, 520), byte(1, 255);
    for (int t = 0; t < 400; ++t) {
        const int pw = side(rng), ph = side(rng);
        SDL_Rect stored{static_cast<int>(rng() % pw), static_cast<int>(rng() % ph), 0, 0};
        // The size is drawn from the room left after the corner: in a picture 100 wide with x =
        // 60, the width is 1 to 40. The part is never empty and never leaves the picture.
        stored.w = 1 + static_cast<int>(rng() % (pw - stored.x)), stored.h = 1 + static_cast<int>(rng() % (ph - stored.y));
        // SDL hands out a new surface zeroed, so everything outside the stored part is already
        // transparent.
        Surface picture(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = stored.y; y < stored.y + stored.h; ++y)
            for (int x = stored.x; x < stored.x + stored.w; ++x) {
                Uint8* p = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
                p[0] = static_cast<Uint8>(byte(rng)), p[1] = static_cast<Uint8>(byte(rng)), p[2] = static_cast<Uint8>(byte(rng));
                p[3] = static_cast<Uint8>(t % 3 == 0 ? 1 : byte(rng));  // the faintest pixels reach farthest unseen
            }
        // The whole picture, or a part of it as a clip leaves it, stretched to any size.
        ScaledCopy c;
        // The plan is filled in by hand rather than by PlanScaledCopy, so source, size and place
        // vary independently of each other.
        c.stretched = true;
        c.source = {0, 0, pw, ph};
        // Odd rounds stretch only a piece of the picture. It may miss the stored part entirely;
        // then no pixel shows and any reach passes.
        if (t % 2) {
            c.source.x = static_cast<int>(rng() % pw), c.source.y = static_cast<int>(rng() % ph);
            c.source.w = 1 + static_cast<int>(rng() % (pw - c.source.x)), c.source.h = 1 + static_cast<int>(rng() % (ph - c.source.y));
        }
        c.w = out(rng), c.h = out(rng);
        c.at = {static_cast<int>(rng() % 50), static_cast<int>(rng() % 50)};
        Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_EQ(SDL_SoftStretchLinear(picture.get(), &c.source, stretched.get(), nullptr), 0) << SDL_GetError();
        const SDL_Rect reach = pp::sdl::StretchedReach(c, stored);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Uint8* p = static_cast<const Uint8*>(stretched->pixels) + y * stretched->pitch + x * 4;
                // The reach is in canvas coordinates, so the pixel is moved by the copy's place
                // before the check.
                const SDL_Point at{c.at.x + x, c.at.y + y};
                // A pixel with zero alpha changes nothing when blended, so it may lie outside. The
                // check works one way only: a reach larger than needed would still pass.
                if (p[3] == 0) continue;
                ASSERT_TRUE(SDL_PointInRect(&at, &reach))
                    << pw << " x " << ph << " picture, part " << stored.x << ", " << stored.y << " " << stored.w << " x "
                    << stored.h << ", source " << c.source.x << ", " << c.source.y << " " << c.source.w << " x " << c.source.h
                    << " to " << c.w << " x " << c.h << ": pixel " << x << ", " << y << " shows outside the reach";
            }
    }
}

// The merged rectangles are compared by index, so their order counts as well as their values.
struct MergeCase {
    const char* what;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> merged;
};

TEST(DirtyRectsTest, MergesWhatOverlapsOrLiesCloseAndKeepsFarAreasApart) {
    // The expected values are unions cut to the canvas. The neighbours leave a gap of 5 (200 to
    // 205) and become 100 to 305, 205 wide. In the chain the third rectangle, 40 to 110, overlaps
    // both others and joins them into 0 to 150. The one at -50, 1900 keeps columns 0 to 150 and
    // rows 1900 to 1920.
    const MergeCase cases[] = {
        {"nothing changed", {}, {}},
        {"one sparkle", {{882, 312, 96, 96}}, {{882, 312, 96, 96}}},
        {"old and new place of a moved button overlap", {{100, 100, 150, 150}, {120, 100, 150, 150}}, {{100, 100, 170, 150}}},
        {"two corners stay apart", {{0, 0, 100, 100}, {900, 1700, 100, 100}}, {{0, 0, 100, 100}, {900, 1700, 100, 100}}},
        {"neighbours a few pixels apart become one", {{100, 100, 100, 100}, {205, 100, 100, 100}}, {{100, 100, 205, 100}}},
        {"a chain merges step by step", {{0, 0, 50, 50}, {100, 0, 50, 50}, {40, 0, 70, 50}}, {{0, 0, 150, 50}}},
        {"cut to the canvas", {{-50, 1900, 200, 100}}, {{0, 1900, 150, 20}}},
        {"outside the canvas is nothing", {{2000, 10, 50, 50}}, {}},
    };
    for (const MergeCase& c : cases) {
        DirtyRects d(SDL_Rect{0, 0, 1080, 1920});
        for (const SDL_Rect& r : c.added) d.Add(r);
        const auto& got = d.Merged();
        // The count is asserted first because the loop indexes the expected list by the positions
        // of the result.
        ASSERT_EQ(got.size(), c.merged.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&got[i], &c.merged[i])) << c.what << ": rectangle " << i;
    }
}

TEST(DirtyRectsTest, ManyScatteredAreasBecomeTheirBoundingBox) {
    DirtyRects d(SDL_Rect{0, 0, 1080, 1920});
    // Twelve confetti specks, too far apart to merge two by two.
    for (int i = 0; i < 12; ++i) d.Add({(i % 4) * 300, (i / 4) * 400, 20, 20});
    const auto& got = d.Merged();
    ASSERT_EQ(got.size(), 1u);
    // The last column starts at 900 and the last row at 800, so with specks of 20 the box ends at
    // 920, 820.
    SDL_Rect box{0, 0, 920, 820};
    EXPECT_TRUE(SDL_RectEquals(&got[0], &box));
}

}  // namespace
