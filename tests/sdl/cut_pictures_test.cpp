// A picture shipped cut to its visible part must draw exactly as the whole picture does: at its
// own size, scaled, clipped, reaching past the canvas, mirrored, tinted, and when only part of
// the screen is drawn again. Each case is drawn by two stores, one holding the pictures whole
// and one holding them cut with an offsets file, and the canvases must agree byte for byte,
// headless and in a window (SDL's dummy display: the window's canvas has a layout of its own).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CanvasCheck.h"
#include "platform/sdl/PictureOffsets.h"

namespace {

namespace fs = std::filesystem;
using namespace pp::test;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// R, G, B, A bytes of a picture as the art generator leaves it: straight colour, and all zeros
// wherever a pixel is fully transparent.
struct Pixels {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    Uint8* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * w + x) * 4; }
};

// A soft blob inside [x0, x1) x [y0, y1): alpha falling off towards its edges, colours changing
// across it, so that every sample of a scaled copy tells.
Pixels Blob(int w, int h, int x0, int y0, int x1, int y1) {
    Pixels p{w, h, std::vector<Uint8>(static_cast<size_t>(w) * h * 4, 0)};
    const double cx = (x0 + x1 - 1) / 2.0, cy = (y0 + y1 - 1) / 2.0, rx = (x1 - x0) / 2.0, ry = (y1 - y0) / 2.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
            const int a = std::clamp(static_cast<int>((1.05 - d) * 600), 0, 255);
            if (a == 0) continue;
            Uint8* o = p.At(x, y);
            o[0] = static_cast<Uint8>(40 + x * 7), o[1] = static_cast<Uint8>(200 - y * 3), o[2] = static_cast<Uint8>(x * y);
            o[3] = static_cast<Uint8>(a);
        }
    return p;
}

// The rectangle the art generator stores: the pixels that show, with a transparent pixel around
// them where the picture has room.
SDL_Rect StoredPart(Pixels& p) {
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.At(x, y)[3] != 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return {0, 0, 1, 1};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(p.w - 1, x1 + 1), y1 = std::min(p.h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void WritePng(const fs::path& file, Pixels& p, const SDL_Rect& part) {
    fs::create_directories(file.parent_path());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(s);
    for (int y = 0; y < part.h; ++y)
        std::copy_n(p.At(part.x, part.y + y), part.w * 4, static_cast<Uint8*>(s->pixels) + y * s->pitch);
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

struct Shipped {
    std::string path;
    Pixels pixels;
};

// The pictures drawn: a blob in the middle, one touching the left and top edges (no room for the
// rim there), one showing nearly all of itself (its scaled copies are kept whole), and one with
// nothing visible at all.
std::vector<Shipped> Pictures() {
    return {{"Sprites/blob", Blob(150, 110, 37, 23, 101, 90)},
            {"Sprites/edge", Blob(90, 160, 0, 0, 51, 97)},
            {"Sprites/full", Blob(100, 80, 3, 2, 98, 78)},
            {"Sprites/none", Blob(40, 30, 0, 0, 0, 0)}};
}

// Both asset folders: `whole` with the pictures as drawn, `cut` with their parts and offsets.
void WriteFolders(const fs::path& whole, const fs::path& cut) {
    pp::sdl::PictureOffsets offsets;
    for (Shipped& s : Pictures()) {
        WritePng(whole / (s.path + ".png"), s.pixels, {0, 0, s.pixels.w, s.pixels.h});
        const SDL_Rect part = StoredPart(s.pixels);
        ASSERT_TRUE(part.w < s.pixels.w || part.h < s.pixels.h) << s.path << " would not be cut";
        WritePng(cut / (s.path + ".png"), s.pixels, part);
        offsets[s.path] = {part.x, part.y, s.pixels.w, s.pixels.h};
    }
    std::ofstream(cut / pp::sdl::kPictureOffsetsFile) << pp::sdl::FormatPictureOffsets(offsets);
}

struct Case {
    const char* name;
    std::vector<pp::DrawItem> items;
};

// Each case over a patterned backdrop, so that a blend shows; all three pictures in each.
std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"own size", {Sprite("Sprites/blob", {100, 200, 150, 110}), Sprite("Sprites/edge", {400, 200, 90, 160})}},
        {"own size between pixels", {Sprite("Sprites/blob", {100.6f, 200.3f, 150, 110}), Sprite("Sprites/edge", {400.5f, 199.7f, 90, 160})}},
        {"smaller", {Sprite("Sprites/blob", {100, 200, 75, 55}), Sprite("Sprites/edge", {400, 200, 37, 71})}},
        {"larger", {Sprite("Sprites/blob", {60, 150, 347, 251}), Sprite("Sprites/edge", {500, 100, 203, 371})}},
        {"stretched unevenly", {Sprite("Sprites/blob", {100, 200, 400, 61}), Sprite("Sprites/edge", {400, 600, 31, 480})}},
        {"past the canvas edge", {Sprite("Sprites/blob", {-60, 300, 300, 220}), Sprite("Sprites/edge", {950, 1800, 180, 320})}},
        {"clipped", {Clipped(Sprite("Sprites/blob", {100, 200, 300, 220}), {170, 240, 90, 120}),
                     Clipped(Sprite("Sprites/edge", {400, 200, 180, 320}), {380, 260, 60, 400})}},
        {"mirrored", {Sprite("Sprites/blob", {100, 200, 150, 110}, true), Sprite("Sprites/edge", {400, 200, 135, 240}, true)}},
        {"tinted and faded", {Sprite("Sprites/blob", {100, 200, 225, 165}, false, {1, 0.5f, 0.8f, 0.6f}),
                              Sprite("Sprites/edge", {400, 200, 90, 160}, false, {0.3f, 1, 1, 0.4f})}},
    };
    // The nearly full picture drawn in the same way as the edge one, further down.
    for (Case& c : cases) {
        pp::DrawItem full = c.items.back();
        full.sprite = "Sprites/full";
        full.rect.y += 700;
        if (full.clipped) full.clip.y += 700;
        c.items.push_back(full);
    }
    for (Case& c : cases) {
        c.items.insert(c.items.begin(), Solid({0, 0, 1080, 1920}, {0.2f, 0.6f, 0.4f, 1}));
        c.items.insert(c.items.begin() + 1, Solid({0, 0, 540, 960}, {0.9f, 0.8f, 0.1f, 1}));
        c.items.push_back(Sprite("Sprites/none", {700, 700, 80, 60}));
    }
    return cases;
}

class CutPictures : public PictureFolderTest {
protected:
    CutPictures() : PictureFolderTest("cut-pictures") {}
    void SetUp() override { WriteFolders(dir_ / "whole", dir_ / "cut"); }
    std::unique_ptr<pp::sdl::SdlBackend> Backend(const std::string& assets, bool window = false) {
        pp::sdl::SdlOptions o;
        o.headless = !window;
        if (window) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
        }
        o.windowWidth = 1080;
        o.windowHeight = 1920;
        o.assetRoot = (dir_ / assets).string();
        o.dataFolder = (dir_ / ("data-" + assets)).string();
        o.echoLog = false;
        return std::make_unique<pp::sdl::SdlBackend>(o);
    }
    // Every case drawn in turn on one canvas (so later cases redraw only what changed), each
    // canvas read; and what the store held at the end.
    struct Drawn {
        std::vector<std::vector<Uint8>> screens;
        size_t held = 0;
    };
    Drawn Draw(const std::string& assets, bool window) {
        Drawn d;
        auto backend = Backend(assets, window);
        for (const Case& c : Cases()) d.screens.push_back(DrawFrame(*backend, c.items));
        d.held = backend->Store().TextureBytes();
        return d;
    }
};

TEST_F(CutPictures, DrawExactlyAsTheWholePicturesDo) {
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "in a window" : "headless");
        const Drawn whole = Draw("whole", window), cut = Draw("cut", window);
        const std::vector<Case> cases = Cases();
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            ASSERT_FALSE(whole.screens[i].empty());
            EXPECT_EQ(DifferingBytes(whole.screens[i], cut.screens[i]), 0u)
                << "bytes that differ from the whole pictures' canvas";
        }
        // The last case holds each picture at its own size and a faded, smaller copy of the blob.
        EXPECT_LT(cut.held, whole.held);
    }
}

TEST_F(CutPictures, KeepTheWholeSizeForLayout) {
    auto backend = Backend("cut");
    auto blob = backend->Assets().Picture("Sprites/blob");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->width, 150);
    EXPECT_EQ(blob->height, 110);
    const SDL_Rect part = backend->Store().StoredPart("Sprites/blob");
    EXPECT_EQ(part.x, 36);
    EXPECT_EQ(part.w, 66);
    // Transparent around its part: never copied as if it covered what is under it.
    pp::DrawList list;
    list.items = {Sprite("Sprites/blob", {0, 0, 150, 110})};
    backend->Render(list);
    EXPECT_FALSE(backend->Store().Opaque("Sprites/blob"));
}

// An offset that does not fit the file, or a line that says nothing, leaves the picture as it is
// stored, and a message; the rest of the file still counts.
TEST_F(CutPictures, AnOffsetThatDoesNotFitIsLeftOut) {
    {
        std::ofstream out(dir_ / "cut" / pp::sdl::kPictureOffsetsFile, std::ios::app);
        out << "Sprites/edge\t80\t0\t90\t160\n" << "not a line of offsets\n";
    }
    auto backend = Backend("cut");
    auto edge = backend->Assets().Picture("Sprites/edge");
    auto blob = backend->Assets().Picture("Sprites/blob");
    ASSERT_TRUE(edge && blob);
    EXPECT_NE(edge->width, 90) << "drawn at the size stored";
    EXPECT_EQ(blob->width, 150);
}

}  // namespace

namespace {

TEST(PictureOffsetsFile, ReadsEachPictureLineAndLeavesOutTheRest) {
    const pp::test::TableLine lines[] = {
        {"Sprites/ELEMENTE JOC/a b&c\t3\t4\t640\t1280", true},
        {"Sprites/crlf\t0\t0\t10\t10\r", true},
        {"# a comment\t1\t2\t3\t4", false},
        {"", false},
        {"Sprites/missing-number\t1\t2\t3", false},
        {"Sprites/extra\t1\t2\t3\t4\t5", false},
        {"Sprites/words\tone\t2\t3\t4", false},
        {"Sprites/negative\t-1\t2\t3\t4", false},
        {"Sprites/empty-size\t0\t0\t0\t4", false},
        {"Sprites/huge\t0\t0\t99999999\t4", false},
        {"Sprites/overflow\t0\t0\t99999999999999999999\t4", false},
        {"\t1\t2\t3\t4", false},
        {"Sprites/spaces 1 2 3 4", false},
    };
    const pp::test::TableText table = pp::test::JoinTable(lines);
    std::vector<std::string> bad;
    const pp::sdl::PictureOffsets read = pp::sdl::ParsePictureOffsets(table.text, &bad);
    EXPECT_EQ(read.size(), table.kept);
    EXPECT_EQ(bad.size(), table.told) << "every line left out is told, comments aside";
    ASSERT_TRUE(read.count("Sprites/ELEMENTE JOC/a b&c"));
    EXPECT_EQ(read.at("Sprites/ELEMENTE JOC/a b&c"), (pp::sdl::PictureOffset{3, 4, 640, 1280}));
    EXPECT_TRUE(read.count("Sprites/crlf"));
    // What it writes, it reads back.
    EXPECT_EQ(pp::sdl::ParsePictureOffsets(pp::sdl::FormatPictureOffsets(read)), read);
}

}  // namespace
