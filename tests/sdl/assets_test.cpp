// What the SDL backend keeps of the pictures a screen draws: a picture drawn small is held at the
// size drawn, not its own; a screen left takes its pictures with it, and the pixels kept for a
// picture whose size kept changing; only a picture with no transparent pixel counts as opaque
// (and is copied instead of blended); a picture shown only in passing goes once it is hidden.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/sdl/BufferPool.h"
#include "platform/sdl/SdlBackend.h"

namespace {

namespace fs = std::filesystem;

void WritePicture(const fs::path& file, int w, int h, Uint8 alpha) {
    fs::create_directories(file.parent_path());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = 90, p[3] = alpha;
        }
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

// One object drawing `sprite` at `w` x `h`.
std::string Scene(const std::string& name, const std::string& sprite, int w, int h) {
    return R"({"name": ")" + name + R"(", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)"
           R"({"name": "Picture", "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(], "components": [{"type": "Image", "sprite": ")" + sprite + R"("}]}]}]})";
}

class SdlAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("petalpress-sdl-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        WritePicture(dir_ / "assets/Sprites/wall.png", 1080, 1440, 255);
        WritePicture(dir_ / "assets/Sprites/sticker.png", 200, 100, 128);
        pp::sdl::SdlOptions o;
        o.headless = true;
        o.windowWidth = 1080;
        o.windowHeight = 1920;
        o.assetRoot = (dir_ / "assets").string();
        o.dataFolder = (dir_ / "data").string();
        o.echoLog = false;
        backend_ = std::make_unique<pp::sdl::SdlBackend>(o);
        pp::SceneLibrary scenes;
        scenes.Add(0, "Thumb", Scene("Thumb", "Sprites/wall", 150, 200));
        scenes.Add(1, "Full", Scene("Full", "Sprites/wall", 1080, 1440));
        scenes.Add(2, "Sticker", Scene("Sticker", "Sprites/sticker", 200, 100));
        scenes.Add(3, "SmallSticker", Scene("SmallSticker", "Sprites/sticker", 100, 50));
        runtime_ = std::make_unique<pp::Runtime>(*backend_, pp::AppInfo{}, std::move(scenes));
    }
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    size_t Held() { return backend_->Store().TextureBytes(); }

    fs::path dir_;
    std::unique_ptr<pp::sdl::SdlBackend> backend_;
    std::unique_ptr<pp::Runtime> runtime_;
};

TEST_F(SdlAssetsTest, APictureDrawnSmallIsHeldAtTheSizeDrawn) {
    runtime_->LoadSceneNow("Thumb");
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), size_t{150} * 200 * 4);
    // The same picture at its own size on the next screen: only that one is kept.
    runtime_->LoadSceneNow("Full");
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), size_t{1080} * 1440 * 4);
}

TEST_F(SdlAssetsTest, AScreenLeftTakesItsPicturesWithIt) {
    runtime_->LoadSceneNow("Full");
    runtime_->Frame(1.0 / 24);
    ASSERT_EQ(Held(), size_t{1080} * 1440 * 4);
    runtime_->LoadSceneNow("Sticker");
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), size_t{200} * 100 * 4);
    // Coming back decodes the wall again: what a screen holds depends on that screen alone.
    runtime_->LoadSceneNow("Full");
    runtime_->Frame(1.0 / 24);
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), size_t{1080} * 1440 * 4);
}

// Shown now and then, as eyes closing for a blink are: kept between the times, not decoded again.
TEST_F(SdlAssetsTest, APictureShownNowAndThenStaysWhileItsScreenLives) {
    runtime_->LoadSceneNow("SmallSticker");
    runtime_->Frame(1.0 / 24);
    const size_t shown = size_t{100} * 50 * 4;
    ASSERT_EQ(Held(), shown);
    pp::GameObject* picture = runtime_->Roots().front()->GetChild(0);
    picture->SetActive(false);
    for (int i = 0; i < 24 * 8; ++i) runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), shown) << "dropped while hidden";
    picture->SetActive(true);
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), shown);
    // Another screen takes it with it.
    runtime_->LoadSceneNow("Full");
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(Held(), size_t{1080} * 1440 * 4);
}

// The curtain between two screens: once it has opened, its pixels do not wait for the next change
// of screen, unless the screen also shows the picture for good (the emblem as the menu's logo).
TEST_F(SdlAssetsTest, APictureShownInPassingGoesOnceNoLongerDrawn) {
    auto object = [](const std::string& name, bool passing) {
        return R"({"name": ")" + name + R"(", "size": [200, 100], "components": [)" +
               R"({"type": "Image", "sprite": "Sprites/sticker")" + (passing ? R"(, "releaseWhenHidden": true)" : "") +
               "}]}";
    };
    auto scene = [](const std::string& name, const std::string& objects) {
        return R"({"name": ")" + name +
               R"(", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" +
               objects + "]}]}";
    };
    pp::SceneLibrary scenes;
    scenes.Add(0, "Curtain", scene("Curtain", object("Curtain", true)));
    scenes.Add(1, "CurtainAndLogo", scene("CurtainAndLogo", object("Curtain", true) + "," + object("Logo", false)));
    runtime_.reset();
    runtime_ = std::make_unique<pp::Runtime>(*backend_, pp::AppInfo{}, std::move(scenes));
    const size_t shown = size_t{200} * 100 * 4;
    struct Case {
        const char* scene;
        size_t heldOnceHidden;
    };
    for (const Case& c : {Case{"Curtain", 0}, Case{"CurtainAndLogo", shown}}) {
        SCOPED_TRACE(c.scene);
        runtime_->LoadSceneNow(c.scene);
        runtime_->Frame(1.0 / 24);
        ASSERT_EQ(Held(), shown);
        pp::GameObject* curtain = runtime_->Roots().front()->GetChild(0);
        curtain->SetActive(false);
        runtime_->Frame(1.0 / 24);
        EXPECT_EQ(Held(), c.heldOnceHidden);
        // Drawn again, it is there again.
        curtain->SetActive(true);
        runtime_->Frame(1.0 / 24);
        EXPECT_EQ(Held(), shown);
    }
}

// A picture whose size keeps changing on a screen keeps its decoded pixels there (each size a
// stretch, not a decoding); on the next screen, where it is drawn at one other size, it does not:
// the stage's walls shown as the cover's thumbnails held their 6 MB of pixels screen after screen.
TEST_F(SdlAssetsTest, PixelsKeptForChangingSizesGoWithTheScreen) {
    auto draw = [&](float w, float h) {
        pp::DrawItem wall;
        wall.sprite = "Sprites/wall";
        wall.rect = {0, 0, w, h};
        pp::DrawList list;
        list.items = {wall};
        backend_->Render(list);
        backend_->EndFrame();
    };
    const size_t pixels = size_t{1080} * 1440 * 4;
    draw(150, 200);
    draw(160, 213);
    draw(170, 227);
    ASSERT_GE(Held(), pixels) << "a growing picture keeps its pixels";
    backend_->SceneChanged();
    draw(300, 400);
    EXPECT_EQ(Held(), size_t{300} * 400 * 4);
    // Growing on this screen too, it keeps them again.
    draw(310, 413);
    draw(320, 427);
    EXPECT_GE(Held(), pixels);
}

TEST(BufferPool, HandsBackTheSmallestBufferThatFitsAndKeepsNoMoreThanItsLimit) {
    pp::sdl::BufferPool pool(1000);
    pp::sdl::BufferPool::Buffer a = pool.Take(300), b = pool.Take(600);
    ASSERT_TRUE(a && b);
    unsigned char* small = a.data();
    pool.Give(std::move(a));
    pool.Give(std::move(b));
    EXPECT_EQ(pool.KeptBytes(), 900u);
    pp::sdl::BufferPool::Buffer c = pool.Take(200);
    EXPECT_EQ(c.data(), small) << "the smallest that fits";
    EXPECT_EQ(pool.KeptBytes(), 600u);
    pp::sdl::BufferPool::Buffer d = pool.Take(700);  // none fits: a new one
    EXPECT_EQ(d.capacity, 700u);
    EXPECT_EQ(pool.KeptBytes(), 600u);
    pool.Give(std::move(c));
    pool.Give(std::move(d));  // 1600 bytes given: the smallest go until 1000 at most are kept
    EXPECT_EQ(pool.KeptBytes(), 700u);
    pool.Give(pool.Take(5000));  // larger than the pool keeps at all
    EXPECT_EQ(pool.KeptBytes(), 700u);
    pool.Clear();
    EXPECT_EQ(pool.KeptBytes(), 0u);
}

TEST_F(SdlAssetsTest, OnlyPicturesWithoutTransparencyAreOpaque) {
    runtime_->LoadSceneNow("Full");
    runtime_->Frame(1.0 / 24);
    EXPECT_TRUE(backend_->Store().Opaque("Sprites/wall"));
    runtime_->LoadSceneNow("Sticker");
    runtime_->Frame(1.0 / 24);
    EXPECT_FALSE(backend_->Store().Opaque("Sprites/sticker"));
}

// A picture with words has a copy for a language beside it, P.<code>: read first while that
// language is spoken, and the picture itself for a language without one.
TEST_F(SdlAssetsTest, APictureWithWordsIsReadFromTheCopyOfTheLanguageSpoken) {
    WritePicture(dir_ / "assets/Sprites/sticker.de.png", 300, 100, 255);
    pp::sdl::SdlAssets& store = backend_->Store();
    runtime_->LoadSceneNow("Sticker");
    runtime_->Frame(1.0 / 24);
    ASSERT_EQ(store.Picture("Sprites/sticker")->width, 200);
    struct Case {
        const char* language;
        int width;
    };
    for (const Case& c : {Case{"de", 300}, Case{"pl", 200}, Case{"de", 300}, Case{"en", 200}}) {
        SCOPED_TRACE(c.language);
        store.PreferLanguage(c.language);
        runtime_->Frame(1.0 / 24);
        EXPECT_EQ(store.Picture("Sprites/sticker")->width, c.width);
    }
}

}  // namespace
