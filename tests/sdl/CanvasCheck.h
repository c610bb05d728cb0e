#pragma once
// What the drawing tests of the SDL backend share: draw items made in one line, a headless
// backend over a folder of pictures the test writes, and the count of bytes two canvases differ in.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/SdlBackend.h"

namespace pp::test {

constexpr int kCanvasW = 1080, kCanvasH = 1920;

inline DrawItem Solid(Rect r, Color c) {
    DrawItem it;
    it.kind = DrawItem::Kind::Solid;
    it.rect = r;
    it.color = c;
    return it;
}

inline DrawItem Sprite(const std::string& path, Rect r, bool flip = false, Color c = {1, 1, 1, 1}) {
    DrawItem it;
    it.sprite = path;
    it.rect = r;
    it.flipX = flip;
    it.color = c;
    return it;
}

inline DrawItem Clipped(DrawItem it, Rect clip) {
    it.clipped = true;
    it.clip = clip;
    return it;
}

// One picture drawn as a case of a table: where, tinted how, and clipped or not.
struct PictureCase {
    const char* name;
    const char* sprite;
    Rect rect;
    Color color{1, 1, 1, 1};
    bool clipped = false;
    Rect clip{};

    DrawItem Item(bool flip = false) const {
        DrawItem it = Sprite(sprite, rect, flip, color);
        it.clipped = clipped;
        it.clip = clip;
        return it;
    }
};

// A colour channel as SDL takes it.
inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Bytes that differ; every byte when the sizes do.
inline size_t DifferingBytes(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    if (a.size() != b.size()) return a.size() + b.size();
    size_t n = 0;
    for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
}

// The whole canvas of a renderer, as the backend's ReadScreen gives it (RGB, 3 bytes a pixel).
inline std::vector<Uint8> ReadCanvas(SDL_Renderer* r) {
    std::vector<Uint8> pixels(static_cast<size_t>(kCanvasW) * kCanvasH * 3);
    SDL_RenderSetClipRect(r, nullptr);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), kCanvasW * 3), 0);
    return pixels;
}

// A folder of its own for each run of a test, removed after it.
class PictureFolderTest : public ::testing::Test {
protected:
    explicit PictureFolderTest(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("petalpress-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
    }
    ~PictureFolderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A backend over `assets` (a folder within this test's), with a data folder of its own.
    std::unique_ptr<sdl::SdlBackend> HeadlessBackend(const std::string& assets, const std::string& data) {
        sdl::SdlOptions o;
        o.headless = true;
        o.windowWidth = kCanvasW;
        o.windowHeight = kCanvasH;
        o.assetRoot = (dir_ / assets).string();
        o.dataFolder = (dir_ / data).string();
        o.echoLog = false;
        return std::make_unique<sdl::SdlBackend>(o);
    }
    // One frame of `items`, and the canvas it leaves.
    static std::vector<Uint8> DrawFrame(sdl::SdlBackend& backend, const std::vector<DrawItem>& items) {
        DrawList list;
        list.items = items;
        backend.Render(list);
        backend.EndFrame();
        auto shot = backend.ReadScreen();
        return shot ? shot->pixels : std::vector<Uint8>{};
    }
    std::filesystem::path dir_;
};

// A row of a test's asset-folder table (tab-separated lines) and whether its reader should keep it.
struct TableLine {
    const char* text;
    bool read;
};
// The lines joined into the table's text, how many a reader keeps, and how many it must tell as
// left out (comments and empty lines are left out silently).
struct TableText {
    std::string text;
    size_t kept = 0, told = 0;
};
template <size_t N>
TableText JoinTable(const TableLine (&lines)[N]) {
    TableText t;
    for (const TableLine& l : lines) {
        t.text += std::string(l.text) + "\n";
        if (l.read) ++t.kept;
        else if (l.text[0] != '#' && l.text[0] != '\0') ++t.told;
    }
    return t;
}

}  // namespace pp::test
