// The shipped pictures are lossless WebP files, each cut to the part that shows (a language's copy
// stored as where it differs from the English picture, or not at all): each must give the game,
// through its own decoders and placed by its offset, the very bytes the PNG the generator drew
// gives, in the layout the game picks for it (with alpha, or the canvas's own without), so that
// every screen stays the same pixel for pixel.
#include "AssetPaths.h"
#include "Png.h"

#include <gtest/gtest.h>

#include <SDL_rect.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/PngDecoder.h"
#include "platform/sdl/WebpDecoder.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

// Asset paths (without extension) of the files with `extension` under `root`.
std::vector<std::string> AssetPathsUnder(const fs::path& root, const std::string& extension) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != extension) continue;
        fs::path rel = fs::relative(e.path(), root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    return out;
}

struct Decoded {
    pp::sdl::PictureDecoded result;
    std::vector<unsigned char> pixels;
};

// Decodes a `w` x `h` file into a picture of `offset`'s size (its own without one) at the offset;
// what the file does not cover is left all zeros.
Decoded Decode(const std::string& file, bool webp, int w, int h, bool alpha,
               const std::optional<pp::sdl::PictureOffset>& offset = std::nullopt) {
    const int wholeW = offset ? offset->width : w, wholeH = offset ? offset->height : h;
    Decoded d;
    d.pixels.assign(static_cast<size_t>(wholeW) * static_cast<size_t>(wholeH) * 4, offset ? 0 : 0xA5);
    unsigned char* at = d.pixels.data() + (offset ? (static_cast<size_t>(offset->y) * wholeW + offset->x) * 4 : 0);
    d.result = webp ? pp::sdl::DecodeWebp(file, w, h, at, wholeW * 4, alpha) : pp::sdl::DecodePng(file, w, h, at, wholeW * 4, alpha);
    return d;
}

// The game decodes a PNG with alpha unless its colour type has none (grey or RGB).
bool PngHasAlpha(const std::string& file) {
    const std::vector<unsigned char> head = ReadBytes(file);
    return head.size() > 25 && head[25] != 0 && head[25] != 2;
}

// The smallest rectangle around the pixels that are not fully transparent, one pixel wider on
// each side the picture has room on: what a picture is stored as.
SDL_Rect VisiblePartWithRim(const std::vector<unsigned char>& rgba, int w, int h) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return {0, 0, 1, 1};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Why the shipped picture of `path` differs from the PNG drawn of it, or empty. A picture stored
// cut is rebuilt whole from its part and its offset, as the game does; a language's copy stored as
// its difference from the picture below has its rectangle copied over that one; a copy left out
// is the English picture.
std::string Difference(const std::string& path) {
    const std::optional<pp::sdl::PicturePatch> patch = PatchOf(path);
    const std::string own = patch ? patch->below : LeftOut(path) ? *EnglishOf(path) : path;
    const std::string png = PngOf(path), webp = FileOf(own);
    if (!fs::is_regular_file(webp)) return "no WebP file shipped";
    auto size = ReadPngSize(png);
    auto head = pp::sdl::ReadWebpHeader(webp);
    pp::sdl::WebpHeader rectangle{};  // of the copy's own file, when it is stored as its difference
    if (patch) {
        auto read = pp::sdl::ReadWebpHeader(FileOf(path));
        if (!read) return "the header of its rectangle cannot be read";
        rectangle = *read;
    }
    if (!size || !head) return "a header cannot be read";
    const int w = static_cast<int>(size->width), h = static_cast<int>(size->height);
    const std::optional<pp::sdl::PictureOffset> offset = OffsetOf(own);
    if (offset && (offset->width != w || offset->height != h)) return "its offset gives the whole picture another size";
    if (offset && (offset->x + head->width > w || offset->y + head->height > h)) return "its part does not fit where its offset puts it";
    if (!offset && (head->width != w || head->height != h)) return "another size";
    const SDL_Rect stored{offset ? offset->x : 0, offset ? offset->y : 0, head->width, head->height};
    if (patch) {
        // The store copies the rectangle into the stored part of the picture below, nowhere else.
        const SDL_Rect over{patch->x, patch->y, rectangle.width, rectangle.height};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&over, &stored, &inside) || !SDL_RectEquals(&inside, &over))
            return "its rectangle reaches past the stored part of " + patch->below;
    }
    if (head->alpha != PngHasAlpha(png)) return "alpha in one file only (the textures would blend differently)";
    for (bool alpha : {true, false}) {
        if (!alpha && head->alpha) continue;
        Decoded a = Decode(png, false, w, h, alpha), b = Decode(webp, true, head->width, head->height, alpha, offset);
        if (!a.result.ok || !b.result.ok) return "cannot be decoded: " + a.result.error + b.result.error;
        if (patch) {
            const int pitch = (offset ? offset->width : w) * 4;
            unsigned char* at = b.pixels.data() + static_cast<size_t>(patch->y) * pitch + static_cast<size_t>(patch->x) * 4;
            const pp::sdl::PictureDecoded over = pp::sdl::DecodeWebp(FileOf(path), rectangle.width, rectangle.height, at, pitch, alpha);
            if (!over.ok) return "its rectangle cannot be decoded: " + over.error;
            b.result.opaque = b.result.opaque && over.opaque;
        }
        if (a.pixels != b.pixels) return alpha ? "other R, G, B, A bytes" : "other bytes in the canvas's layout";
        if (a.result.opaque != b.result.opaque) return "opaque in one file only";
        if (!alpha || own != path) continue;
        // Only what shows is stored: every picture of its own passes the writer's cut.
        const SDL_Rect visible = a.result.opaque ? SDL_Rect{0, 0, w, h} : VisiblePartWithRim(a.pixels, w, h);
        if (!SDL_RectEquals(&visible, &stored))
            return "stored as " + std::to_string(stored.w) + " x " + std::to_string(stored.h) + " at " + std::to_string(stored.x) +
                   ", " + std::to_string(stored.y) + ", where it shows " + std::to_string(visible.w) + " x " +
                   std::to_string(visible.h) + " at " + std::to_string(visible.x) + ", " + std::to_string(visible.y);
    }
    return {};
}

}  // namespace

TEST(PictureFiles, EveryShippedPictureDecodesToThePixelsDrawn) {
    const std::vector<std::string> drawn = AssetPathsUnder(PETALPRESS_TEST_PNG_DIR, ".png");
    ASSERT_FALSE(drawn.empty()) << "no PNG drawn under " << PETALPRESS_TEST_PNG_DIR;
    std::vector<std::string> wrong;
    for (const std::string& path : drawn)
        if (std::string why = Difference(path); !why.empty()) wrong.push_back(path + ": " + why);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << drawn.size() << " pictures differ:" << Join(wrong);
}

TEST(PictureFiles, OnlyWebpPicturesAreShippedAndEachWasDrawn) {
    std::vector<std::string> png = AssetPathsUnder(PETALPRESS_TEST_ASSET_DIR, ".png");
    EXPECT_TRUE(png.empty()) << "PNG files in the asset folder:" << Join(png);
    std::vector<std::string> stale;
    for (const std::string& path : AssetPathsUnder(PETALPRESS_TEST_ASSET_DIR, ".webp"))
        if (!fs::is_regular_file(PngOf(path))) stale.push_back(path);
    EXPECT_TRUE(stale.empty()) << "shipped pictures the generator no longer draws:" << Join(stale);
}

TEST(PictureFiles, TheDecoderRefusesWhatIsNotAWholeWebpFile) {
    const fs::path dir = fs::temp_directory_path() / ("petalpress-webp-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<unsigned char> good = ReadBytes(FileOf("Sprites/UI/btn-ok"));
    ASSERT_GT(good.size(), 100u);
    auto head = pp::sdl::ReadWebpHeader(FileOf("Sprites/UI/btn-ok"));
    ASSERT_TRUE(head);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool header;  // the header alone still reads
    };
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> flipped = good;
    for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
    const Case cases[] = {
        {"cut off", cut, true},
        {"damaged", flipped, true},
        {"a PNG", ReadBytes(PngOf("Sprites/UI/btn-ok")), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "picture.webp";
        {
            std::FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            if (!c.bytes.empty()) std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        EXPECT_EQ(pp::sdl::ReadWebpHeader(file.string()).has_value(), c.header);
        Decoded d = Decode(file.string(), true, head->width, head->height, true);
        EXPECT_FALSE(d.result.ok);
        EXPECT_FALSE(d.result.error.empty());
    }
    // Asked for at another size than its header said when the game first looked.
    EXPECT_FALSE(Decode(FileOf("Sprites/UI/btn-ok"), true, head->width + 1, head->height, true).result.ok);
    fs::remove_all(dir);
}
