// The desktop's photo album: where the pictures folder is, how pictures are named and written, the
// PNG they are written as, and the off-screen drawing the kept magazine is made with.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/sdl/DesktopGallery.h"
#include "platform/sdl/PicturesFolder.h"
#include "platform/sdl/PngEncoder.h"
#include "platform/sdl/SdlBackend.h"
#include "support/PngFile.h"

namespace {

namespace fs = std::filesystem;
using pp::RgbImage;

using pp::test::Png;
using pp::test::Rgb;

// A picture whose top row is red and every other row blue, rows from the top unless `fromBottom`.
RgbImage RedTop(int w, int h, bool fromBottom) {
    // The result depends on the flag only in its storage order: with h = 4 the red row is row 0
    // from the top, or row 3 in memory from the bottom. Seen upright, both are the same picture.
    RgbImage p;
    p.width = w;
    p.height = h;
    p.rowsFromBottom = fromBottom;
    // Three bytes a pixel with no padding between rows. The cast comes first so that the product
    // is worked out in size_t and not in int.
    p.pixels.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        bool top = fromBottom ? y == h - 1 : y == 0;
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p.pixels[(static_cast<size_t>(y) * w + x) * 3];
            px[0] = top ? 255 : 0, px[1] = 0, px[2] = top ? 0 : 255;
        }
    }
    return p;
}

// Takes y as a row in memory and ignores `rowsFromBottom`, so y counts from the top only for
// pictures stored that way. Nothing checks the range: x and y must lie inside the picture.
Rgb PixelOf(const RgbImage& p, int x, int y) {
    const uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
    return {px[0], px[1], px[2]};
}

// Gives each test a new folder of its own and deletes it with all it holds. A fixture built on
// this one calls this SetUp before using `dir_`, and this TearDown after its own cleaning up.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so it needs a string it can
        // change, and `dir_` is set only after the call.
        std::string tmpl = (fs::temp_directory_path() / "petalpress-gallery-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code passed in, a folder that cannot be removed throws nothing and does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Sorted, since a directory is listed in no fixed order. A folder that is missing sets `ec`
    // and gives an empty list, so an empty answer means either no folder or nothing in it.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir_;
};

// The user-dirs file is read as text: only the two forms its writer makes are taken, and nothing
// in it is ever run.
TEST(PicturesFolder, TheUserDirsFileNamesThePicturesFolder) {
    struct Case {
        const char* text;
        std::optional<std::string> folder;
    };
    // A later usable line replaces an earlier one, so a then b gives b, but an unusable one does
    // not: "relative" after a leaves a. A backslash is dropped and the character after it kept.
    // `$HOME` counts only when a slash or the closing quote follows, which rules out `$HOMEWORK`.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n",
         "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"/data/family photos/\"", "/data/family photos"},
        {"  XDG_PICTURES_DIR = \"$HOME/sp\\\"ace\\\\d\"  \n", "/home/ana/sp\"ace\\d"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ana/b"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"relative\"\n", "/home/ana/a"},
        // Shell syntax is text here, never a command.
        {"XDG_PICTURES_DIR=\"$HOME/$(touch /tmp/x)\"\n", "/home/ana/$(touch /tmp/x)"},
        {"XDG_PICTURES_DIR=\"$(touch /tmp/x)\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=`id`\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/p\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/no end\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/p\"\n", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/p\"\n", std::nullopt},
        {"", std::nullopt},
    };
    // The home folder is passed in, so these cases do not depend on the environment of whoever
    // runs them.
    for (const Case& c : cases) EXPECT_EQ(pp::sdl::PicturesDirFromUserDirs(c.text, "/home/ana"), c.folder) << c.text;
}

// The environment belongs to the whole process, so a value left changed here would reach the tests
// that run later. Both variables are saved before a test body runs and put back after it.
class PicturesFolderEnv : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        Keep("HOME", home_);
        Keep("XDG_CONFIG_HOME", config_);
    }
    void TearDown() override {
        Restore("HOME", home_);
        Restore("XDG_CONFIG_HOME", config_);
        TempFolder::TearDown();
    }
    // Copies the text, because a later setenv may invalidate the pointer getenv gave. A variable
    // that was not set leaves `into` empty, which Restore turns back into unset rather than into
    // an empty string.
    static void Keep(const char* name, std::optional<std::string>& into) {
        if (const char* v = std::getenv(name)) into = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> home_, config_;
};

// The steps build on each other: first no file at all, then one in the home's .config, then one in
// XDG_CONFIG_HOME, which wins although the home's file is still there.
TEST_F(PicturesFolderEnv, FromTheConfigFolderOrElseTheHomesPictures) {
    const std::string home = (dir_ / "home").string();
    setenv("HOME", home.c_str(), 1);
    // If the variable were set outside the test, its folder would be looked in instead of the
    // temporary home's .config.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(pp::sdl::PicturesFolder(), home + "/Pictures") << "no user-dirs file";

    fs::create_directories(dir_ / "home/.config");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next line looks for it.
    std::ofstream(dir_ / "home/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(pp::sdl::PicturesFolder(), home + "/Fotos");

    fs::create_directories(dir_ / "elsewhere");
    std::ofstream(dir_ / "elsewhere/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/pics\"\n";
    setenv("XDG_CONFIG_HOME", (dir_ / "elsewhere").c_str(), 1);
    EXPECT_EQ(pp::sdl::PicturesFolder(), "/srv/pics");
}

class Gallery : public TempFolder {
protected:
    // The folder is given as a function that reads `dir_` through the fixture when called, so the
    // gallery must not outlive the test. SetUp does not create Pictures: a successful save has to.
    pp::sdl::DesktopGallery Desktop() { return pp::sdl::DesktopGallery([this] { return (dir_ / "Pictures").string(); }); }
};

// The album is a folder of the pictures folder; the picture is stored upright, however it was read.
TEST_F(Gallery, APictureIsStoredUprightInTheAlbumsFolder) {
    pp::sdl::DesktopGallery gallery = Desktop();
    for (bool fromBottom : {false, true}) {
        SCOPED_TRACE(fromBottom ? "rows from the bottom" : "rows from the top");
        std::string name = fromBottom ? "b.png" : "t.png";
        pp::SaveResult r = gallery.SaveImage(RedTop(6, 4, fromBottom), "Pictures/Petal Press", name);
        ASSERT_TRUE(r.ok) << r.error;
        // The album's leading "Pictures" stands for the pictures folder itself and is not repeated
        // in the path.
        EXPECT_EQ(r.where, (dir_ / "Pictures/Petal Press" / name).string());
        Png png(r.where);
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.Width(), 6);
        EXPECT_EQ(png.Height(), 4);
        // Opposite corners tell the direction: rows written in memory order would put blue at the
        // top and red at the bottom for the picture stored from the bottom.
        EXPECT_EQ(png.At(0, 0), (Rgb{255, 0, 0}));
        EXPECT_EQ(png.At(5, 3), (Rgb{0, 0, 255}));
    }
}

TEST_F(Gallery, ANameClashKeepsBothPictures) {
    pp::sdl::DesktopGallery gallery = Desktop();
    const std::string name = "2024-03-03 14-05-09-42.png";
    pp::SaveResult first = gallery.SaveImage(RedTop(2, 2, false), "Pictures/Petal Press", name);
    // The two sizes, 2 and 3 pixels wide, show below which picture ended up in which file.
    pp::SaveResult second = gallery.SaveImage(RedTop(3, 3, false), "Pictures/Petal Press", name);
    ASSERT_TRUE(first.ok && second.ok) << first.error << second.error;
    // The numbered copy comes first in the sorted list because a space sorts before a dot.
    EXPECT_EQ(Names(dir_ / "Pictures/Petal Press"),
              (std::vector<std::string>{"2024-03-03 14-05-09-42 (2).png", "2024-03-03 14-05-09-42.png"}));
    EXPECT_EQ(Png(first.where).Width(), 2) << "the first picture is kept as it was";
    EXPECT_EQ(Png(second.where).Width(), 3);
}

// A save that cannot reach the disk says so, and leaves nothing behind.
TEST_F(Gallery, AFailedSaveSaysWhyAndLeavesNothing) {
    // A folder cannot be made beneath a plain file whatever rights the user has, so this case
    // fails even when the tests run as root.
    std::ofstream(dir_ / "file") << "a file where the pictures folder should be";
    struct Case {
        const char* what;
        std::string pictures, album, name;
        RgbImage picture;
        const char* why;
    };
    const std::string pictures = (dir_ / "Pictures").string();
    // Each row spoils one input and keeps the others usable, so the expected words can come only
    // from that input.
    const Case cases[] = {
        {"no pictures folder", "", "Pictures/Petal Press", "a.png", RedTop(2, 2, false), "there is no pictures folder"},
        {"a file in the way", (dir_ / "file").string(), "Pictures/Petal Press", "a.png", RedTop(2, 2, false), "cannot make the folder"},
        {"an album out of the folder", pictures, "Pictures/../..", "a.png", RedTop(2, 2, false), "is not a folder name"},
        {"a name with a folder", pictures, "Pictures/Petal Press", "../a.png", RedTop(2, 2, false), "is not a plain file name"},
        {"a hidden name", pictures, "Pictures/Petal Press", ".png", RedTop(2, 2, false), "is not a plain file name"},
        {"no picture", pictures, "Pictures/Petal Press", "a.png", RgbImage{}, "empty or not whole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pp::sdl::DesktopGallery gallery([&] { return c.pictures; });
        pp::SaveResult r = gallery.SaveImage(c.picture, c.album, c.name);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        EXPECT_TRUE(Names(dir_ / "Pictures/Petal Press").empty());
    }
    // This looks at the parent too, where the check in the loop sees only the album. A refused
    // name or picture must therefore not leave an empty Pictures folder either.
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"file"})) << "no folder is made for a save that cannot be done";
}

TEST(PngEncoder, TheSamePixelsAlwaysGiveTheSameBytes) {
    auto a = pp::sdl::EncodePng(RedTop(64, 48, false));
    auto b = pp::sdl::EncodePng(RedTop(64, 48, false));
    auto flipped = pp::sdl::EncodePng(RedTop(64, 48, true));
    ASSERT_TRUE(a && b && flipped);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(*a, *flipped) << "rows from the bottom are written the right way up";
    // Starts at 1 because the first byte of a PNG signature is not a letter.
    EXPECT_EQ(a->substr(1, 3), "PNG");
    EXPECT_EQ(a->find("tIME"), std::string::npos) << "no time stamp in the file";
}

// The off-screen picture is the canvas's full size whatever the window, and the screen keeps what
// it shows: the next frame is drawn as if nothing happened.
class Offscreen : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        fs::create_directories(dir_ / "assets/Sprites");
        RgbImage p = RedTop(40, 20, false);
        auto bytes = pp::sdl::EncodePng(p);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(pp::Files::WriteAtomic((dir_ / "assets/Sprites/red-top.png").string(), *bytes));
        pp::sdl::SdlOptions o;
        o.headless = true;
        // Half the canvas each way, so an off-screen picture that took the window's size would be
        // 540 x 960 and not the 1080 x 1920 expected.
        o.windowWidth = 540;
        o.windowHeight = 960;
        o.assetRoot = (dir_ / "assets").string();
        o.dataFolder = (dir_ / "data").string();
        o.echoLog = false;
        backend_ = std::make_unique<pp::sdl::SdlBackend>(o);
        pp::SceneLibrary scenes;
        scenes.Add(0, "Screen", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920],
            "components": [{"type": "Image", "solid": true, "color": [0.2, 0.4, 0.8, 1]}]}]})");
        runtime_ = std::make_unique<pp::Runtime>(*backend_, pp::AppInfo{}, std::move(scenes));
    }
    // The runtime was built on a reference to the backend, so it goes first, and the folder both
    // were given goes last.
    void TearDown() override {
        runtime_.reset();
        backend_.reset();
        TempFolder::TearDown();
    }
    // Declared before `runtime_` so that, if TearDown is not what destroys them, members going in
    // reverse order still end the runtime first.
    std::unique_ptr<pp::sdl::SdlBackend> backend_;
    std::unique_ptr<pp::Runtime> runtime_;
};

TEST_F(Offscreen, TheListIsDrawnAloneAtTheCanvasSize) {
    runtime_->LoadSceneNow("Screen");
    runtime_->Frame(1.0 / 24);
    // Read after a whole frame, so it holds the scene's plain blue, a colour the list below does
    // not use for its paper.
    auto before = backend_->ReadScreen();
    ASSERT_TRUE(before);

    pp::DrawList list;
    pp::DrawItem paper;
    paper.kind = pp::DrawItem::Kind::Solid;
    paper.rect = {0, 0, 1080, 1920};
    paper.color = {1, 0xF6 / 255.0f, 0xEC / 255.0f, 1};
    pp::DrawItem picture;
    picture.kind = pp::DrawItem::Kind::Sprite;
    picture.sprite = "Sprites/red-top";
    // The same 40 x 20 as the sprite file, so nothing is scaled: row 200 is the red one and rows
    // 201 to 219 are blue.
    picture.rect = {100, 200, 40, 20};
    // The paper covers the whole canvas and comes first in the list; the sprite is drawn over it.
    list.items = {paper, picture};
    auto drawn = backend_->RenderOffscreen(list);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, 1080);
    EXPECT_EQ(drawn->height, 1920);
    EXPECT_EQ(PixelOf(*drawn, 5, 5), (Rgb{0xFF, 0xF6, 0xEC}));
    EXPECT_EQ(PixelOf(*drawn, 110, 200), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(*drawn, 110, 210), (Rgb{0, 0, 255}));
    // A second drawing of the same list must match byte for byte, so nothing of the first may show
    // through or shift it.
    auto again = backend_->RenderOffscreen(list);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, drawn->pixels);

    // Read before another frame runs, since a new frame would paint over any trace the off-screen
    // drawing had left.
    auto after = backend_->ReadScreen();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->pixels, before->pixels) << "the screen shows what it showed";
    runtime_->Frame(1.0 / 24);
    EXPECT_EQ(backend_->ReadScreen()->pixels, before->pixels);
    // The scene's colour in bytes: 0.2, 0.4 and 0.8 times 255 are 51, 102 and 204. Without this,
    // two equally blank screens would also pass the comparisons above.
    EXPECT_EQ(PixelOf(*before, 5, 5), (Rgb{51, 102, 204}));
}

}  // namespace
