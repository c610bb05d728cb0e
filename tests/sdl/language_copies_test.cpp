// A language's copy of a picture with words may be shipped as the rectangle in which it differs
// from the English picture: the store decodes the English picture and copies the rectangle over
// it. Drawn in every way a screen draws a picture, such a copy must give the very canvas the whole
// copy gives, headless and in a window; a rectangle that does not fit, or a table line that says
// nothing, must leave the English picture drawn and a warning.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CanvasCheck.h"
#include "platform/sdl/PictureOffsets.h"
#include "platform/sdl/PicturePatches.h"

namespace {

namespace fs = std::filesystem;
using namespace pp::test;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Straight R, G, B, A bytes, all zeros wherever a pixel is fully transparent (as the art
// generator leaves them).
struct Pixels {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    Uint8* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * w + x) * 4; }
    Pixels Part(const SDL_Rect& r) {
        Pixels p{r.w, r.h, std::vector<Uint8>(static_cast<size_t>(r.w) * r.h * 4)};
        for (int y = 0; y < r.h; ++y) std::copy_n(At(r.x, r.y + y), r.w * 4, p.At(0, y));
        return p;
    }
};

// A pill of changing colour with soft edges, on a transparent picture of 160 x 100, its visible
// part 20..139 x 20..79; and the same pill with other "words" on it: a band of other colours,
// some pixels half transparent and one hole right through.
Pixels Pill(bool german) {
    Pixels p{160, 100, std::vector<Uint8>(160 * 100 * 4, 0)};
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 140; ++x) {
            Uint8* o = p.At(x, y);
            const int edge = std::min({x - 20, 139 - x, y - 20, 79 - y});
            o[0] = static_cast<Uint8>(30 + x), o[1] = static_cast<Uint8>(220 - y * 2), o[2] = static_cast<Uint8>(x * y);
            o[3] = static_cast<Uint8>(std::min(255, 60 + edge * 40));
            if (german && y >= 40 && y < 58 && x >= 35 && x < 121) {
                o[0] = static_cast<Uint8>(250 - x), o[1] = static_cast<Uint8>(x * 3), o[2] = 90;
                o[3] = static_cast<Uint8>((x + y) % 3 == 0 ? 128 : 255);
                if (x >= 60 && x < 64) std::fill_n(o, 4, 0);
            }
        }
    return p;
}

const SDL_Rect kStored{19, 19, 122, 62};  // the pill with its transparent rim
const SDL_Rect kWords{35, 40, 86, 18};    // where the copy differs

void WritePng(const fs::path& file, Pixels p) {
    fs::create_directories(file.parent_path());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(s);
    for (int y = 0; y < p.h; ++y) std::copy_n(p.At(0, y), p.w * 4, static_cast<Uint8*>(s->pixels) + y * s->pitch);
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

// Lossless, keeping the colour under transparent pixels, as the art generator writes.
void WriteWebp(const fs::path& file, Pixels p) {
    fs::create_directories(file.parent_path());
    WebPConfig config;
    WebPPicture picture;
    ASSERT_TRUE(WebPConfigInit(&config) && WebPConfigLosslessPreset(&config, 1) && WebPPictureInit(&picture));
    config.exact = 1;
    picture.use_argb = 1;
    picture.width = p.w;
    picture.height = p.h;
    ASSERT_TRUE(WebPPictureImportRGBA(&picture, p.rgba.data(), p.w * 4));
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture) != 0;
    WebPPictureFree(&picture);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(writer.mem), static_cast<std::streamsize>(writer.size));
    WebPMemoryWriterClear(&writer);
    ASSERT_TRUE(ok);
}

class LanguageCopies : public PictureFolderTest {
protected:
    LanguageCopies() : PictureFolderTest("language-copies") {}
    // `whole`: the picture and its German copy as drawn. `patched`: the English picture cut to
    // its part, the copy as the rectangle where it differs, and the two tables.
    void SetUp() override {
        WritePng(dir_ / "whole/Sprites/pill.png", Pill(false));
        WritePng(dir_ / "whole/Sprites/pill.de.png", Pill(true));
        WriteWebp(dir_ / "patched/Sprites/pill.webp", Pill(false).Part(kStored));
        WriteWebp(dir_ / "patched/Sprites/pill.de.webp", Pill(true).Part(kWords));
        std::ofstream(dir_ / "patched" / pp::sdl::kPictureOffsetsFile)
            << pp::sdl::FormatPictureOffsets({{"Sprites/pill", {kStored.x, kStored.y, 160, 100}}});
        WritePatches({{"Sprites/pill.de", {"Sprites/pill", kWords.x, kWords.y}}});
    }
    void WritePatches(const pp::sdl::PicturePatches& patches, const std::string& extra = "") {
        std::ofstream(dir_ / "patched" / pp::sdl::kPicturePatchesFile) << pp::sdl::FormatPicturePatches(patches) << extra;
    }
    std::unique_ptr<pp::sdl::SdlBackend> Backend(const std::string& assets, bool window) {
        if (!window) return HeadlessBackend(assets, "data-" + assets);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        pp::sdl::SdlOptions o;
        o.headless = false;
        o.windowWidth = kCanvasW;
        o.windowHeight = kCanvasH;
        o.assetRoot = (dir_ / assets).string();
        o.dataFolder = (dir_ / ("data-window-" + assets)).string();
        o.echoLog = false;
        return std::make_unique<pp::sdl::SdlBackend>(o);
    }
    // Each way of drawing on its own canvas over a patterned backdrop, in `language`.
    std::vector<std::vector<Uint8>> Draw(const std::string& assets, const std::string& language, bool window = false) {
        auto backend = Backend(assets, window);
        backend->Store().PreferLanguage(language);
        std::vector<std::vector<Uint8>> screens;
        for (const PictureCase& c : Cases()) {
            const std::vector<pp::DrawItem> items = {Solid({0, 0, 1080, 1920}, {0.2f, 0.6f, 0.4f, 1}),
                                                 Solid({0, 0, 540, 960}, {0.9f, 0.8f, 0.1f, 1}), c.Item(),
                                                 c.Item(true)};
            screens.push_back(DrawFrame(*backend, items));
        }
        last_ = backend->LogLines();
        return screens;
    }
    static std::vector<PictureCase> Cases() {
        return {
            {"own size", "Sprites/pill", {100, 200, 160, 100}},
            {"between pixels", "Sprites/pill", {100.4f, 200.7f, 160, 100}},
            {"smaller", "Sprites/pill", {100, 200, 77, 49}},
            {"larger", "Sprites/pill", {60, 150, 530, 333}},
            {"tinted and faded", "Sprites/pill", {100, 200, 160, 100}, {1, 0.4f, 0.8f, 0.6f}},
            {"clipped", "Sprites/pill", {100, 200, 320, 200}, {1, 1, 1, 1}, true, {150, 260, 90, 70}},
        };
    }
    bool Warned(const std::string& words) const {
        return std::any_of(last_.begin(), last_.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
    }
    std::deque<std::string> last_;  // the log of the last Draw
};

TEST_F(LanguageCopies, ACopyStoredAsItsDifferenceDrawsAsTheWholeCopy) {
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "in a window" : "headless");
        for (const char* language : {"de", "pl", "en"}) {
            SCOPED_TRACE(language);  // Polish has no copy: both draw the English picture
            const auto whole = Draw("whole", language, window), patched = Draw("patched", language, window);
            for (size_t i = 0; i < whole.size(); ++i) {
                SCOPED_TRACE(Cases()[i].name);
                ASSERT_FALSE(whole[i].empty());
                EXPECT_EQ(DifferingBytes(whole[i], patched[i]), 0u);
            }
        }
    }
    // The copy is really drawn: German differs from English.
    EXPECT_NE(DifferingBytes(Draw("whole", "de")[0], Draw("whole", "en")[0]), 0u);
}

TEST_F(LanguageCopies, ARectangleThatDoesNotFitLeavesTheEnglishPictureAndAWarning) {
    struct Case {
        const char* name;
        pp::sdl::PicturePatches patches;
        std::string extra;
        const char* warning;
    };
    const Case cases[] = {
        {"past the stored part", {{"Sprites/pill.de", {"Sprites/pill", 60, 70}}}, "", "does not fit"},
        {"before the stored part", {{"Sprites/pill.de", {"Sprites/pill", 10, 40}}}, "", "does not fit"},
        {"over a picture that is not there", {{"Sprites/pill.de", {"Sprites/gone", 35, 40}}}, "", "which is missing"},
        {"a line that says nothing", {}, "Sprites/pill.de\tSprites/pill\t35\n", "Left out 1 lines"},
    };
    const auto english = Draw("whole", "en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePatches(c.patches, c.extra);
        const auto shown = Draw("patched", "de");
        EXPECT_TRUE(Warned(c.warning));
        // Without its line the rectangle is taken for the whole copy: drawn wrong, but drawn.
        if (!c.patches.empty()) {
            EXPECT_EQ(DifferingBytes(shown[0], english[0]), 0u);
        }
    }
}

TEST(PicturePatchesFile, ReadsEachCopyLineAndLeavesOutTheRest) {
    const pp::test::TableLine lines[] = {
        {"Sprites/UI/btn yes.de\tSprites/UI/btn yes\t12\t7", true},
        {"Sprites/crlf.pl\tSprites/crlf\t0\t0\r", true},
        {"# a comment\tb\t1\t2", false},
        {"", false},
        {"Sprites/missing.de\tSprites/missing\t1", false},
        {"Sprites/extra.de\tSprites/extra\t1\t2\t3", false},
        {"Sprites/words.de\tSprites/words\tone\t2", false},
        {"Sprites/negative.de\tSprites/negative\t-1\t2", false},
        {"Sprites/huge.de\tSprites/huge\t99999999\t2", false},
        {"Sprites/self\tSprites/self\t1\t2", false},
        {"\tSprites/nameless\t1\t2", false},
        {"Sprites/nothing-below.de\t\t1\t2", false},
    };
    const pp::test::TableText table = pp::test::JoinTable(lines);
    std::vector<std::string> bad;
    const pp::sdl::PicturePatches read = pp::sdl::ParsePicturePatches(table.text, &bad);
    EXPECT_EQ(read.size(), table.kept);
    EXPECT_EQ(bad.size(), table.told) << "every line left out is told, comments aside";
    ASSERT_TRUE(read.count("Sprites/UI/btn yes.de"));
    EXPECT_EQ(read.at("Sprites/UI/btn yes.de"), (pp::sdl::PicturePatch{"Sprites/UI/btn yes", 12, 7}));
    EXPECT_TRUE(read.count("Sprites/crlf.pl"));
    EXPECT_EQ(pp::sdl::ParsePicturePatches(pp::sdl::FormatPicturePatches(read)), read);
}

}  // namespace
